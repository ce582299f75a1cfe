// The fight's challenges with their French names and descriptions, their
// results, the fight flag, and the request to show a challenge's target.
#include <algorithm>
#include <limits>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// The views point at string literals, so entries and the pairs made from them stay valid for the
// whole program. A "%1" in a description stands for the target's name.
struct challengeEntry {
  int64_t id;
  std::string_view name, description;
};

// Typographic apostrophes; plain spaces before "!" and ":".
constexpr challengeEntry challengeTable[] = {
    {1, "Zombie", "Dépensez exactement un PM par tour."},
    {2, "Statue", "Finissez chaque tour sur la case où vous l’avez commencé."},
    {3, "Désigné volontaire", "Tuer %1 en premier."},
    {4, "Sursis", "Tuer %1 en dernier."},
    {5, "Économe", "Chaque personnage ne peut utiliser chaque action qu’une fois par combat."},
    {6, "Versatile", "Chaque personnage ne peut utiliser chaque action qu’une fois par tour."},
    {8, "Nomade", "Utilisez tous vos PM à chaque tour."},
    {9, "Barbare", "Ne lancez aucun sort pendant le combat."},
    {10, "Cruel", "Éliminez les adversaires du niveau le plus bas au plus haut."},
    {11, "Mystique", "N’utilisez aucune attaque au corps à corps."},
    {17, "Intouchable", "Ne perdez aucun point de vie."},
    {18, "Incurable", "Ne prodiguez aucun soin."},
    {21, "Circulez !", "Ne tentez pas de retirer de PM aux adversaires."},
    {22, "Le temps qui court", "Ne tentez pas de retirer de PA aux adversaires."},
    {23, "Perdu de vue", "Ne tentez pas de réduire la portée adverse."},
    {24, "Borné", "Répétez uniquement le premier sort ou la première attaque au corps à corps."},
    {25, "Ordonné", "Éliminez les adversaires du niveau le plus haut au plus bas."},
    {33, "Survivant", "Tous les personnages alliés doivent survivre."},
    {36, "Hardi", "Terminez chaque tour au contact d’un adversaire."},
    {37, "Collant", "Terminez chaque tour au contact d’un allié."},
    {39, "Anachorète", "Terminez chaque tour à distance des alliés."},
    {40, "Pusillanime", "Terminez chaque tour à distance des adversaires."},
    {41, "Pétulant", "Dépensez tous vos PA avant de terminer le tour."},
    {43, "Abnégation", "Ne recevez aucun soin pendant votre propre tour."},
    {44, "Partage", "Chaque personnage doit achever au moins un adversaire hors invocation."},
};

// A challenge is open until a result sets one of the two flags. Open entries alone can be replaced
// or given a result.
bool open(const FightChallenge& c) { return !c.Completed && !c.Failed; }

// Records a result on the open challenge with this id. An unreadable id, an unknown one or a
// challenge that already has its result changes nothing and logs nothing, so a repeated packet is
// harmless.
void challengeResult(State& s, bool met, std::string_view idText, base::Time now) {
  auto id = base::ParseInt(idText);
  if (!id) return;
  auto& list = s.combat().Challenges;
  auto it = std::find_if(list.begin(), list.end(), [&](const FightChallenge& c) { return c.ID == *id && open(c); });
  if (it == list.end()) return;
  it->Completed = met;
  it->Failed = !met;
  combatLog(s, now, met ? "Challenge réussi : %s." : "Challenge échoué : %s.", it->Name);
}

