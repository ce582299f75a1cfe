// Reading of interactive/skills.tsv and interactive/objects.tsv, and the
// evaluation of skill conditions of the form "TERMS?V:R".
#include "native/interactive/catalog.h"

#include <array>
#include <string_view>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "internal/base/strings.h"

namespace interactive {

namespace {

namespace fs = std::filesystem;

// One record of a table: the three leading integers and every field.
struct row {
  std::array<int64_t, 3> ints{};
  std::vector<std::string> fields;
};

// Reads a whole table or fails at the first bad record. The callers ask for 6 and 5 fields, so the
// three integers and the label in fields[3] exist in every record that passes the field count.
base::Result<std::vector<row>> read(const fs::path& art, std::string_view name, int fieldCount) {
  fs::path path = art / "interactive" / (std::string(name) + ".tsv");
  TRY_ASSIGN(std::string data, base::ReadFile(path));
  base::CSVOptions opt;
  opt.comma = '\t';
  opt.fieldsPerRecord = fieldCount;
  auto records = base::ReadCSV(data, opt);
  if (!records) return base::Failf("%s: %w", base::PathToUTF8(path), records.error());
  if (records->empty()) return base::Failf("%s: empty table", base::PathToUTF8(path));
  std::vector<row> rows;
  rows.reserve(records->size());
  for (size_t k = 0; k < records->size(); ++k) {
    row r{.fields = std::move((*records)[k])};
    for (size_t f = 0; f < r.ints.size(); ++f) {
      auto v = base::ParseInt(r.fields[f]);
      // The number counts records from 1, not file lines: blank lines are skipped by the reader,
      // so the two can differ.
      if (!v) return base::Failf("%s:%d: %w", base::PathToUTF8(path), k + 1, v.error());
      r.ints[f] = *v;
    }
    if (r.fields[3].empty()) return base::Failf("%s:%d: empty label", base::PathToUTF8(path), k + 1);
    rows.push_back(std::move(r));
  }
  return rows;
}

// The flag of a condition letter, or nothing for any other text.
const bool* flagOf(const SkillFlags& f, std::string_view letter) {
  if (letter.size() != 1) return nullptr;
  switch (letter[0]) {
    case 'I': return &f.I;
    case 'J': return &f.J;
    case 'L': return &f.L;
    case 'N': return &f.N;
    case 'O': return &f.O;
    case 'S': return &f.S;
    default: return nullptr;
  }
}

}  // namespace

// Splits at the first '?' and then at the first ':' after it. The shape is checked before the
// terms, so "N?V:Y" gives "X" even when N is set.
std::string Skill::State(const SkillFlags& flags) const {
  if (Condition.empty()) return "V";
  std::string_view c = Condition;
  size_t q = c.find('?');
  if (q == std::string_view::npos) return "X";
  std::string_view terms = c.substr(0, q), rest = c.substr(q + 1);
  size_t colon = rest.find(':');
  if (colon == std::string_view::npos || rest.substr(0, colon) != "V") return "X";
  std::string_view otherwise = rest.substr(colon + 1);
  if (otherwise != "-" && otherwise != "X") return "X";
  // Terms after the first failing one are never looked at, malformed or not.
  for (std::string_view term : base::Split(terms, '&')) {
    // One '!' is removed; "!!N" leaves "!N", which is not a single letter and makes the condition
    // malformed.
    bool negated = !term.empty() && term.front() == '!';
    if (negated) term.remove_prefix(1);
    const bool* flag = flagOf(flags, term);
    if (!flag) return "X";
    // A term fails when its flag equals the negation: "!N" with N set compares true with true and
    // yields the other text.
    if (*flag == negated) return std::string(otherwise);
  }
  return "V";
}

base::Result<Catalog> Load(const fs::path& art) {
  Catalog cat;
  // Skills come first because the objects are checked against them.
  TRY_ASSIGN(std::vector<row> skills, read(art, "skills", 6));
  for (row& r : skills) {
    int64_t id = r.ints[0];
    if (cat.Skills.contains(id)) return base::Failf("duplicate skill %d", id);
    cat.Skills[id] =
        Skill{id, r.ints[1], r.ints[2], std::move(r.fields[3]), std::move(r.fields[4]), std::move(r.fields[5])};
  }
  TRY_ASSIGN(std::vector<row> objects, read(art, "objects", 5));
  for (row& r : objects) {
    int64_t graphic = r.ints[0];
    if (cat.Objects.contains(graphic)) return base::Failf("duplicate object graphic %d", graphic);
    Object o{r.ints[1], r.ints[2], std::move(r.fields[3]), {}};
    // An empty field means an object without skills. Inside a list an empty piece, as after a
    // trailing comma, is refused because it does not parse as a number.
    if (!r.fields[4].empty()) {
      for (std::string_view piece : base::Split(r.fields[4], ',')) {
        auto id = base::ParseInt(piece);
        // Keeps the rule that each skill id of an object is a key of Skills, so later lookups by
        // these ids succeed.
        if (!id || !cat.Skills.contains(*id)) {
          return base::Failf("object graphic %d has unknown skill %q", graphic, piece);
        }
        o.Skills.push_back(*id);
      }
    }
    // Keyed by graphic, not by object id, so several graphics may share one object id.
    cat.Objects[graphic] = std::move(o);
  }
  return cat;
}

}  // namespace interactive
