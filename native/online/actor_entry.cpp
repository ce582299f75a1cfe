// Reading one actor entry of the server's actor lists: players, monsters,
// monster groups, NPCs and the rest, with their looks, colours and visible
// equipment; and applying a whole list to a map's actors within the table
// of limits.
#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "native/online/actor.h"
#include "native/online/cells.h"
#include "native/online/fields.h"

namespace online {

namespace {

// Guarantees that f[0] to f[6] can be indexed directly; later fields are optional and go through
// field().
constexpr size_t minEntryFields = 7;

std::string_view field(const std::vector<std::string_view>& f, size_t k) {
  return k < f.size() ? f[k] : std::string_view();
}

int64_t numberOr0(std::string_view s) { return base::AtoiOr(s, 0); }

// Player flag bits of field 18.
constexpr int64_t soulReleasedBit = 1 << 5, noCreatureBit = 1 << 6, tombBit = 1 << 7;

// The check on start keeps the iterator from being moved past the end when the entry stops before
// its colours.
std::vector<std::string_view> listFrom(const std::vector<std::string_view>& f, size_t start) {
  if (start >= f.size()) return {};
  return {f.begin() + ptrdiff_t(start), f.end()};
}

// Expects a.Name to be filled already, as it holds the template ids. Names and looks must pair up
// one to one, but levels, colours and accessories may run short and then keep their defaults.
void readGroup(Actor& a, const std::vector<std::string_view>& f, bool& valid) {
  auto names = base::Split(a.Name, ',');
  auto looks = base::Split(f[6], ',');
  auto levels = base::Split(field(f, 7), ',');
  if (names.size() != looks.size()) {
    valid = false;
    return;
  }
  a.Members.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    Member m;
    m.Template = numberOr0(names[i]);
    look l = appearance(looks[i]);
    m.GFX = l.GFX;
    m.ScaleX = l.ScaleX;
    m.ScaleY = l.ScaleY;
    if (i < levels.size()) m.Level = numberOr0(levels[i]);
    // Each member takes two fields, colours then accessories: member 0 reads 8 and 9, member 1
    // reads 10 and 11.
    size_t colourField = 8 + 2 * i;
    if (colourField < f.size()) m.Colors = colors(base::Split(f[colourField], ','));
    m.Accessories = accessories(field(f, colourField + 1));
    a.Members.push_back(m);
  }
  // The group itself is shown with the look, level and template of its first member.
  const Member& first = a.Members.front();
  a.Template = first.Template;
  a.GFX = first.GFX;
  a.Level = first.Level;
  a.ScaleX = first.ScaleX;
  a.ScaleY = first.ScaleY;
  a.Colors = first.Colors;
  a.Accessories = first.Accessories;
}

}  // namespace

// Works without a caret or an "x", since substr up to npos takes the whole text. "120^80x120"
// gives 120, 80 and 120; "30^90x0" gives 30, 90 and 90, because a vertical scale that is not
// positive falls back to the horizontal one.
look appearance(std::string_view text) {
  size_t caret = text.find('^');
  std::string_view gfx = text.substr(0, caret);
  std::string_view scales = caret == std::string_view::npos ? std::string_view() : text.substr(caret + 1);
  size_t x = scales.find('x');
  look l;
  l.GFX = numberOr0(gfx);
  int64_t sx = numberOr0(scales.substr(0, x));
  l.ScaleX = sx > 0 ? sx : 100;
  int64_t sy = x == std::string_view::npos ? 0 : numberOr0(scales.substr(x + 1));
  l.ScaleY = sy > 0 ? sy : l.ScaleX;
  return l;
}

std::array<int64_t, 3> colors(const std::vector<std::string_view>& texts) {
  std::array<int64_t, 3> out{-1, -1, -1};
  for (size_t k = 0; k < out.size() && k < texts.size(); ++k) {
    // Values must fit a signed 32-bit number: "7fffffff" is read, "80000000" leaves -1.
    if (auto v = base::ParseHexInt(texts[k], 32)) out[k] = *v;
  }
  return out;
}

std::array<int64_t, 5> accessories(std::string_view text) {
  std::array<int64_t, 5> out{};
  // After the last piece the text is not advanced, so without this flag "a" would fill all five
  // slots instead of the first.
  bool more = true;
  for (auto& a : out) {
    if (!more) break;
    size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    if (auto v = base::ParseHexSaturating(part, 32)) a = int64_t(*v);
    more = comma != std::string_view::npos;
    if (more) text.remove_prefix(comma + 1);
  }
  return out;
}

