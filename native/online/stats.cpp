// The sheet updater: characteristics, the character packet, level, weight,
// spells, spell boosts and item sets. Items are read in inventory.cpp and
// spell ranks in spell_ranks.cpp.
#include <algorithm>

#include "internal/base/parse.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/stats.h"

namespace online {

namespace {

// The breakdown entries of "As" start at this field.
constexpr size_t firstBreakdownField = 9;
// Nine scalar fields plus eight breakdown entries, so the shortest accepted packet still fills
// every total from AP to Intelligence.
constexpr size_t minCharacteristicFields = 17;
// Both ends are included: 13 effects, one for each element of a SpellBoosts array.
constexpr int64_t firstSpellBoost = 281, lastSpellBoost = 293;
constexpr size_t maxSetPieces = 8;

// Leaves out untouched when the text is not a number.
bool number(std::string_view s, int64_t& out) {
  auto v = base::ParseInt(s);
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace

// The first two characters are packed into one integer so that a switch can choose the handler;
// the size check must come first because both are indexed.
void Stats::updateStats(std::string_view packet) {
  if (packet.size() < 2) return;
  std::string_view rest = packet.substr(2);
  switch (packet[0] << 8 | packet[1]) {
    case 'A' << 8 | 's': characteristics(rest); return;
    case 'A' << 8 | 'S':
      if (rest.starts_with("K|")) character(rest.substr(2));
      return;
    case 'A' << 8 | 'N': {
      auto level = base::ParseInt(rest);
      if (level && *level >= 1) {
        Level = *level;
        ++LevelRevision;
      }
      return;
    }
    case 'O' << 8 | 'w': {
      // parseNumbers may write the first value before it fails on the second, so "10|x" must land
      // in temporaries and not in Weight.
      int64_t w, max;
      if (parseNumbers(rest, '|', {&w, &max})) {
        Weight = w;
        MaxWeight = max;
      }
      return;
    }
    case 'O' << 8 | 'A':
      if (!rest.starts_with("KO")) return;
      for (std::string_view piece : base::Split(rest.substr(2), ';')) addItem(piece);
      return;
    case 'O' << 8 | 'C':
      if (rest.starts_with("K")) addItem(rest.substr(1));
      return;
    case 'O' << 8 | 'M':
    case 'O' << 8 | 'Q':
    case 'O' << 8 | 'R': itemPacket(packet[1], rest); return;
    case 'O' << 8 | 'S': updateItemSet(rest); return;
    case 'S' << 8 | 'L':
      // The packet carries the whole list, so the old one goes first; an empty rest leaves no
      // spells.
      Spells.clear();
      for (std::string_view piece : base::Split(rest, ';')) addSpell(piece);
      return;
    case 'S' << 8 | 'U':
      if (rest.starts_with("K")) updateSpell(rest.substr(1));
      return;
    case 'S' << 8 | 'B': spellBoost(rest); return;
    case 'S' << 8 | 'X': UpdateSpellRanks(rest); return;
    default: return;
  }
}

void Stats::characteristics(std::string_view rest) {
  // Without this a closing bar would add an empty last field, which fails as a breakdown entry and
  // rejects the whole packet.
  if (rest.ends_with('|')) rest.remove_suffix(1);
  auto f = base::Split(rest, '|');
  if (f.size() < minCharacteristicFields) return;

  // Everything is read into temporaries first: one bad field leaves the
  // sheet as it was.
  int64_t xp, minXP, maxXP, ducats, boost, spellPoints, initiative, prospecting;
  int64_t hp, maxHP, energy, maxEnergy;
  // f[4] is skipped on purpose of the layout: nothing here reads it, so its content cannot reject
  // the packet.
  if (!parseNumbers(f[0], ',', {&xp, &minXP, &maxXP}) || !number(f[1], ducats) || !number(f[2], boost) ||
      !number(f[3], spellPoints) || !number(f[7], initiative) || !number(f[8], prospecting) ||
      !parseNumbers(f[5], ',', {&hp, &maxHP}) || !parseNumbers(f[6], ',', {&energy, &maxEnergy})) {
    return;
  }
  // The minimum checked above keeps the subtraction from wrapping. 19 fields give 10 entries; 60
  // give 51, cut to 42.
  const size_t count = std::min(f.size() - firstBreakdownField, BreakdownSize);
  std::array<StatParts, BreakdownSize> breakdown{};
  for (size_t i = 0; i < count; ++i) {
    StatParts& p = breakdown[i];
    if (!parseNumbers(f[firstBreakdownField + i], ',', {&p.Base, &p.Equipment, &p.Gifts, &p.Buffs})) return;
  }

  XP = xp;
  MinXP = minXP;
  MaxXP = maxXP;
  Ducats = ducats;
  Boost = boost;
  SpellPoints = spellPoints;
  Initiative = initiative;
  Prospecting = prospecting;
  HP = hp;
  MaxHP = maxHP;
  Energy = energy;
  MaxEnergy = maxEnergy;
  StatCount = int64_t(count);
  Breakdown = breakdown;
  // The order must match the breakdown entries: 0 is AP, 1 is MP, 9 is SummonLimit. Entries the
  // packet did not carry are zero, so with 17 fields Range and SummonLimit are reset to 0.
  int64_t* totals[] = {&AP, &MP, &Strength, &Vitality, &Wisdom, &Chance, &Agility, &Intelligence, &Range, &SummonLimit};
  for (size_t i = 0; i < std::size(totals); ++i) *totals[i] = Breakdown[i].Total();
  HasSummonLimit = StatCount > 9;
}

// Cuts at the first nine bars only, so the tenth field, the item list, keeps any further bar.
void Stats::character(std::string_view rest) {
  constexpr size_t fields = 10;
  std::vector<std::string_view> f;
  for (size_t k = 0; k + 1 < fields; ++k) {
    size_t at = rest.find('|');
    if (at == std::string_view::npos) break;
    f.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  f.push_back(rest);
  if (f.size() != fields) return;

  // Filled aside so that a bad number leaves the current sheet whole. Whatever is not set below,
  // such as spells, boosts, ranks and item sets, starts empty after the final move.
  Stats sheet;
  sheet.Name = std::string(f[1]);
  if (!number(f[2], sheet.Level) || !number(f[3], sheet.Class) || !number(f[4], sheet.Sex) ||
      !number(f[5], sheet.GFX)) {
    return;
  }
  std::string_view list = f[9];
  size_t pieces = size_t(std::count(list.begin(), list.end(), ';')) + 1;
  // The shortest item text, such as "1~2~3~~", has 7 characters, so a list made of separators
  // alone cannot cause a large reservation.
  sheet.Items.reserve(std::min(pieces, list.size() / 7));
  std::map<int64_t, size_t> position;
  for (std::string_view piece : base::Split(list, ';')) {
    auto item = decodeInventoryItem(piece);
    if (!item) continue;
    // Remembers where each id first landed; a later item with the same id overwrites that place
    // and the order stays.
    auto [at, fresh] = position.try_emplace(item->ID, sheet.Items.size());
    if (fresh) {
      sheet.Items.push_back(std::move(*item));
    } else {
      sheet.Items[at->second] = std::move(*item);
    }
  }
  // The items were appended directly, not through addItem, so the index has to be given the
  // finished list.
  sheet.itemIndex.cut(sheet.Items);
  // The level counter belongs to the session, not to one sheet: screens
  // compare it with the value they saw, so it never goes back.
  sheet.LevelRevision = LevelRevision;
  *this = std::move(sheet);
}

void Stats::addSpell(std::string_view text) {
  auto p = base::Split(text, '~');
  if (p.size() != 3 || p[2].size() != 1) return;
  Spell s;
  if (!number(p[0], s.ID) || !number(p[1], s.Level) || s.ID < 1 || s.Level < 1) return;
  s.Slot = CellValue(p[2][0]);
  if (s.Slot < 1) return;
  // Replacing in place keeps the list order and one entry for each id.
  auto held = std::find_if(Spells.begin(), Spells.end(), [&](const Spell& o) { return o.ID == s.ID; });
  if (held != Spells.end()) {
    *held = s;
  } else {
    Spells.push_back(s);
  }
}

// The number of "~" picks the form: "17~6" changes a level, "17~6~" and a slot character is a full
// spell. An unheld id in the short form is ignored.
void Stats::updateSpell(std::string_view text) {
  if (std::count(text.begin(), text.end(), '~') != 1) {
    addSpell(text);
    return;
  }
  size_t at = text.find('~');
  int64_t id, level;
  if (!number(text.substr(0, at), id) || !number(text.substr(at + 1), level) || level < 1 || level > 6) return;
  auto held = std::find_if(Spells.begin(), Spells.end(), [&](const Spell& o) { return o.ID == id; });
  if (held != Spells.end()) held->Level = level;
}

void Stats::spellBoost(std::string_view rest) {
  int64_t effect, spell, value;
  if (!parseNumbers(rest, ';', {&effect, &spell, &value})) return;
  if (spell < 1 || effect < firstSpellBoost || effect > lastSpellBoost) return;
  // Runs after all checks because the subscript creates a zeroed array for a new spell. Effect 285
  // goes to element 4.
  SpellBoosts[spell][size_t(effect - firstSpellBoost)] = value;
}

// Accepts "+5|100;101|bonus" and "-5". Any other shape returns before ItemSets is touched.
void Stats::updateItemSet(std::string_view text) {
  if (text.size() < 2) return;
  const char sign = text[0];
  std::string_view body = text.substr(1);
  size_t bar = body.find('|');
  int64_t id;
  if (!number(body.substr(0, bar), id) || id < 1) return;
  if (sign == '-') {
    if (bar == std::string_view::npos) ItemSets.erase(id);
    return;
  }
  if (sign != '+' || bar == std::string_view::npos) return;
  std::string_view after = body.substr(bar + 1);
  size_t second = after.find('|');
  // Exactly two bars are required, even when the effects are empty: "+5|100|" is valid, "+5|100"
  // is not.
  if (second == std::string_view::npos || after.find('|', second + 1) != std::string_view::npos) return;
  auto pieces = base::Split(after.substr(0, second), ';');
  // Must precede the loop, which writes one element of the eight-element array for each piece.
  if (pieces.size() > maxSetPieces) return;
  EquippedSet set;
  for (size_t k = 0; k < pieces.size(); ++k) {
    int64_t t;
    if (!number(pieces[k], t) || t < 1) return;
    // Searches only the k pieces already stored; one repeated template refuses the whole set.
    if (std::find(set.Templates.begin(), set.Templates.begin() + ptrdiff_t(k), t) !=
        set.Templates.begin() + ptrdiff_t(k)) {
      return;
    }
    set.Templates[k] = t;
  }
  set.Effects = std::string(after.substr(second + 1));
  ItemSets[id] = std::move(set);
}

}  // namespace online
