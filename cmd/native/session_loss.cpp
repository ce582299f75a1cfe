// The triage of the errors a world frame ends in and the frames after the
// session failed (the last world picture kept under the disconnection
// notice).
#include "cmd/native/session_loss.h"

#include <algorithm>

#include "cmd/native/frame_picture.h"
#include "cmd/native/server_dialog.h"
#include "native/hud/hud.h"

base::Result<> sessionLoss::handleFrameError(const base::Error& err) {
  // 1. The run already saw the failed session: this error ends it.
  if (state.Err) return base::Fail(err);
  // 2. The session failed during the frame: the next frame shows it.
  if (session) {
    const online::State fresh = session->Snapshot();
    if (fresh.Err && err.Is(fresh.Err)) return {};
  }
  // 3. A lost connection goes back to the login form.
  if (err.Is(base::ErrorKind::Closed) || err.Is(base::ErrorKind::DeadlineExceeded) ||
      err.Is(base::ErrorKind::EndOfFile)) {
    returning = returnTarget::connectionLost;
    return {};
  }
  return base::Fail(err);
}

base::Result<> sessionLoss::disconnectedFrame(window::Handle, const window::Input& in) {
  hud::ServerDialog& d = ui.serverDialog;
  if (state.Dialog.OnClose && renderer) {
    const bool current = sameNotice(state.Dialog, d.event);
    if (serverDialogInput(d, state.Dialog, batch, in) && d.open) {
      if (!current) d.frozen = int64_t(batch.Vertices.size());
      batch.Vertices.resize(std::min(batch.Vertices.size(), size_t(d.frozen)));
      drawServerDialog(d, ui.panel, batch, in);
      return renderer->Draw(int(in.Width), int(in.Height), batch.Vertices, sceneBackground());
    }
  }
  returning = returnTarget::connectionLost;
  return {};
}
