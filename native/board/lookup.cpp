// The rule of a spell for the own character, and the items that fix a
// spell's delay at zero.
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/board/attack.h"
#include "native/board/effective.h"
#include "native/board/text.h"

namespace board {

namespace {

constexpr int64_t weaponSlot = 1;

// Gives back a copy, so the caller can overwrite its values without changing the table.
std::pair<attack, bool> entry(const auto& table, const auto& key) {
  auto it = table.find(key);
  if (it == table.end()) return {attack{}, false};
  return {it->second, true};
}

// The attack without a spell: the weapon in slot 1, else the class's.
std::pair<attack, bool> bareAttack(const rules& r, const online::Stats& sheet) {
  for (const online::Item& item : sheet.Items) {
    // A weapon decides the result even when the table does not know it: the answer is then not
    // found, with no fall back to the class.
    if (item.Slot == weaponSlot) return entry(r.weapons, item.Template);
  }
  if (auto c = entry(r.classes, sheet.Class); c.second) return c;
  return entry(r.spells, std::pair<int64_t, int64_t>{0, 1});
}

}  // namespace

// The values come in three layers: the rules table for the known rank, the server's values for
// that rank where it sent them, then the boosts and buffs of EffectiveSpell. The bool tells only
// whether the table had the rank, so it can be false beside values from the server.
std::pair<attack, bool> rules::lookup(int64_t spell, const online::State& s) const {
  const online::Stats& sheet = s.sheet();
  if (spell == 0) return bareAttack(*this, sheet);
  const online::Spell* known = nullptr;
  for (const online::Spell& sp : sheet.Spells) {
    if (sp.ID == spell) {
      known = &sp;
      break;
    }
  }
  if (!known) return {attack{}, false};
  int64_t rank = known->Level;
  auto [a, found] = entry(spells, std::pair<int64_t, int64_t>{spell, rank});
  if (auto [r, sent] = sheet.SpellRank(spell, rank); sent) {
    a.cost = r.Cost;
    a.near = r.MinRange;
    a.far = r.MaxRange;
    a.level = r.Level;
    a.limit = r.Limit;
    a.perTarget = r.PerTarget;
    a.delay = r.Delay;
    a.boost = r.Boost;
    a.los = r.LOS;
    a.line = r.Line;
    a.free = r.Free || a.effectFree;
  }
  SpellValues v{.Cost = a.cost,
                .Near = a.near,
                .Far = a.far,
                .Limit = a.limit,
                .PerTarget = a.perTarget,
                .Delay = a.delay,
                .Boost = a.boost,
                .LOS = a.los,
                .Line = a.line};
  v = EffectiveSpell(spell, s, v);
  // Near is not copied back because EffectiveSpell leaves it as it was. Critical and Failure are
  // not passed in at all.
  a.cost = v.Cost;
  a.far = v.Far;
  a.limit = v.Limit;
  a.perTarget = v.PerTarget;
  a.delay = v.Delay;
  a.boost = v.Boost;
  a.los = v.LOS;
  a.line = v.Line;
  return {a, found};
}

// Effects are separated by commas and their fields by #. In 124#11#0#0 the second field is the
// spell in hexadecimal, 17, and the fourth the delay, so spell 17 gets true. A field that does not
// parse skips that effect only.
bool fixedZeroDelay(const std::vector<online::Item>& items, int64_t spell) {
  for (const online::Item& item : items) {
    if (item.Slot < 0 || item.Slot > 14 || item.Slot == 8) continue;
    if (item.Effects.find("124#") == std::string::npos) continue;
    for (std::string_view effect : base::Split(item.Effects, ',')) {
      auto parts = splitN(effect, '#', 5);
      if (parts.size() < 4 || parts[0] != "124") continue;
      auto target = base::ParseHexUint(parts[1], 31);
      auto fixed = base::ParseHexUint(parts[3], 31);
      if (!target || !fixed) continue;
      if (int64_t(*target) == spell && *fixed == 0) return true;
    }
  }
  return false;
}

}  // namespace board
