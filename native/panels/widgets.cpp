// The panel widgets that use the panel's art and state: the gauge, and the
// kit's scroll bar, tab, confirmation box and icon buttons dressed in the
// panel's art; the request error.
#include <algorithm>
#include <cmath>

#include "native/panels/canvas.h"
#include "native/ui/keys.h"

namespace panels {

// Zero or less draws nothing, while the smallest positive fraction still shows both end caps, 10
// units together. Callers need w of at least 10, or the middle bar's width turns negative.
void gauge(const Panel& p, const canvas& c, double x, double y, double w, double fraction) {
  if (fraction <= 0) return;
  // The caps take 5 each, so only w - 10 is scaled, and a fraction above 1 counts as full: w 110
  // at 0.5 gives a bar of 50.
  const double b = std::floor(std::min(fraction, 1.0) * (w - 10));
  c.batch->Picture(p.background("BarLeft"), x, y, 5, 10);
  c.rect(palette::brightOrange, x + 5, y + 1, b, 8);
  c.batch->Picture(p.background("BarRight"), x + 5 + b, y, 5, 10);
}

int64_t scroll(const canvas& c, const Panel& p, int64_t first, int64_t visible, int64_t total, double x, double y,
               double h) {
  // total - visible is the last start that still fills the view: 30 rows with 10 visible give 20.
  // It is passed on unclamped, so it is negative when total is below visible.
  return ui::kit::scroller(c.kit(),
                           {p.background("ScrollUp"), p.background("ScrollDown"), palette::trackBeige, palette::ink,
                            ui::kit::scrollLook::Plate},
                           first, total - visible, visible, 0, x, y, h);
}

bool tab(const Panel& p, const canvas& c, std::string_view up, std::string_view down, bool active,
         std::string_view label, double x, double y, double w, const fontStyle& activeFont, const fontStyle& idleFont) {
  return ui::kit::tab(c.kit(),
                      {{}, {}, p.background(up), p.background(down), kitFont(activeFont), kitFont(idleFont), true},
                      label, active, x, y, w, 20);
}

void send(Panel& p, const base::Result<>& result) {
  // Clearing first lets a success wipe the error of an earlier request.
  p.Message.clear();
  if (!result) p.Message = result.error().Message();
}

void confirm(Panel& p, const canvas& c, Requests& r, double w, double h) {
  const bool reset = p.pending.question == resetQuestion;
  const ui::kit::Answer a =
      ui::kit::confirmBox(c.kit(), p.pending.question, reset ? "Oui" : "Confirmer", reset ? "Non" : "Annuler", w, h);
  if (a.Done && a.Yes) {
    // The callback is moved out and pending emptied before it runs, so a new question it may set
    // is not wiped afterwards.
    auto accept = std::move(p.pending.accept);
    p.pending = {};
    send(p, accept(r));
  } else if (c.pressed(ui::key::Escape) || a.Done) {
    // Reached by Escape or a finished answer without Yes; the callback is dropped unrun. A Yes in
    // the same call as Escape wins, being tested first.
    p.pending = {};
  }
}

bool plus(const Panel& p, const canvas& c, double x, double y) {
  return ui::kit::markButton(c.kit(), p.background("PlusUp"), p.background("PlusDown"), ui::kit::MarkPlus, x, y, 12, 2);
}

bool actionIcon(const Panel& p, const canvas& c, bool reset, double x, double y) {
  return ui::kit::markButton(c.kit(), p.background(reset ? "ResetUp" : "MinusUp"),
                             p.background(reset ? "ResetDown" : "MinusDown"),
                             reset ? ui::kit::MarkReset : ui::kit::MarkMinus, x, y, reset ? 18 : 12, 0);
}

}  // namespace panels
