#include "cmd/native/fight_screen.h"

namespace {

constexpr int64_t keyEnter = 13;
constexpr int64_t keyEscape = 27;
constexpr int64_t keyQuote = 222;

}  // namespace

void fightUI::Draw(view::Batch&, const catalog::Catalog&, online::Session*, const stage&, const window::Input&,
                   const online::State&) {}

void fightUI::DrawFighter(view::Batch&, const catalog::Catalog&, int64_t, const stage&, const online::State&) {}

void fightUI::DrawPreview(view::Batch&, const catalog::Catalog&, const previewHits&, double, double, double,
                          const window::Input&, const online::Combat&) {}

std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog&, const online::Fighter& f) {
  return {f.Name, f.Level};
}

int ShortcutSlot(const window::Input& in) {
  if (in.Keys.Has(window::KeyShift) || in.Keys.Has(window::KeyAlt) || in.Pressed.Has(keyEnter) ||
      in.Pressed.Has(keyEscape) || in.Right || in.Clicked) {
    return -1;
  }
  const bool ctrl = in.Keys.Has(window::KeyControl);
  if (!ctrl && in.Pressed.Has(keyQuote)) return 0;
  for (int k = 1; k <= 7; ++k) {
    if (in.Pressed.Has('0' + k)) return ctrl ? 7 + k : k;
  }
  return -1;
}
