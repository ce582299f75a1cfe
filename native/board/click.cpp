/*
 * Turns a click into at most one session request by checking the arguments, inspecting the board
 * and then taking the placement, movement or cast branch. Each branch either returns the session's
 * own result or a refusal text, so nothing is sent after a failed check.
 */
#include "native/board/click.h"

#include <algorithm>

#include "native/board/availability.h"
#include "native/board/preview.h"

namespace board {

base::Result<> Click(const rules& r, const maps::Map* m, int64_t cell, int64_t spell, CombatSession* session,
                     const online::State& s) {
  // The null checks come first because the later tests, and inspect below, dereference the map.
  if (!session || !m || m->Width < 2 || cell < 0 || cell >= int64_t(m->Cells.size())) {
    return base::Fail("case invalide");
  }
  preview p = inspect(r, *m, spell, s);
  const online::Combat& c = s.combat();

  // Handled before the turn check, since choosing a start cell does not depend on whose turn it
  // is.
  if (!c.Started) {
    bool place = false;
    if (p.usable) {
      const auto& places = c.Places[size_t(c.Team)];
      place = std::find(places.begin(), places.end(), cell) != places.end() && !p.occupied.contains(cell);
    }
    if (!place) return base::Fail("placement impossible");
    return session->Place(cell);
  }
  if (c.Turn != s.Self || c.Spectator) return base::Fail("ce n'est pas votre tour");
  if (spell < 0) {
    std::vector<int64_t> path;
    if (p.reach) path = route(*p.reach, p.origin, cell);
    if (path.empty()) return base::Fail("déplacement impossible");
    return session->CombatMove(m->Width, path);
  }
  if (p.usable) {
    // The two specific causes are tested before the general target test, so the player reads the
    // precise reason.
    if (p.exhausted.contains(cell)) return base::Fail("limite de lancers sur cette cible atteinte");
    if (p.traps.contains(cell)) return base::Fail("un piège occupe déjà cette case");
    if (p.target(*m, cell)) return session->Cast(spell, cell);
    return base::Fail("cible hors de portée ou masquée");
  }
  std::string reason = Availability(r, spell, s).Reason;
  // The fighter may be refused for standing off the board, which
  // availability does not look at; a refusal must still say something.
  if (reason.empty()) reason = "cible hors de portée ou masquée";
  return base::Fail(std::move(reason));
}

}  // namespace board
