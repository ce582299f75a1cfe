/*
 * Leaves the batch untouched in its three drawing methods, whose bodies are empty, while the two
 * free functions do work: one reads the name and level straight off the fighter record, the other
 * turns a frame's keys into a spell slot.
 */
#include "cmd/native/fight_screen.h"

void fightUI::Draw(view::Batch&, const catalog::Catalog&, online::Session*, const stage&, const window::Input&,
                   const online::State&) {}

void fightUI::DrawFighter(view::Batch&, const catalog::Catalog&, int64_t, const stage&, const online::State&) {}

void fightUI::DrawPreview(view::Batch&, const catalog::Catalog&, const previewHits&, double, double, double,
                          const window::Input&, const online::Combat&) {}

std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog&, const online::Fighter& f) {
  return {f.Name, f.Level};
}

int ShortcutSlot(const window::Input& in) {
  if (in.Keys.Has(window::key::Shift) || in.Keys.Has(window::key::Alt) || in.Pressed.Has(window::key::Enter) ||
      in.Pressed.Has(window::key::Escape) || in.Right || in.Clicked) {
    return -1;
  }
  const bool ctrl = in.Keys.Has(window::key::Control);
  if (!ctrl && in.Pressed.Has(window::key::Quote)) return 0;
  for (int k = 1; k <= 7; ++k) {
    // The lowest digit wins when two arrive in one frame; with Ctrl, 3 gives slot 7 + 3 = 10.
    if (in.Pressed.Has('0' + k)) return ctrl ? 7 + k : k;
  }
  return -1;
}