// Adds a challenge or replaces the open one with the same id. The whole body is checked before the
// state is touched, so a refused packet leaves no trace.
void challengeAnnounced(State& s, std::string_view body, base::Time now) {
  int64_t id, show, target, xp, teamXP, drop, teamDrop;
  // The body must hold exactly seven integers separated by semicolons, in the order of this list.
  if (!parseNumbers(body, ';', {&id, &show, &target, &xp, &teamXP, &drop, &teamDrop})) return;
  constexpr int64_t most = std::numeric_limits<int64_t>::max();
  if (id <= 0 || (show != 0 && show != 1) || xp < 0 || teamXP < 0 || drop < 0 || teamDrop < 0) return;
  // Checks that the sums below fit in 64 bits. The subtraction itself cannot overflow, because
  // negative bonuses were refused just before. A bonus of 9223372036854775807 with a team part of
  // 1 is refused; one less is accepted.
  if (xp > most - teamXP || drop > most - teamDrop) return;
  const auto [name, description] = challengeText(id);
  // The two bonuses are totals that already include the team part, which is also kept on its own.
  // For "3;1;-1;10;5;20;4" the XP bonus is 15, of which 5 is the team's, and the drop bonus is 24,
  // of which 4 is.
  FightChallenge c{.ID = id,
                   .Target = target,
                   .XPBonus = xp + teamXP,
                   .DropBonus = drop + teamDrop,
                   .TeamXP = teamXP,
                   .TeamDrop = teamDrop,
                   .Name = std::string(name),
                   .Description = std::string(description),
                   .ShowTarget = show == 1};
  auto& list = s.combat().Challenges;
  auto it = std::find_if(list.begin(), list.end(), [&](const FightChallenge& e) { return e.ID == id; });
  if (it != list.end()) {
    // An open challenge takes the new values without a second log line. One with a result keeps
    // its values, and the announcement is dropped.
    if (open(*it)) *it = std::move(c);
    return;
  }
  // The name goes into the log line alone; the stored description keeps its "%1". A target of 0
  // means there is no name to put in, so the text is logged as it stands.
  const std::string line =
      target == 0 ? c.Description : base::ReplaceAll(c.Description, "%1", s.combat().fighterName(target));
  combatLog(s, now, "Challenge : %s. %s", c.Name, line);
  // The move comes last because the log line above still reads the name from c.
  list.push_back(std::move(c));
}

}  // namespace

// An id outside the table, such as 7, still gets a usable name with an empty description, so it
// can be announced and reported like the others.
std::pair<std::string_view, std::string_view> challengeText(int64_t id) {
  for (const challengeEntry& e : challengeTable) {
    if (e.id == id) return {e.name, e.description};
  }
  return {"Challenge", ""};
}

// "OK" or "KO" followed by an id is a result. Other bodies are read as an announcement, whose
// number check drops text such as "oK1".
void challengePacket(State& s, std::string_view body, base::Time now) {
  if (body.starts_with("OK") || body.starts_with("KO")) {
    challengeResult(s, body.starts_with("OK"), body.substr(2), now);
    return;
  }
  challengeAnnounced(s, body, now);
}

void fightFlag(State& s, std::string_view body, base::Time now) {
  int64_t actor, cell;
  if (!parseNumbers(body, '|', {&actor, &cell})) return;
  Combat& c = s.combat();
  // The cell must fit a two-character cell code and the actor must be a fighter of this combat;
  // otherwise the previous flag stays.
  if (cell < 0 || cell > MaxCell || !c.Fighters.contains(actor)) return;
  // There is one flag per combat, so a new one replaces the last whoever set it.
  c.Flag = {.Actor = actor, .Cell = cell, .At = now};
  combatLog(s, now, "%s a montré la cellule %d.", c.fighterName(actor), cell);
}

// The condition requires a started, active fight and a listed challenge that was announced with
// its show field at 1. It looks at neither result flag, so a finished challenge still passes. The
// id is captured by value, so the condition does not depend on this call's parameter.
base::Result<> Session::ShowFightChallengeTarget(int64_t challenge) {
  return combatSend("Gdi" + std::to_string(challenge), [challenge](const State& s) {
    const Combat& c = s.combat();
    return c.Active && c.Started && std::any_of(c.Challenges.begin(), c.Challenges.end(), [&](const FightChallenge& e) {
             return e.ID == challenge && e.ShowTarget;
           });
  });
}

}  // namespace online
