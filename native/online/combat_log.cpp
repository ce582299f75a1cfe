// The combat log: the bounded list of fight events, the French log lines
// of each recorded action, the outcome actions, and the names of
// fighters, monsters and spells that every combat text uses.
#include <algorithm>

#include "native/online/combat_updates.h"
#include "native/online/session.h"

namespace online {

namespace {

// spellTarget passes over a fighter in this state, so a cast on its cell is logged by cell number
// and not by name.
constexpr int64_t hiddenState = 8;

// The published name, or empty when there is none.
std::string published(bool monster, int64_t id) {
  // Null tables, an id without an entry and an entry with an empty name all come back as an empty
  // string, so the one test in orElse covers the three.
  const auto names = combatNameTables();
  if (!names) return {};
  const auto& table = monster ? names->monsters : names->spells;
  const auto it = table.find(id);
  return it == table.end() ? std::string() : it->second;
}

std::string orElse(std::string name, const char* fallback) { return name.empty() ? fallback : name; }

// The spell of a critical hit or failure.
std::string outcomeSpell(int64_t spell) {
  // combatFeedback leaves Spell at 0 for actions 304 and 305, which ends here. The fallback below
  // has no article, unlike spellName's, because the name stands alone in parentheses.
  if (spell < 1) return "corps à corps";
  return orElse(published(false, spell), "sort");
}

const char* unitOf(std::string_view kind) {
  if (kind == "ap") return "PA";
  if (kind == "mp") return "PM";
  return "PV";
}

void changeLine(State& s, const CombatEvent& e, const std::string& actor, base::Time now) {
  // recordAction has already listed the event by now, so these two actions lose only their line.
  if (e.Action == 102 || e.Action == 129) return;
  if ((e.Kind == "ap" || e.Kind == "mp") && e.Value == 0) return;
  const char* unit = unitOf(e.Kind);
  // Value brings its own sign: -12 prints as "-12" and 5 as "+5". The caster is named only when it
  // is someone other than the fighter changed; 0 stands for no caster.
  if (e.Caster != 0 && e.Caster != e.Actor) {
    combatLog(s, now, "%s : %+d %s (%s).", actor, e.Value, unit, s.combat().fighterName(e.Caster));
  } else {
    combatLog(s, now, "%s : %+d %s.", actor, e.Value, unit);
  }
}

void castLine(State& s, const CombatEvent& e, const std::string& actor, base::Time now) {
  const Combat& c = s.combat();
  switch (e.Action) {
    case 300:
      if (const Fighter* target = c.spellTarget(e.Cell)) {
        combatLog(s, now, "%s lance %s sur %s.", actor, spellName(e.Spell), c.fighterName(target->ID));
      } else {
        combatLog(s, now, "%s lance %s en case %d.", actor, spellName(e.Spell), e.Cell);
      }
      return;
    case 303: combatLog(s, now, "%s attaque au corps à corps en case %d.", actor, e.Cell); return;
    // The actor is the fighter who set off the trap or glyph; Caster is the one it is attributed
    // to.
    case 306: combatLog(s, now, "%s déclenche le piège de %s.", actor, c.fighterName(e.Caster)); return;
    case 307: combatLog(s, now, "%s déclenche le glyphe de %s.", actor, c.fighterName(e.Caster)); return;
    default: return;
  }
}

}  // namespace

std::string MonsterName(int64_t monster) { return orElse(published(true, monster), "Monstre"); }
std::string spellName(int64_t spell) { return orElse(published(false, spell), "le sort"); }

void Combat::record(CombatEvent e) {
  // Numbering goes on from the newest event and not from the list size, which stays at 64 once the
  // list is full and would repeat numbers.
  e.Seq = Events.empty() ? 1 : fightSum(Events.back().Seq, 1);
  // Keeps the newest 63, so the push below brings the list to 64 at most.
  if (Events.size() >= MaxCombatEvents) Events.erase(Events.begin(), Events.end() - (MaxCombatEvents - 1));
  Events.push_back(std::move(e));
}

std::string Combat::fighterName(int64_t id) const {
  const auto it = Fighters.find(id);
  if (it == Fighters.end()) return "Combattant";
  const Fighter& f = it->second;
  if (f.Kind == KindMonster) return MonsterName(f.Template);
  return orElse(f.Name, "Combattant");
}

// The result points into Fighters, so it must not be kept once that entry may be erased or the
// fight replaced.
const Fighter* Combat::spellTarget(int64_t cell) const {
  if (cell < 0) return nullptr;
  // The map is ordered by id: the first that qualifies has the lowest.
  for (const auto& [id, f] : Fighters) {
    if (f.Dead || f.Cell != cell) continue;
    if (std::find(f.States.begin(), f.States.end(), hiddenState) != f.States.end()) continue;
    return &f;
  }
  return nullptr;
}

void combatLine(State& s, std::string text, base::Time now) {
  Message line = information(std::move(text));
  line.CombatEffect = true;
  s.appendMessage(std::move(line), now);
}

void recordAction(State& s, CombatEvent e, base::Time now) {
  // Records a copy, so e stays usable for the line below, but its own Seq is not filled in. A kind
  // without a branch, such as "move", is recorded silently.
  s.combat().record(e);
  const std::string actor = s.combat().fighterName(e.Actor);
  const std::string_view kind = e.Kind;
  if (kind == "cast") {
    castLine(s, e, actor, now);
  } else if (kind == "death") {
    combatLog(s, now, "%s est mort.", actor);
  } else if (kind == "tackle") {
    combatLog(s, now, "%s est taclé.", actor);
  } else if (kind == "critical" || kind == "failure") {
    combatLog(s, now, "%s : %s (%s).", actor, kind == "critical" ? "Coup critique" : "Échec critique",
              outcomeSpell(e.Spell));
  } else if (kind == "resistAP" || kind == "resistMP") {
    combatLog(s, now, "%s esquive la perte de %d %s.", actor, e.Value, kind == "resistAP" ? "PA" : "PM");
  } else if (kind == "damage" || kind == "heal" || kind == "ap" || kind == "mp") {
    changeLine(s, e, actor, now);
  }
}

void combatFeedback(State& s, int64_t action, int64_t actor, std::string_view args, base::Time now) {
  const auto& fighters = s.combat().Fighters;
  // The packet's actor must be a fighter even for 308 and 309, whose event is about another one.
  if (!fighters.contains(actor)) return;
  CombatEvent e;
  e.Action = action;
  e.Actor = e.Caster = actor;
  switch (action) {
    case 104:
    case 304:
    case 305:
      if (!args.empty()) return;
      e.Kind = action == 104 ? "tackle" : action == 304 ? "critical" : "failure";
      break;
    case 301:
    case 302:
      e.Spell = fightNumber(args);
      if (e.Spell <= 0) return;
      e.Kind = action == 301 ? "critical" : "failure";
      break;
    case 308:
    case 309: {
      const size_t comma = args.find(',');
      // "-1,2" gives fighter -1 and a loss of 2. Without a comma the whole text is the id and the
      // value is 0, which the next test drops.
      e.Actor = fightNumber(args.substr(0, comma));
      e.Value = comma == std::string_view::npos ? 0 : fightNumber(args.substr(comma + 1));
      if (e.Value <= 0) return;
      e.Kind = action == 308 ? "resistAP" : "resistMP";
      break;
    }
    default: return;
  }
  // Looked up again because 308 and 309 replace the actor with an id from the arguments, which may
  // name no fighter.
  const auto it = fighters.find(e.Actor);
  if (it == fighters.end()) return;
  e.Cell = it->second.Cell;
  recordAction(s, std::move(e), now);
}

}  // namespace online