namespace {

// sprite, with an error for a group larger than the table of limits allows,
// found before its members are read.
base::Result<std::optional<Actor>> entryActor(std::string_view entry, base::Time now) {
  // There are two kinds of failure: an entry that is not valid is an empty optional inside a good
  // result, which callers skip, while an oversized group is an error that refuses a whole list.
  if (entry.empty() || (entry[0] != '+' && entry[0] != '~')) return std::nullopt;
  auto f = base::Split(entry.substr(1), ';');
  if (f.size() < minEntryFields) return std::nullopt;
  auto cell = base::ParseInt(f[0]), direction = base::ParseInt(f[1]);
  auto id = base::ParseInt(f[3]), kind = base::ParseInt(f[5]);
  if (!cell || !direction || !id || !kind) return std::nullopt;
  if (*cell < 0 || *cell > MaxCell || *direction < 0 || *direction > 7) return std::nullopt;

  Actor a;
  a.ID = *id;
  a.Cell = *cell;
  a.Direction = *direction;
  a.Kind = *kind;
  a.Name = std::string(f[4]);

  // A single number in field 8 is a level, and that layout puts the accessories in field 13, so
  // aura and flags are read only when field 8 is missing, empty or a comma list.
  if (a.Kind > 0 && (f.size() <= 8 || f[8].empty() || f[8].find(',') != std::string_view::npos)) {
    int64_t flags = numberOr0(field(f, 18));
    a.Aura = numberOr0(field(f, 13));
    a.NoCreature = flags & noCreatureBit;
    a.Tomb = flags & tombBit;
    a.SoulReleased = flags & soulReleasedBit;
  }

  if (a.Kind == KindMonsterGroup) {
    // Counting commas gives the group size without building anything: "31,32" has one comma and so
    // two monsters.
    if (size_t n = size_t(std::count(a.Name.begin(), a.Name.end(), ',')) + 1; n > base::MaxGroupMembers) {
      return base::Failf("a group of %d monsters (at most %d)", n, base::MaxGroupMembers);
    }
    bool valid = true;
    readGroup(a, f, valid);
    if (!valid) return std::nullopt;
    return a;
  }

  look l = appearance(f[6]);
  a.GFX = l.GFX;
  a.ScaleX = l.ScaleX;
  a.ScaleY = l.ScaleY;
  if (a.Kind < 0) a.Template = numberOr0(a.Name);
  size_t colourStart;
  if (a.Kind == KindNPC) {
    a.Sex = numberOr0(field(f, 7));
    if (!field(f, 12).empty()) a.ExtraClip = numberOr0(f[12]);
    a.Artwork = numberOr0(field(f, 13));
    colourStart = 8;
  } else if (a.Kind == KindMonster) {
    a.Grade = numberOr0(field(f, 7));
    colourStart = 8;
  } else {
    a.Sex = numberOr0(field(f, 7));
    std::string_view level = field(f, 8);
    // A level moves the colours on by one field, from 9 to 10. The same test as for the flags
    // decides here, so the two readings of field 8 must stay in step.
    if (!level.empty() && level.find(',') == std::string_view::npos) {
      a.Level = numberOr0(level);
      colourStart = 10;
    } else {
      colourStart = 9;
      // Has to come after Direction is set, because starting an emote also makes the direction
      // odd: an entry with direction 2 ends up with 3.
      if (a.Kind > 0 && !field(f, 14).empty()) a.setEmote(f[14], field(f, 15), true, now);
    }
  }
  a.Colors = colors(listFrom(f, colourStart));
  // Accessories follow the three colours, so they sit in field 11, 12 or 13 depending on
  // colourStart.
  a.Accessories = accessories(field(f, colourStart + 3));
  return a;
}

}  // namespace

// The error for an oversized group is turned into nothing here; callers that need to tell it apart
// use entryActor.
std::optional<Actor> sprite(std::string_view entry, base::Time now) {
  auto a = entryActor(entry, now);
  return a ? std::move(*a) : std::nullopt;
}

base::Result<> placeActors(std::map<int64_t, Actor>& actors, std::string_view list, base::Time now) {
  const std::vector<std::string_view> entries = base::Split(list, '|');
  // A first pass finds whether the list fits, holding one actor at a time,
  // so that a refused list changes nothing.
  size_t count = actors.size();
  std::map<int64_t, bool> present;
  // Looks first at what the list has done so far and then at the map, so an id removed and added
  // again within one list is counted correctly.
  auto isPresent = [&](int64_t id) {
    auto it = present.find(id);
    return it != present.end() ? it->second : actors.contains(id);
  };
  for (std::string_view entry : entries) {
    if (entry.starts_with('-')) {
      // Both passes read the id the same way, with 0 for a bad number, so the count matches what
      // the second pass erases.
      const int64_t id = base::AtoiOr(entry.substr(1), 0);
      if (isPresent(id)) --count;
      present[id] = false;
      continue;
    }
    TRY_ASSIGN(std::optional<Actor> a, entryActor(entry, now));
    // Replacing an actor that is present does not raise the count.
    if (!a || isPresent(a->ID)) continue;
    // The limit holds after every entry in order, so a removal later in the list does not make up
    // for an addition that went over it.
    if (++count > base::MaxMapActors) return base::Failf("more than %d actors on the map", base::MaxMapActors);
    present[a->ID] = true;
  }
  for (std::string_view entry : entries) {
    if (entry.starts_with('-')) {
      actors.erase(base::AtoiOr(entry.substr(1), 0));
      continue;
    }
    // No group can be too large at this point, as the first pass would have returned its error.
    if (auto a = sprite(entry, now)) {
      const int64_t id = a->ID;
      // The old actor is replaced whole, so its speech, smiley and gathering do not carry over.
      actors.insert_or_assign(id, std::move(*a));
    }
  }
  return {};
}

}  // namespace online
