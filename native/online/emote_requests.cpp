// The character's emote, sitting and turning requests.
#include "internal/emotes/emotes.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr auto emoteInterval = std::chrono::milliseconds(800);

}  // namespace

base::Result<> Session::UseEmote(int64_t id) {
  // An id with no bit is refused before the lock, as the check needs no session state.
  if (emotes::Bit(id) == 0) return base::Fail("Attitude inconnue.");
  std::lock_guard lock(mu);
  TRY(ended());
  if (loading || state.Moving || state.combat().Active || state.Compass.Active) {
    return base::Fail("Impossible de changer de posture maintenant.");
  }
  const base::Time t = now();
  // A request inside the 800 ms interval is dropped but reported as success. lastEmote stays as it
  // was, so repeated requests do not lengthen the wait.
  if (!lastEmote.IsZero() && t.Sub(lastEmote) < emoteInterval) return {};
  lastEmote = t;
  return send("eU" + std::to_string(id));
}

base::Result<> Session::Face(int64_t direction) {
  if (direction < 0 || direction > 7) return base::Fail("Direction invalide.");
  std::lock_guard lock(mu);
  TRY(ended());
  // Unlike UseEmote, turning is also refused while an NPC dialog, an exchange or the Portail
  // window is open.
  if (loading || state.Moving || state.Compass.Active || state.combat().Active || state.npc().Active() ||
      state.Portail.Open) {
    return base::Fail("Impossible de changer de direction maintenant.");
  }
  return send("eD" + std::to_string(direction));
}

}  // namespace online
