// The server notice dialog over the world, the frames after the session
// failed (the last world picture kept under the disconnection notice) and
// the triage of the errors a world frame ends in.
#include <algorithm>

#include "cmd/native/game.h"

namespace {

bool sameMessage(const online::Message& a, const online::Message& b) {
  return a.CombatEffect == b.CombatEffect && a.Name == b.Name && a.Text == b.Text && a.Channel == b.Channel &&
         a.ID == b.ID && a.Notice == b.Notice && a.Runs() == b.Runs();
}

bool sameNotice(const online::NoticeDialog& a, const online::NoticeDialog& b) {
  return a.OnClose == b.OnClose && a.Revision == b.Revision && a.Title == b.Title && sameMessage(a.Body, b.Body);
}

constexpr double dialogWidth = 4960.0 / 11;

}  // namespace

bool game::serverDialogInput(const window::Input& in) {
  hud::ServerDialog& d = ui.serverDialog;
  const online::NoticeDialog& notice = state.Dialog;
  const bool current = sameNotice(notice, d.event);
  if (!current) {
    d = hud::ServerDialog{};
    d.event = notice;
    d.open = notice.Revision != 0;
    if (d.open) measureServerDialog();
  }
  const bool held = d.open;
  if (d.open) {
    const double w = double(in.Width), h = double(in.Height);
    const double s = std::min(w / 742, h / 557);
    const double x = (double(in.X) - (w - 742 * s) / 2) / s, y = (double(in.Y) - (h - 557 * s)) / s;
    d.hover = s > 0 && panels::NoticeOK(x, y, d.lines.size());
  }
  // The frame a notice opens in is not its own: its wheel and keys were
  // meant for what was under it.
  if (current && d.open) {
    d.first -= in.Wheel;
    d.first = std::min<int64_t>(d.first, int64_t(d.lines.size()) - int64_t(panels::noticeLines));
    d.first = std::max<int64_t>(d.first, 0);
    if (in.Pressed.Has(13) || (in.Clicked && d.hover)) d.open = false;
  }
  return held;
}

void game::measureServerDialog() {
  hud::ServerDialog& d = ui.serverDialog;
  std::vector<online::NoticeRun> runs = d.event.Body.Runs();
  if (runs.empty()) runs.push_back({d.event.Body.Text});
  d.lines = panels::WrapNotice(
      runs, [this](std::string_view t) { return batch.Width(t); },
      [this](std::string_view t) { return batch.BoldWidth(t); }, dialogWidth);
  d.measured = batch.Width("?") > 0;
}

void game::drawServerDialog(const window::Input& in) {
  hud::ServerDialog& d = ui.serverDialog;
  if (!d.open) return;
  if (!d.measured) measureServerDialog();
  const size_t first = std::min(size_t(d.first), d.lines.size());
  ui.panel.DrawNotice(batch, d.event.Title, std::span(d.lines).subspan(first), d.hover, in);
}

base::Result<> game::handleFrameError(const base::Error& err) {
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
    requestReturn(returnTarget::connectionLost);
    return {};
  }
  return base::Fail(err);
}

base::Result<> game::disconnectedFrame(window::Handle, const window::Input& in) {
  hud::ServerDialog& d = ui.serverDialog;
  if (state.Dialog.OnClose && renderer) {
    const bool current = sameNotice(state.Dialog, d.event);
    if (serverDialogInput(in) && d.open) {
      if (!current) d.frozen = int64_t(batch.Vertices.size());
      batch.Vertices.resize(std::min(batch.Vertices.size(), size_t(d.frozen)));
      drawServerDialog(in);
      return renderer->Draw(int(in.Width), int(in.Height), batch.Vertices, sceneBackground());
    }
  }
  requestReturn(returnTarget::connectionLost);
  return {};
}
