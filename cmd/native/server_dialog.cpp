// The server notice dialog over the world.
#include "cmd/native/server_dialog.h"

#include <algorithm>
#include <span>

namespace {

bool sameMessage(const online::Message& a, const online::Message& b) {
  return a.CombatEffect == b.CombatEffect && a.Name == b.Name && a.Text == b.Text && a.Channel == b.Channel &&
         a.ID == b.ID && a.Notice == b.Notice && a.Runs() == b.Runs();
}

constexpr double dialogWidth = 4960.0 / 11;

void measureServerDialog(hud::ServerDialog& d, const view::Batch& b) {
  std::vector<online::NoticeRun> runs = d.event.Body.Runs();
  if (runs.empty()) runs.push_back({d.event.Body.Text});
  d.lines = panels::WrapNotice(
      runs, [&b](std::string_view t) { return b.Width(t); }, [&b](std::string_view t) { return b.BoldWidth(t); },
      dialogWidth);
  // While the batch gives "?" no width the wrapping cannot be relied on, so the record stays
  // unmeasured and drawServerDialog wraps it again.
  d.measured = b.Width("?") > 0;
}

}  // namespace

bool sameNotice(const online::NoticeDialog& a, const online::NoticeDialog& b) {
  return a.OnClose == b.OnClose && a.Revision == b.Revision && a.Title == b.Title && sameMessage(a.Body, b.Body);
}

bool serverDialogInput(hud::ServerDialog& d, const online::NoticeDialog& notice, const view::Batch& b,
                       const window::Input& in) {
  const bool current = sameNotice(notice, d.event);
  if (!current) {
    d = hud::ServerDialog{};
    d.event = notice;
    d.open = notice.Revision != 0;
    if (d.open) measureServerDialog(d, b);
  }
  // Taken before the input below can close the dialog, so the frame whose Enter or click closes it
  // still counts as held.
  const bool held = d.open;
  if (d.open) {
    const double w = double(in.Width), h = double(in.Height);
    const double s = std::min(w / 742, h / 557);
    // The 742x557 stage is scaled by the smaller ratio, centred across and set against the bottom
    // edge. In a 1484x1200 window s is 2, so a pointer at y 686 lies at (686 - 86) / 2 = 300.
    const double x = (double(in.X) - (w - 742 * s) / 2) / s, y = (double(in.Y) - (h - 557 * s)) / s;
    d.hover = s > 0 && panels::NoticeOK(x, y, d.lines.size());
  }
  // The frame a notice opens in is not its own: its wheel and keys were
  // meant for what was under it.
  if (current && d.open) {
    d.first -= in.Wheel;
    // The upper bound comes first because it is negative for a short notice: with 32 lines shown,
    // 3 lines give -29, which the next step lifts to 0, while 40 lines stop at 8.
    d.first = std::min<int64_t>(d.first, int64_t(d.lines.size()) - int64_t(panels::noticeLines));
    d.first = std::max<int64_t>(d.first, 0);
    if (in.Pressed.Has(13) || (in.Clicked && d.hover)) d.open = false;
  }
  return held;
}

void drawServerDialog(hud::ServerDialog& d, panels::Panel& art, view::Batch& b, const window::Input& in) {
  if (!d.open) return;
  if (!d.measured) measureServerDialog(d, b);
  // The lines may just have been wrapped anew, and subspan needs an offset within them.
  const size_t first = std::min(size_t(d.first), d.lines.size());
  art.DrawNotice(b, d.event.Title, std::span(d.lines).subspan(first), d.hover, in);
}
