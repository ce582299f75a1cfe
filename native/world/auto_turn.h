// The automatic end of turn: when the option asks for it, the own turn ends
// by itself once the fighter has had nothing left to do for 1.5 seconds,
// once per turn even when the request fails.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/board/attack.h"
#include "native/online/state.h"

namespace world {

// The request the automatic end of turn sends.
class turnRequests {
 public:
  virtual ~turnRequests() = default;
  // Ends the own turn ("Gt").
  virtual base::Result<> EndTurn() = 0;
};

// What the wait depends on beyond the state.
struct turnInput {
  // The option is on.
  bool option = false;
  // The own walk has steps left.
  bool walking = false;
  // The fight's leave confirmation is open.
  bool leaving = false;
  // The fight rules that tell whether a spell is left; none: no rule.
  const board::rules* rules = nullptr;
};

// What one step of the wait did.
struct turnOutcome {
  // The end of the turn was asked for.
  bool sent = false;
  // It was accepted: the selected spell no longer applies.
  bool ended = false;
  // The status line it leaves; empty when nothing was sent.
  std::string message;
};

struct autoTurn {
  // Since when the own fighter has had nothing left to do; zero when no
  // wait runs.
  base::Time since;
  // The own turn ended last.
  int64_t done = 0;

  // One frame of the wait at now; offline (no server) nothing waits.
  turnOutcome autoEndTurn(const online::State& state, const turnInput& in, turnRequests* server, base::Time now);
};

}  // namespace world
