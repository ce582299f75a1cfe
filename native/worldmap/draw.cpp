// One frame of the world map window: closing, centring, panning by drag,
// arrows and borders, flags, following, the autopilot's double click, the
// regions with the area under the pointer, the grid and highlights, and
// the explorer toolbar with its filter boxes and the window's tooltip. The
// window draws in stage units and maps its vertices to the window last.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "native/ui/palette.h"
#include "native/ui/text.h"
#include "native/view/atlas.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

constexpr int64_t keyEscape = 27, keyShift = 16, keyCtrl = 17;
constexpr int64_t keyLeft = 37, keyUp = 38, keyRight = 39, keyDown = 40;
constexpr view::Colour ink = ui::palette::map::umber;
constexpr double textScale = 0.6875;

struct button {
  double x;
  const char* label;
};
// The index is also the explorer mode and the column in explorer.controls: 0 pans, 1 zooms in, 2
// zooms out, 3 places flags. Button 4 acts once and never becomes the mode.
constexpr button buttons[5] = {{11, "Déplacement de la carte"},
                               {39, "Augmentation du niveau de zoom"},
                               {67, "Diminution du niveau de zoom"},
                               {95, "Placement d'un point de repère"},
                               {124, "Centrer la carte sur ma position"}};

bool onButton(const button& b, double px, double py) { return px >= b.x && px < b.x + 20 && py >= 12 && py < 32; }
bool onClose(double px, double py) { return px >= 718 && px < 730 && py >= 24 && py < 36; }

// a mod m, made non-negative.
double wrap(double a, double m) {
  const double r = std::fmod(a, m);
  return r < 0 ? r + m : r;
}

}  // namespace

// Draws a tinted picture cut to the map view, x 18 to 724 and y 50 to 410. Vertices outside are
// moved onto the border and their texture coordinates are shifted by the same share, so the
// picture is cut and not squeezed.
void Screen::cropTint(view::Batch& b, const view::TileRef& t, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x,
                      double y, double w, double h) {
  if (x + w <= 18 || x >= 724 || y + h <= 50 || y >= 410) return;
  const size_t from = b.Vertices.size();
  b.TintedPicture(t, r, g, bl, a, x, y, w, h);
  // Nothing was added, so there is no vertex at from to read.
  if (b.Vertices.size() == from) return;
  float* v = b.Vertices.data() + from;
  // Texture change per stage unit, taken between vertices 0 and 2 as opposite corners. It must be
  // read before the loop moves them. With u from 0 to 0.5 over a width of 100, a vertex moved from
  // 0 to 18 gains 0.09.
  const double du = (v[2 * view::VertexFloats + 2] - v[2]) / w, dv = (v[2 * view::VertexFloats + 3] - v[3]) / h;
  for (size_t i = from; i < b.Vertices.size(); i += view::VertexFloats) {
    float* p = b.Vertices.data() + i;
    const double vx = p[0], vy = p[1];
    const double kx = std::clamp(vx, 18.0, 724.0), ky = std::clamp(vy, 50.0, 410.0);
    p[0] = float(kx);
    p[1] = float(ky);
    p[2] = float(p[2] + du * (kx - vx));
    p[3] = float(p[3] + dv * (ky - vy));
  }
}

