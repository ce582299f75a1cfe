// Reading the roster answer of the game server.
#include "native/online/roster.h"

#include "internal/base/parse.h"
#include "native/online/fields.h"

namespace online {

namespace {

constexpr int64_t defaultDeleteAnswerLevel = 20;
constexpr std::string_view deleteLevel = "deleteLevel=";

base::Error invalidList() { return base::Error::New("invalid character list"); }

// A roster number: a text that is no number counts as 0.
int64_t number(std::string_view s) { return base::AtoiOr(s, 0); }

base::Result<Character> entry(std::string_view text) {
  auto f = base::Split(text, ';');
  if (f.size() < 3) return base::Fail(invalidList());
  Character c;
  c.ID = number(f[0]);
  c.Name = std::string(f[1]);
  c.Level = number(f[2]);
  // number turns bad text into 0, so an ID or level that is no number is refused here too.
  if (c.ID < 1 || c.Name.empty() || c.Level < 1) return base::Fail(invalidList());
  if (f.size() > 3) c.GFX = number(f[3]);
  // GFX 81 gives class 8 and sex 1; a negative one gives negative values, as -81 gives -8 and -1.
  c.Class = c.GFX / 10;
  c.Sex = c.GFX % 10;
  if (f.size() >= 7) {
    // Colours are read only when all three fields are there; one that does not parse keeps its -1.
    for (size_t k = 0; k < 3; ++k) {
      if (auto v = base::ParseHexInt(f[4 + k], 32)) c.Colors[k] = *v;
    }
  }
  if (f.size() >= 8) {
    auto parts = base::Split(f[7], ',');
    for (size_t k = 0; k < c.Accessories.size() && k < parts.size(); ++k) {
      // Bad or empty parts stay 0 and too large ones are capped: 1,zz,,100000000 gives 1, 0, 0,
      // 4294967295, 0.
      if (auto v = base::ParseHexSaturating(parts[k], 32)) c.Accessories[k] = int64_t(*v);
    }
  }
  if (f.size() >= 14 && f[13].starts_with(deleteLevel)) {
    auto v = base::ParseInt32(f[13].substr(deleteLevel.size()));
    // A bad level after the prefix fails the entry, whereas another text in this field is ignored.
    if (!v || *v < 1) return base::Fail(invalidList());
    c.DeleteAnswerLevel = *v;
  }
  return c;
}

}  // namespace

bool Character::NeedsDeleteAnswer(std::string_view question) const {
  return !question.empty() && Level >= (DeleteAnswerLevel != 0 ? DeleteAnswerLevel : defaultDeleteAnswerLevel);
}

base::Result<std::vector<Character>> parseRoster(std::string_view text) {
  auto pieces = base::Split(text, '|');
  auto count = pieces.size() >= 2 ? unsignedDecimal(pieces[1]) : std::nullopt;
  // The size test above keeps the subtraction from wrapping. 0|2|a|b splits into four pieces, and
  // 4 - 2 matches the count 2.
  if (!count || pieces.size() - 2 != size_t(*count)) return base::Fail(invalidList());
  std::vector<Character> roster;
  roster.reserve(pieces.size() - 2);
  for (size_t k = 2; k < pieces.size(); ++k) {
    TRY_ASSIGN(Character c, entry(pieces[k]));
    roster.push_back(std::move(c));
  }
  return roster;
}

}  // namespace online
