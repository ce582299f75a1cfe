// The session's loss as the world frame meets it: the triage of the errors
// a world frame ends in, and the frames after the session failed (the last
// world picture kept under the disconnection notice), over the records they
// read and set. Made once with the game record (game_records.cpp); it only
// binds references.
#pragma once

#include <memory>
#include <optional>

#include "cmd/native/signin.h"
#include "internal/base/error.h"
#include "native/gpu/renderer.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/window/window.h"

namespace hud {
struct Banner;
}

struct sessionLoss {
  online::State& state;
  std::unique_ptr<online::Session>& session;
  // The screen the run returns to.
  returnTarget& returning;
  // The banner: its server dialog and the panel art it draws with.
  hud::Banner& ui;
  view::Batch& batch;
  std::optional<gpu::Renderer>& renderer;

  // The error a world frame ended in, as the run takes it: none for a lost
  // connection (the login form follows) or a failure the next frame shows.
  base::Result<> handleFrameError(const base::Error& err);
  // A whole frame after the session failed.
  base::Result<> disconnectedFrame(window::Handle h, const window::Input& in);
};

struct game;
// The session loss's record over the game record's fields (game_records.cpp).
std::unique_ptr<sessionLoss> makeSessionLoss(game& g);