void Screen::Draw(view::Batch& b, const catalog::Catalog&, const window::Input& in, const online::State& state,
                  base::Time now, Requests& r) {
  const stageMap st = stageOf(in.Width, in.Height);
  // Written as a negation so that a NaN scale is refused too; the pointer position is divided by
  // it next.
  if (!Open || (!dungeonIndex.dungeon && regions.empty()) || !(st.s > 0)) return;
  const double px = (double(in.X) - st.left) / st.s, py = (double(in.Y) - st.top) / st.s;
  if (in.Pressed.Has(keyEscape) || (in.Clicked && onClose(px, py))) {
    close();
    return;
  }
  const location cur = placeOf(state.Map);
  if (zoom == 0) zoom = 0.5;
  const bool inside = crop(px, py);
  if (mapControls(inside, px, py, in)) {
    // Clearing lastID makes the focus count as changed below, which centres the map again. If
    // another world is shown, the frame ends here and the centring is left for a later Draw.
    travel.located = 0;
    lastID = 0;
    if (cur.world != world) return;
  }
  const int64_t focus = mapFocus(state);
  // The centre is set only when the focus changes, so panning is not undone on each frame.
  if (focus != lastID) {
    lastClick = {};
    dragging = false;
    lastID = focus;
    if (dungeonIndex.dungeon) {
      cx = double(dungeonIndex.dungeon->current.x);
      cy = double(dungeonIndex.dungeon->current.y);
    } else {
      const location at = placeOf(focus);
      cx = double(at.x);
      cy = double(at.y);
    }
  }
  // Taken after mapControls, so a zoom made in this frame already counts.
  double cellW = 40 * zoom, cellH = 23 * zoom;
  if (inside && explorer.mode == 0 && !explorer.sliding && (in.Left || in.Right)) {
    // The first frame of a drag only records the pointer; later ones move the centre by the
    // pointer's way in cells, so the map follows the hand at any zoom.
    if (dragging) {
      cx -= (px - prevX) / cellW;
      cy -= (py - prevY) / cellH;
    }
    dragging = true;
  } else {
    dragging = false;
  }
  prevX = px;
  prevY = py;
  if (in.Pressed.Has(keyLeft)) cx -= 1;
  if (in.Pressed.Has(keyRight)) cx += 1;
  if (in.Pressed.Has(keyUp)) cy -= 1;
  if (in.Pressed.Has(keyDown)) cy += 1;
  // A click on the border strip moves by one cell. The strip is split in thirds, so a corner moves
  // both ways: at (10, 60) both cx and cy go down by 1.
  if (in.Clicked && explorer.mode == 0 && !inside && px >= 0 && px < 742 && py >= 39 && py < 432) {
    if (px < 251) cx -= 1;
    if (px >= 491) cx += 1;
    if (py < 169) cy -= 1;
    if (py >= 291) cy += 1;
  }
  // Stage position of the corner of cell (0,0), chosen so that the middle of cell (cx, cy) lies at
  // (371, 230), the centre of the view. At zoom 0.5 and cx 3, ox is 371 - 3.5 * 20 = 301, and cell
  // 3 spans 361 to 381.
  const double ox = 371 - (cx + 0.5) * cellW, oy = 230 - (cy + 0.5) * cellH;
  // The inverse of ox and oy. floor rather than a cast keeps negative cells right: -0.2 belongs to
  // cell -1.
  const location p{world, int64_t(std::floor((px - 371) / cellW + cx + 0.5)),
                   int64_t(std::floor(cy + 0.5 + (py - 230) / cellH))};

  const bool markMode = in.Keys.Has(keyShift) || explorer.mode == 3;
  const bool ctrl = in.Keys.Has(keyCtrl);
  if (in.Clicked && markMode && inside && !in.Right) {
    if (dungeonIndex.dungeon) {
      // A dungeon has a single pin: a click on it removes it, a click elsewhere moves it.
      if (dungeonIndex.pin == p) {
        dungeonIndex.pin.reset();
      } else {
        dungeonIndex.pin = p;
        dungeonIndex.pinFloor = dungeonIndex.dungeon->current;
      }
    } else {
      toggleMark(p);
    }
    // A flag click must not count as the first half of a double click.
    lastClick = {};
  }
  if (ctrl && !markMode && inside && in.Clicked && !in.Right) {
    if (auto member = followChoice(p, px, py, ox, oy, cellW, cellH, state)) follow(*member, r);
    lastClick = {};
  }
  refreshParty(now, state, r);
  // autopilotClick updates the click memory, so its place in this chain matters: it runs even in a
  // fight or without a session, but not in a dungeon, in another mode or with Shift or Ctrl held.
  if (!dungeonIndex.dungeon && explorer.mode == 0 && !state.Portail.Open && !markMode && !ctrl &&
      autopilotClick(inside, p, now, px, py, in) && !state.combat().Active && r.online) {
    // A started trip closes the window with nothing drawn; a refused one leaves it open with the
    // error as its message.
    if (auto res = r.travel.Autopilot(p.x, p.y); res) {
      explorer.mode = 0;
      explorer.sliding = false;
      Open = false;
      dragging = false;
      return;
    } else {
      Message = res.error().Message();
    }
  }

  // Everything from this vertex on is in stage units until the loop at the end maps it to the
  // window, so a return between the two would leave it unmapped.
  const size_t from = b.Vertices.size();
  b.Picture(frame, 0, 0, 742, 432);
  b.Rect(184, 177, 143, 255, 16, 48, 710, 364);
  b.Rect(231, 220, 199, 255, 18, 50, 706, 360);
  std::string& name = nameText;
  std::string& tip = tipText;
  name.clear();
  if (dungeonIndex.dungeon) {
    name = dungeonIndex.dungeon->current.name;
    drawDungeon(b, p, px, py, ox, oy, cellW, cellH, state, tip, allyText);
  } else {
    for (const region& g : regions) {
      // A region picture covers 15 by 15 cells, so region x 2 starts at cell 30.
      cropTint(b, g.t, 255, 255, 255, 255, ox + 15 * double(g.x) * cellW, oy + 15 * double(g.y) * cellH, 15 * cellW,
               15 * cellH);
    }
    if (inside) {
      if (auto l = labels.find(p); l != labels.end()) name = l->second;
      if (auto id = explorer.areaIDs.find(p); id != explorer.areaIDs.end()) {
        if (auto a = explorer.areas.find(id->second); a != explorer.areas.end() && a->second.tile) {
          const areaClip& c = a->second;
          cropTint(b, c.tile, 51, 51, 31, 51, ox + c.x * zoom, oy + c.y * zoom, c.w * zoom, c.h * zoom);
        }
      }
    }
    if (grid) {
      // wrap gives the distance from the view's edge to the first grid line: with ox 301 and cells
      // 20 wide, 283 mod 20 is 3, so lines start at 21.
      for (double x = 18 + wrap(ox - 18, cellW); x < 724; x += cellW) b.Rect(184, 177, 143, 255, x, 50, 0.7, 360);
      for (double y = 50 + wrap(oy - 50, cellH); y < 410; y += cellH) b.Rect(184, 177, 143, 255, 18, y, 706, 0.7);
    }
    if (cur.world == world) {
      cropTint(b, mark, 128, 0, 0, 128, ox + double(cur.x) * cellW, oy + double(cur.y) * cellH, cellW, cellH);
    }
    if (focus != state.Map) {
      const location f = placeOf(focus);
      if (f.world == world) {
        cropTint(b, mark, 0, 0, 128, 128, ox + double(f.x) * cellW, oy + double(f.y) * cellH, cellW, cellH);
      }
    }
    setPrisms(state.Prisms);
    drawHints(b, px, py, ox, oy, cellW, cellH, tip);
    drawFlags(b, cur, px, py, ox, oy, cellW, cellH, state, flagText, allyText);
    if (!flagText.empty()) {
      tip += '\n';
      tip += flagText;
      const std::string_view kept = base::TrimSpace(tip);
      // Trimmed in place, the end first: kept points into tip, and cutting the front would shift
      // the text under it. The trim also removes the line break when only flagText has content.
      tip.erase(size_t(kept.data() + kept.size() - tip.data()));
      tip.erase(0, size_t(kept.data() - tip.data()));
    }
  }
  if (tip.empty() && inside) {
    appendNumber(tip, p.x);
    tip += ", ";
    appendNumber(tip, p.y);
  }
  toolbar(b, name, tip, px, py, in);
  for (size_t i = from; i < b.Vertices.size(); i += view::VertexFloats) {
    b.Vertices[i] = float(b.Vertices[i] * st.s + st.left);
    b.Vertices[i + 1] = float(b.Vertices[i + 1] * st.s + st.top);
  }
}

