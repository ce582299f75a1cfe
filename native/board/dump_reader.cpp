// Reading the attack rules from the SQL dumps and the balance data, and the
// module's published tables.
#include <string>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/scan.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "native/board/attack.h"
#include "native/board/text.h"
#include "native/catalog/sql_rows.h"

namespace board {

namespace {

// The mark includes the opening bracket, so the text after it begins with the first value.
constexpr std::string_view valuesMark = " VALUES (";

std::string_view trimQuotes(std::string_view s) {
  while (!s.empty() && s.front() == '\'') s.remove_prefix(1);
  while (!s.empty() && s.back() == '\'') s.remove_suffix(1);
  return s;
}

// A weapon row waits for the end of its file: its item type's row may come
// later in the dump.
struct weaponRow {
  int64_t id = 0;
  int64_t type = 0;
  attack rule;
};

// The weapon rule of an ITEM_TEMPLATE row's weapon text: cost and range
// from its first parts; nothing with fewer than six parts.
std::optional<attack> weapon(std::string_view text) {
  auto parts = base::Split(text, ';');
  if (parts.size() < 6) return std::nullopt;
  attack a;
  a.cost = number(parts[0]);
  a.near = number(parts[1]);
  a.far = number(parts[2]);
  a.los = true;
  return a;
}

}  // namespace

// Splits at commas and closing brackets outside quotes: "7, 'a,b', 3);" gives 7, a,b and 3. Text
// after the last separator, here the semicolon, is dropped.
std::vector<std::string> fields(std::string_view text) {
  std::vector<std::string> out;
  bool quoted = false;
  size_t begin = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (c == '\'') {
      // A doubled quote inside a text flips the flag twice, so the text still counts as quoted
      // afterwards; both quote characters stay in the value.
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ')')) {
      // Spaces go first, since a quote behind a space would not be at the end and would survive.
      out.emplace_back(trimQuotes(base::TrimSpace(text.substr(begin, k - begin))));
      begin = k + 1;
    }
  }
  return out;
}

base::Result<> rules::read(const std::filesystem::path& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path));
  base::LineScanner lines(data, catalog::MaxDumpLine);
  std::map<int64_t, std::string> typeZones;
  std::vector<weaponRow> pending;
  for (;;) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    size_t at = line->find(valuesMark);
    if (at == std::string_view::npos) continue;
    std::string_view head = line->substr(0, at);
    auto v = fields(line->substr(at + valuesMark.size()));
    if (v.size() < 2) continue;
    int64_t id = number(v[0]);
    // The rows are told apart by names in the text before the values, and the size test guards the
    // highest index read.
    if (head.find("SPELL_LVL_1") != std::string_view::npos && v.size() >= 10) {
      for (int64_t rank = 1; rank <= 6; ++rank) {
        // Ranks 1 to 6 sit in values 4 to 9. A rank that does not decode is left out without
        // failing the read.
        if (auto a = decode(v[size_t(3 + rank)])) spells[{id, rank}] = std::move(*a);
      }
    } else if (head.find("PLAYER_RACE") != std::string_view::npos && v.size() >= 14) {
      if (auto a = decode(v[13])) classes[id] = std::move(*a);
    } else if (head.find("ITEM_TEMPLATE") != std::string_view::npos && v.size() >= 10) {
      if (auto a = weapon(v[9])) pending.push_back({id, number(v[1]), std::move(*a)});
    } else if (head.find("ITEM_TYPE") != std::string_view::npos && v.size() >= 4) {
      typeZones[id] = v[3];
    }
  }
  // Both collections live for one call, so a weapon finds its type only within the same file.
  // Without a match it is still stored, with its areas left as they were.
  for (weaponRow& w : pending) {
    if (auto z = typeZones.find(w.type); z != typeZones.end()) w.rule.areas = zones(z->second, 1);
    weapons[w.id] = std::move(w.rule);
  }
  return {};
}

base::Result<rules> load(const std::filesystem::path& root, const balance::Overlay& overlay) {
  rules r;
  std::filesystem::path dir = root / "sql" / "donnees";
  for (const char* name : {"03_races.sql", "05_sorts.sql", "06_objets.sql"}) TRY(r.read(dir / name));
  // Tested before the overlay is applied, so overlay ranks cannot hide a dump that gave no spells.
  if (r.spells.empty() || r.weapons.empty() || r.classes.empty()) return base::Fail("incomplete combat data");
  for (const auto& [spell, ranks] : overlay.Ranks) {
    for (const auto& [rank, text] : ranks) {
      auto a = decode(text);
      // Stricter than the dump reading: one overlay text that does not decode fails the whole
      // load. A valid one replaces the dump's rule for that rank or adds it.
      if (!a) return base::Failf("invalid spell %d rank %d", spell, rank);
      r.spells[{spell, rank}] = std::move(*a);
    }
  }
  return r;
}

base::Result<rules> Load(const std::filesystem::path& root) { return load(root, balance::Builtin()); }

const rules& NoRules() {
  // Built on the first call and shared by later ones, so callers may keep the reference.
  static const rules none;
  return none;
}

}  // namespace board
