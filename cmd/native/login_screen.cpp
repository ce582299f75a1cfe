// The game's side of the sign-in flow: the login screen's frame callback,
// the errors a live session's frames may end in, and leaving the world.
#include <chrono>

#include "cmd/native/game.h"

base::Result<std::pair<game::frameFn, std::function<void()>>> game::loginScreen() {
  frameFn f = [this](window::Handle h, const window::Input& in) -> base::Result<> {
    if (!session) {
      // No start screen to show yet: wait for the window to close.
      clock->Sleep(std::chrono::milliseconds(10));
      return {};
    }
    const bool errBefore = bool(state.Err);
    if (auto r = frame(h, in); !r) return handleFrameError(r.error(), errBefore);
    return {};
  };
  return std::pair{std::move(f), std::function<void()>([] {})};
}

base::Result<> game::handleFrameError(const base::Error& err, bool errBefore) {
  if (errBefore) return base::Fail(err);
  if (state.Err && err.Is(state.Err)) return {};
  if (err.Is(base::ErrorKind::Closed) || err.Is(base::ErrorKind::DeadlineExceeded) ||
      err.Is(base::ErrorKind::EndOfFile)) {
    returning = returnTarget::connectionLost;
    return {};
  }
  return base::Fail(err);
}

base::Result<> game::disconnectedFrame(window::Handle, const window::Input&) {
  returning = returnTarget::connectionLost;
  return {};
}

void game::drawServerDialog() {}

void game::leaveWorld() {
  stopScenery();
  audio.SetCombat(false);
  audio.SetMap(0);
}