// True on the second click on the same cell within 400 ms. Moving more than 5 stage units from the
// first press, leaving the map, scrolling or the right button cancels the pending click on any
// frame. A completed pair is forgotten, so a third click starts a new one.
bool Screen::autopilotClick(bool inside, const location& p, base::Time now, double px, double py,
                            const window::Input& in) {
  if (!inside || in.Right || in.Wheel != 0 || std::hypot(px - pressX, py - pressY) > 5) lastClick = {};
  if (!in.Clicked || !inside || in.Right || in.Wheel != 0) return false;
  if (!lastClick.IsZero() && now.Sub(lastClick) < std::chrono::milliseconds(400) && p == lastPoint) {
    lastClick = {};
    return true;
  }
  pressX = px;
  pressY = py;
  lastPoint = p;
  lastClick = now;
  return false;
}

// Handles the toolbar buttons, the zoom slider and zooming on the map. Returns true only for the
// centring button, which Draw carries out.
bool Screen::mapControls(bool inside, double px, double py, const window::Input& in) {
  if (in.Clicked) {
    // Each click decides anew whether the slider is held; the bar is 8 steps of 6.484375 wide,
    // from 208 to 259.875.
    explorer.sliding = px >= 208 && px < 259.875 && py >= 14 && py < 29;
    for (int i = 0; i < 5; ++i) {
      if (!onButton(buttons[i], px, py)) continue;
      lastClick = {};
      if (i == 4) return true;
      explorer.mode = i;
      return false;
    }
  }
  if (explorer.sliding) {
    // Clicked is tested as well, so a press already released within the frame still sets the
    // level.
    if (in.Clicked || in.Left) {
      // The clamp lets the pointer leave the bar while dragging. At px 230 the level is 3, and
      // zoom becomes 0.1 + 0.9 * 3 / 7, about 0.486.
      const double level = std::clamp(std::trunc((px - 208) / 6.484375), 0.0, 7.0);
      zoom = 0.1 + 0.9 * level / 7;
      lastClick = {};
    }
    if (!in.Left) explorer.sliding = false;
    return false;
  }
  if (inside) {
    int64_t step = in.Wheel;
    // Shift and Ctrl clicks place flags and follow members, so they do not zoom.
    if (in.Clicked && !in.Keys.Has(keyShift) && !in.Keys.Has(keyCtrl)) {
      if (explorer.mode == 1) step = 1;
      if (explorer.mode == 2) step = -1;
    }
    if (step != 0) {
      // Only the sign of the wheel counts. The lower limit keeps the cell sizes above zero, which
      // Draw divides by.
      zoom = std::clamp(zoom + (step > 0 ? 0.05 : -0.05), 0.1, 1.0);
      lastClick = {};
    }
  }
  return false;
}

