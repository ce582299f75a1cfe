/*
 * Decides once a frame whether a modal dialog holds the input. captureItemDialog rechecks the
 * pending item through itemAvailable and drops the dialog when that fails. JobLevelDialog::input
 * remembers the revisions it has shown, so that one revision does not open it twice for the same
 * character.
 */
#include "native/hud/item_dialog.h"

#include <algorithm>

#include "native/panels/panels.h"
#include "native/ui/stage.h"
#include "native/window/keys.h"

namespace hud {

bool itemAvailable(const ItemDialog& d, const ItemContext& c) {
  if (d.session == 0 || d.session != c.session || d.owner <= 0 || d.owner != c.self || !c.inventoryOpen ||
      d.item.ID <= 0 || d.item.Quantity <= 0 || c.fighting || c.portailOpen || c.npcActive || c.loadingMap ||
      !c.items) {
    return false;
  }
  return std::find(c.items->begin(), c.items->end(), d.item) != c.items->end();
}

ItemHold captureItemDialog(ItemDialog& d, const ItemContext& c, bool quantityOpen) {
  d.cancelled = false;
  if (d.item.ID <= 0) return ItemHold::none;
  if (!d.yes && !quantityOpen) {
    d = {};
    return ItemHold::none;
  }
  if (itemAvailable(d, c)) return ItemHold::held;
  // The reset comes before the flag, since assigning {} clears cancelled too; it also drops yes
  // without calling it.
  d = {};
  d.cancelled = true;
  return ItemHold::cancelled;
}

bool JobLevelDialog::input(const window::Input& in, const online::State& s) {
  if (s.Self != character) {
    *this = {};
    character = s.Self;
  }
  const uint64_t revision = s.sheet().LevelRevision;
  // A new character level may replace another on show but waits behind a job level: its revision
  // is not stored meanwhile, so it still counts as new once the job level closes.
  if (s.Self > 0 && (!open || playerLevel > 0) && revision != 0 && revision != levelRevision) {
    levelRevision = revision;
    playerLevel = s.sheet().Level;
    open = true;
  }
  const online::JobLevelUp& job = s.JobLevelUp;
  if (playerLevel == 0 && s.Self > 0 && job.Revision != 0 && job.Revision != event.Revision && job.ID > 0 &&
      job.Level > 0) {
    event = job;
    open = true;
  }
  // Read before the close below, so the Enter or click that closes the dialog still counts as
  // held.
  const bool held = open;
  if (open) {
    const ui::Stage at = ui::StageFor(in.Width, in.Height);
    hover = false;
    if (at.Z > 0) {
      const double x = (double(in.X) - at.X) / at.Z, y = (double(in.Y) - (at.Y - 427 * at.Z)) / at.Z;
      hover = playerLevel > 0 ? panels::PlayerLevelOK(x, y) : panels::JobLevelOK(x, y);
    }
    if (in.Pressed.Has(window::key::Enter) || (in.Clicked && hover)) {
      playerLevel = 0;
      open = false;
    }
  }
  return held;
}

}  // namespace hud
