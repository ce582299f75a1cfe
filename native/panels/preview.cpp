// The dressed character beside the inventory: the frames the HUD binds at
// each atlas, the direction and animation frame, turning on a click, and
// the cross-fade from the old look to the new one.
#include <chrono>

#include "internal/base/strings.h"
#include "native/panels/inventory.h"

namespace panels {
namespace {

using namespace std::chrono_literals;

// The figure's hit box, in the items window's units.
bool overFigure(const canvas& c) { return c.hit(-182.05, 38.05, 120, 124); }

}  // namespace

// Gives the weights of the old and the new look, 0 to 255. For 500 ms the old one stays full; then
// each 50 ms takes three tenths from it and adds one tenth to the new one. At 600 ms, b is 2 and
// the result is {102, 51}; from 700 ms the old look is 0, from 1000 ms the new one is 255. An
// unset refresh starts the fade now.
std::pair<int64_t, int64_t> characterPreview::opacity(base::Time now) {
  if (refresh.IsZero()) refresh = now;
  const base::Duration e = now.Sub(refresh);
  int64_t b = e > 500ms ? int64_t((e - 500ms) / 50ms) : 0;
  b = std::min<int64_t>(b, 10);
  return {std::max<int64_t>(10 - 3 * b, 0) * 255 / 10, b * 255 / 10};
}

view::TileRef previewFrame(Panel& p, bool turn, base::Time now) {
  characterPreview& d = p.dressed;
  const auto& lists = p.InventoryFrames;
  auto listOf = [&]() -> const std::vector<view::TileRef>& { return lists[size_t(d.index)]; };
  // Must come before the first listOf(), which uses the index as a subscript; -1 becomes 6.
  d.index = ((d.index % 7) + 7) % 7;
  if (turn || d.start.IsZero() || listOf().empty()) {
    d.start = now;
    if (turn) d.index += 1;
    d.index %= 7;
    // Looks for the next direction that has frames. Seven steps lead back to the start, so with no
    // frames at all the loop ends and the result is null.
    for (int k = 0; k < 7 && listOf().empty(); ++k) d.index = (d.index + 1) % 7;
  }
  const std::vector<view::TileRef>& list = listOf();
  if (list.empty()) return nullptr;
  // A time before start counts as zero, since a negative run would give a subscript outside the
  // list.
  const base::Duration run = std::max(now.Sub(d.start), base::Duration(0));
  return list[size_t((run / 50ms) % int64_t(list.size()))];
}

void Panel::BindInventoryFrames(view::Batch& target, const view::Batch& source, bool lookChanged, base::Time now,
                                std::array<std::vector<view::TileRef>, 7> frames) {
  const bool visible = Kind == "items" && last == "items" && itemSetTop() > 0;
  if (visible && source.Atlas.Width() > 0) {
    if (lookChanged) {
      // During the first 500 ms the old look is still drawn in full, so a second change in that
      // time keeps it and just restarts the clock. The frame is taken from InventoryFrames here,
      // before they are replaced at the end.
      if (!dressed.previous || dressed.refresh.IsZero() || now.Sub(dressed.refresh) > 499'999'999ns) {
        dressed.previous = previewFrame(*this, false, now);
      }
      dressed.refresh = now;
    }
    // Repeated at each visible bind, not just on a change, so that the old frame moves along to
    // the new batch while it fades.
    if (dressed.previous) dressed.previous = target.CopyTile(source, *dressed.previous);
  } else {
    dressed.previous = nullptr;
  }
  InventoryFrames = std::move(frames);
}

void drawCharacterPreview(Panel& p, base::Time now, const canvas& c, const online::State& s) {
  if (p.itemSetTop() <= 0) return;
  c.batch->Picture(p.background("CharacterPreview"), -232, 0, 222, 197);
  std::string_view who = s.Name;
  if (who.empty()) {
    if (auto it = s.Actors.find(s.Self); it != s.Actors.end()) who = it->second.Name;
  }
  c.write(titleFont, base::ReplaceAll(p.statText("CHARACTER_PREVIEW", "Aperçu de %1"), "%1", who), -227, 5, 212);

  bool turn = false;
  if (!p.drag.Active()) {
    // A turn needs the press and the release both on the figure. The press is noted first, so a
    // click that begins and ends within one frame still turns it.
    if (c.clicked()) p.dressed.pressed = overFigure(c);
    if (!(c.input && c.input->Left)) {
      turn = p.dressed.pressed && overFigure(c);
      p.dressed.pressed = false;
    }
  }
  const view::TileRef tile = previewFrame(p, turn, now);
  const auto [old, fresh] = p.dressed.opacity(now);
  if (old == 0) p.dressed.previous = nullptr;
  auto draw = [&](const view::TileRef& t, int64_t a) {
    const uint8_t v = uint8_t(a);
    c.batch->Sprite(t, {v, v, v, v}, {-123.8, 139.3}, 2.5, 2.5);
  };
  if (p.dressed.previous) draw(p.dressed.previous, old);
  if (tile && fresh > 0) draw(tile, fresh);
}

}  // namespace panels
