// One frame of the automatic end of turn's wait.
#include "native/world/auto_turn.h"

#include <chrono>

#include "native/board/availability.h"

namespace world {

namespace {

constexpr base::Duration autoTurnWait = std::chrono::milliseconds(1500);

}  // namespace

turnOutcome autoTurn::autoEndTurn(const online::State& state, const turnInput& in, turnRequests* server,
                                  base::Time now) {
  const online::Combat& c = state.combat();
  const bool waiting = in.option && server && !state.Moving && !in.walking && !in.leaving && done != c.OwnTurn &&
                       board::TurnExhausted(in.rules ? *in.rules : board::NoRules(), state);
  if (!waiting) {
    since = {};
    return {};
  }
  if (since.IsZero()) {
    since = now;
    return {};
  }
  if (now.Sub(since) < autoTurnWait) return {};
  since = {};
  // Recorded before sending, so that a failed send is not repeated this turn.
  done = c.OwnTurn;
  if (auto r = server->EndTurn(); !r) return {.sent = true, .message = r.error().Message()};
  return {.sent = true, .ended = true, .message = "Plus aucune action possible : tour passé automatiquement."};
}

}  // namespace world
