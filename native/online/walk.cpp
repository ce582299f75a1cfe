// The player's own walk as requests: the move request, its acknowledgement
// at the end of the walk (with the map-exit exchange when the walk leaves
// the map) and the change of destination during a walk.
#include <algorithm>

#include "native/online/cells.h"
#include "native/online/session.h"

namespace online {

namespace {

// Upper bound for the width and for the number of cells in a path; 4096 itself is accepted.
constexpr int64_t maxGrid = 4096;
constexpr std::string_view invalidPath = "invalid start or path";
constexpr std::string_view pending = "movement pending";

// The acknowledgement is followed by "GI" and "qping" in the same write:
// send adds the last line feed and NUL.
constexpr std::string_view exitExchange{"\n\0GI\n\0qping", 11};

}  // namespace

// The path starts with the cell the player stands on, which is not encoded: {100, 101, 116} on
// width 15 gives two steps, to 101 and to 116.
base::Result<std::string> moveRequest(int64_t width, const std::vector<int64_t>& path) {
  if (width < 2 || width > maxGrid || path.size() < 2 || path.size() > size_t(maxGrid)) {
    return base::Fail(std::string(invalidPath));
  }
  // The range check above makes the narrowing to int lossless.
  auto steps = StepCodes(int(width), path, 0xff);
  if (!steps) return base::Fail("invalid movement step");
  return "GA001" + *steps;
}

// Order matters: Moving is set only after the send succeeds, so a failed request does not block
// later walks. animate decides whether the server's approval is held for FinishMove or
// acknowledged at once.
base::Result<> Session::requestMove(int64_t width, const std::vector<int64_t>& path, bool animate) {
  std::lock_guard lock(mu);
  TRY(ended());
  if (state.combat().Active || state.npc().Active() || state.Portail.Open) {
    return base::Fail("cannot walk during combat or an interaction");
  }
  if (loading || exitGI || state.Moving) return base::Fail(std::string(pending));
  auto self = state.Actors.find(state.Self);
  // Both earlier tests guard the reads of path[0] and of the actor.
  if (self == state.Actors.end() || path.size() < 2 || path[0] != self->second.Cell) {
    return base::Fail(std::string(invalidPath));
  }
  TRY_ASSIGN(std::string packet, moveRequest(width, path));
  TRY(send(packet));
  state.Moving = true;
  animateMove = animate;
  return {};
}

base::Result<> Session::MoveAnimated(int64_t width, const std::vector<int64_t>& path) {
  return requestMove(width, path, true);
}

// With no approved walk this succeeds and sends nothing. Otherwise cell must match the actor's
// cell, and a mismatch keeps the acknowledgement for another try.
base::Result<> Session::finishMove(int64_t cell, bool exit) {
  std::lock_guard lock(mu);
  TRY(ended());
  if (!state.MoveApproved || loading || state.combat().Active) return {};
  auto self = state.Actors.find(state.Self);
  const int64_t at = self == state.Actors.end() ? 0 : self->second.Cell;
  if (cell != at) return base::Fail("movement destination changed");
  std::string packet = moveAck;
  // The view has an explicit length, so its inner NULs are appended too.
  if (exit) packet += exitExchange;
  TRY(send(packet));
  // Blocks new walks while the exit is pending.
  exitGI = exit;
  state.Moving = false;
  state.MoveApproved = false;
  animateMove = false;
  moveAck.clear();
  return {};
}

base::Result<> Session::FinishMove(int64_t cell) { return finishMove(cell, false); }

base::Result<> Session::FinishExit(int64_t cell) { return finishMove(cell, true); }

base::Result<> Session::RedirectMove(int64_t width, const std::vector<int64_t>& path) {
  std::lock_guard lock(mu);
  TRY(ended());
  auto self = state.Actors.find(state.Self);
  const std::vector<int64_t> route = (self == state.Actors.end() ? Actor{} : self->second).MovementPath(width, maxGrid);
  // The last cell of the route is left out: a walk that reaches it is finished, not redirected.
  const bool onRoute =
      !path.empty() && route.size() >= 2 && std::find(route.begin(), route.end() - 1, path[0]) != route.end() - 1;
  if (!state.MoveApproved || moveAck.empty() || loading || state.combat().Active || state.Compass.Active ||
      path.size() < 2 || !onRoute) {
    return base::Fail(std::string(pending));
  }
  // Built before anything is sent, so a bad path leaves the current walk untouched.
  TRY_ASSIGN(std::string request, moveRequest(width, path));
  // Drops the three letters of the held acknowledgement: "GKK4" and cell 91 give "GKE4|91".
  TRY(send("GKE" + moveAck.substr(3) + "|" + std::to_string(path[0])));
  Actor& a = self->second;
  a.Cell = path[0];
  a.MovePath.clear();
  // The old walk is given up, so its acknowledgement must not go out later. Moving stays true for
  // the new request.
  state.MoveApproved = false;
  moveAck.clear();
  animateMove = true;
  return send(request);
}

}  // namespace online
