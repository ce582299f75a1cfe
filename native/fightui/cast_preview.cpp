/*
 * Leaves early unless a spell is selected on the own turn, then asks for the preview before
 * looking it up, so an answer may be drawn in the same call.
 */
#include "native/fightui/cast_preview.h"

namespace fightui {

ui::Outcome CastPreview::Frame(ui::Frame& f, online::FightRequests& r, UI& fight, int64_t hover) {
  const online::Combat& c = f.State.combat();
  if (fight.Selected < 0 || !c.Started || c.Spectator || c.Turn != f.State.Self || hover < 0) return {};
  ui::Outcome out;
  // A refusal returns here, skipping lookup and drawing.
  if (auto asked = r.RequestCastPreview(fight.Selected, hover); !asked) {
    out.Status = asked.error().Message();
    return out;
  }
  if (auto hits = r.PreviewFor(f.State, fight.Selected, hover)) {
    fight.DrawPreview(f.Batch, f.Cat, *hits, f.At.X, f.At.Y, f.Z(), f.Input(this), c);
  }
  return out;
}

}  // namespace fightui
