// The effect table of hud/effects.tsv and the French rows of an effect
// string: ids and numbers in hexadecimal, labels with placeholders filled
// by plain substitution, spell and monster names from the catalogue and the
// dice text of damage effects.
#include <algorithm>
#include <array>

#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/panels/canvas.h"
#include "native/panels/items.h"

namespace panels {
namespace {

constexpr std::string_view rangePiece = "{~1~2 à }";
constexpr std::string_view minusRangePiece = "{~1~2 à -}";

// A hexadecimal of at most 31 bits; none for anything else.
std::optional<int64_t> hex31(std::string_view s) {
  auto v = base::ParseHexUint(s, 31);
  if (!v) return std::nullopt;
  return int64_t(*v);
}

// Every from in s replaced by to, left to right; spare is the other buffer
// of the pair, so that a label is rewritten without asking the heap.
void replaceIn(std::string& s, std::string& spare, std::string_view from, std::string_view to) {
  size_t at = s.find(from);
  if (at == std::string::npos) return;
  spare.clear();
  size_t done = 0;
  while (at != std::string::npos) {
    spare.append(s, done, at - done);
    spare += to;
    done = at + from.size();
    at = s.find(from, done);
  }
  spare.append(s, done, std::string::npos);
  s.swap(spare);
}

// The words of s joined by single blanks: runs of Unicode white space
// become one blank, and none is left at either end.
void normaliseInto(std::string& out, std::string_view s) {
  out.clear();
  bool gap = false;
  for (size_t at = 0; at < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[at]);
    size_t n = 1;
    bool space = false;
    if (b < 0x80) {
      space = b == ' ' || (b >= '\t' && b <= '\r');
    } else {
      const base::Decoded d = base::DecodeRune(s, at);
      n = std::max<size_t>(d.size, 1);
      space = base::IsSpace(d.rune);
    }
    if (space) {
      gap = !out.empty();
    } else {
      if (gap) out += ' ';
      gap = false;
      out.append(s.substr(at, n));
    }
    at += n;
  }
}

std::string_view nameIn(const catalog::Texts& names, int64_t id) {
  auto it = names.find(id);
  return it == names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace

LoadedEffects LoadEffects(const std::filesystem::path& art) {
  const std::filesystem::path file = art / "hud" / "effects.tsv";
  auto f = base::OpenRead(file);
  if (!f) return {nullptr, f.error()};
  auto table = std::make_shared<Effects>();
  auto read = eachLine(f->get(), [&](std::string_view line) {
    const size_t t1 = line.find('\t');
    if (t1 == std::string_view::npos) return;
    const size_t t2 = line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) return;
    const std::string_view label = line.substr(t2 + 1);
    if (label == "null") return;
    auto id = base::ParseInt(line.substr(0, t1));
    if (!id) return;
    table->rows[*id] = {*id, std::string(label), std::string(line.substr(t1 + 1, t2 - t1 - 1))};
  });
  if (!read) return {std::move(table), base::Error::Wrap(base::PathToUTF8(file), read.error())};
  return {std::move(table), {}};
}

effectParts splitEffect(std::string_view piece) {
  effectParts out;
  size_t at = 0;
  while (out.n < 4) {
    const size_t h = piece.find('#', at);
    if (h == std::string_view::npos) break;
    out.part[out.n++] = piece.substr(at, h - at);
    at = h + 1;
  }
  out.part[out.n++] = piece.substr(at);
  return out;
}

std::vector<Effect> Effects::Describe(std::string_view s, const catalog::Catalog* cat) const {
  return describe(s, cat, false);
}

std::vector<Effect> Effects::describe(std::string_view s, const catalog::Catalog* cat, bool dice) const {
  std::vector<Effect> out;
  if (s.empty()) return out;
  out.reserve(std::min<size_t>(size_t(std::count(s.begin(), s.end(), ',')) + 1, 32));
  // The working texts of every effect of the string.
  std::string label, spare, joined;
  eachEffect(s, [&](std::string_view piece) {
    const effectParts split = splitEffect(piece);
    const auto& parts = split.part;
    const size_t n = split.n;
    std::optional<int64_t> id;
    if (n >= 2) id = hex31(parts[0]);
    auto row = id ? rows.find(*id) : rows.end();
    if (row != rows.end()) {
      std::array<std::string, 4> T;
      std::array<int64_t, 3> P{};
      for (size_t k = 1; k <= std::min<size_t>(n - 1, 3); ++k) {
        if (parts[k].empty()) continue;
        if (auto v = hex31(parts[k])) {
          P[k - 1] = *v;
          if (*v != 0) T[k - 1] = number(*v);
        }
      }
      if (n == 5) T[3] = parts[4];
      const int64_t e = row->second.ID;
      if (cat) {
        if (e >= 281 && e <= 294) {
          if (std::string_view name = nameIn(cat->Spells, P[0]); !name.empty()) T[0] = name;
        } else if (e == 616 || e == 624) {
          if (std::string_view name = nameIn(cat->Spells, P[2]); !name.empty()) T[2] = name;
        } else if (e == 181 || e == 623) {
          if (std::string_view name = nameIn(cat->Monsters, P[2]); !name.empty()) T[2] = name;
        }
      }
      if (dice && e >= 91 && e <= 100 && n == 5 && parts[4].find('d') != std::string_view::npos) {
        T[0] = parts[4];
        T[1].clear();
        P[1] = 0;
      }
      label.assign(row->second.Label);
      const bool range = P[0] != 0 && P[1] != 0;
      replaceIn(label, spare, rangePiece, range ? " à " : "");
      replaceIn(label, spare, minusRangePiece, range ? " à -" : "");
      // The four placeholders in one pass: a value put in is never read
      // again, so a name or a value holding "#2" stays as it is.
      spare.clear();
      for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '#' && i + 1 < label.size() && label[i + 1] >= '1' && label[i + 1] <= '4') {
          spare += T[size_t(label[i + 1] - '1')];
          ++i;
        } else {
          spare += label[i];
        }
      }
      label.swap(spare);
      normaliseInto(joined, label);
      if (!joined.empty()) out.push_back({e, joined, row->second.Sign});
    }
    return true;
  });
  return out;
}

view::Colour signColour(std::string_view sign) {
  if (sign == "+") return palette::green;
  if (sign == "-") return palette::darkRed;
  return palette::ink;
}

}  // namespace panels