// The inverse of the slider formula. The tiny addition keeps a level from falling to the one below
// when rounding leaves, say, 2.9999999999 for 3.
int64_t Screen::sliderLevel() const { return int64_t(std::floor((zoom - 0.1) / 0.9 * 7 + 0.00000001)); }

void Screen::toolbar(view::Batch& b, const std::string& name, std::string& tip, double px, double py,
                     const window::Input& in) {
  for (int i = 0; i < 5; ++i) {
    const bool on = onButton(buttons[i], px, py);
    // A button's label replaces the tip of the map.
    if (on) tip = buttons[i].label;
    const size_t row = i == explorer.mode || (on && in.Left) ? 1 : 0;
    b.Picture(explorer.controls[row][size_t(i)], buttons[i].x, 12, 20, 20);
  }
  b.Picture(explorer.controls[in.Left && onClose(px, py) ? 1 : 0][5], 718, 24, 12, 12);
  b.Bold("Zoom", ink, {196 - b.BoldWidth("Zoom") * textScale, 15.3675}, textScale);
  if (dungeonIndex.dungeon) {
    b.Bold(name, ink, {271, 15.3675}, textScale);
  } else {
    b.Bold("Filtres", ink, {589, 7.3675}, textScale);
    if (!name.empty()) {
      b.Bold("Région", ink, {271, 15.3675}, textScale);
      // Long names shrink to fit 252 units: a width of 504 gives scale 0.5, while shorter names
      // keep textScale.
      b.Label(name, ink, {331, 15.3675}, std::min(textScale, 252 / std::max(b.Width(name), 1.0)));
    }
  }
  const int64_t level = sliderLevel();
  for (int i = 0; i < 8; ++i) {
    const double h = 7.5 + 0.9375 * i;
    const view::Colour c = i <= level ? ui::palette::map::brightOrange : ui::palette::map::khaki;
    b.Rect(c, {208 + 6.484375 * i, 29 - h, 4.5390625, h});
  }
  // In the zoom and flag modes border clicks do not pan, and the border strips are painted over.
  if (explorer.mode >= 1 && explorer.mode <= 3) {
    constexpr view::Colour cover = ui::palette::map::parchment;
    b.Rect(cover, {0, 39, 742, 9});
    b.Rect(cover, {0, 412, 742, 20});
    b.Rect(cover, {0, 48, 16, 364});
    b.Rect(cover, {726, 48, 16, 364});
  }
  if (dungeonIndex.dungeon) {
    mapTip(b, tip, px, py);
  } else {
    // filters draws the tooltip itself, because a box under the pointer may still replace the
    // text.
    filters(b, in.Clicked, tip, px, py);
  }
}

