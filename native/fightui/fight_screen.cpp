#include "native/fightui/fight_screen.h"

#include "native/board/availability.h"
#include "native/ui/keys.h"

namespace fightui {

ui::Outcome Screen::Frame(ui::Frame& f, Requests&) {
  ui::Outcome out;
  if (Selected < 0 || !f.State.combat().Started) return out;
  std::string refusal = board::Availability(Selected, f.State).Reason;
  if (refusal.empty()) return out;
  Selected = -1;
  const window::Input in = f.Input(this);
  if (in.Clicked || ShortcutSlot(in) >= 0) out.Status = std::move(refusal);
  return out;
}

void Screen::DrawFighter(view::Batch&, const catalog::Catalog&, int64_t, const ui::Stage&, const online::State&) {}

void Screen::DrawPreview(view::Batch&, const catalog::Catalog&, const online::PreviewHits&, double, double, double,
                         const window::Input&, const online::Combat&) {}

std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog&, const online::Fighter& f) {
  return {f.Name, f.Level};
}

int ShortcutSlot(const window::Input& in) {
  if (in.Keys.Has(ui::key::Shift) || in.Keys.Has(ui::key::Alt) || in.Pressed.Has(ui::key::Enter) ||
      in.Pressed.Has(ui::key::Escape) || in.Right || in.Clicked) {
    return -1;
  }
  const bool ctrl = in.Keys.Has(ui::key::Control);
  if (!ctrl && in.Pressed.Has(ui::key::Quote)) return 0;
  for (int k = 1; k <= 7; ++k) {
    if (in.Pressed.Has('0' + k)) return ctrl ? 7 + k : k;
  }
  return -1;
}

}  // namespace fightui