// Box 0 switches the grid, and the others their entry in hints.enabled. The click is handled
// before the box is drawn, so its new state shows in the same frame.
void Screen::filters(view::Batch& b, bool clicked, std::string& tip, double px, double py) {
  for (size_t i = 0; i < 7; ++i) {
    const double x = 591 + 17 * double(i);
    if (px >= x && px < x + 12 && py >= 26 && py < 38) {
      tip = hints.categories[i];
      if (clicked) {
        if (i == 0) {
          grid = !grid;
        } else {
          hints.enabled[i] = !hints.enabled[i];
        }
      }
    }
    const bool checked = i == 0 ? grid : hints.enabled[i];
    b.Picture(explorer.checks[checked ? 1 : 0][i], x, 26, 12, 12);
  }
  mapTip(b, tip, px, py);
}

void Screen::mapTip(view::Batch& b, const std::string& text, double px, double py) {
  if (text.empty()) return;
  // The lines are walked twice rather than listed, so that no frame with
  // a tooltip asks the heap.
  auto eachLine = [&](auto&& f) { return ui::EachParagraph(text, f); };
  double widest = 0;
  const size_t lines = eachLine([&](size_t, std::string_view l) { widest = std::max(widest, b.Width(l)); });
  // Shrinks the text so that its widest line takes at most 720 units: 1440 gives 0.5. The box is
  // then at most 734 wide, and left stays at 4 or more when pushed in from the right.
  const double t = std::min(0.85, 720 / std::max(widest, 1.0));
  const double w = 14 + widest * t, h = 25 + 21 * double(lines - 1);
  const double left = std::min(px + 10, 738 - w);
  double top = py + 16;
  // A box that would pass the lower edge goes above the pointer, but no higher than 33.
  if (top + h > 415) top = std::max(33.0, py - h - 5);
  b.Rect(44, 39, 26, 240, left, top, w, h);
  eachLine(
      [&](size_t j, std::string_view l) { b.Label(l, 255, 249, 226, 255, left + 7, top + 2 + 21 * double(j), t); });
}

void appendNumber(std::string& to, int64_t v) {
  // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  to.append(digits, end);
}

}  // namespace worldmap
