// The banner: its fixed art, and one frame of its drawing in painting
// order (band, picture, raised chat header, mute marks, turn timer, heart,
// tips, draft line, map information, destination strip, status line).
#include <algorithm>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "native/hud/hud.h"
#include "native/hud/layout.h"
#include "native/hudart/hudart.h"
#include "native/icons/icons.h"
#include "native/portrait/portrait.h"
#include "native/online/catalogue.h"
#include "native/ui/palette.h"
#include "native/ui/popups.h"

namespace hud {
namespace {

using ui::palette::hud::band;
using ui::palette::hud::parchment;
using ui::palette::hud::stripBack;
using ui::palette::hud::white;
// Loads the banner's pictures into a batch and paints a frame from them. PrepareStatic fails when
// fixed art is absent, while PrepareDynamic lets a missing face or icon become a null tile. Frame
// works in banner units, which PixelOf turns into window pixels from the stage given by
// placement(). Some steps depend on earlier ones: circle.shown is settled before the tips read it,
// and the map block decides where the destination strip goes. Texts that rarely change are kept in
// drawn between frames.
constexpr view::Colour timer = ui::palette::hud::brightOrange;
constexpr view::Colour stripText = ui::palette::hud::paleGold;
// The draft line is cut to this width (at text scale 1), the prompt's.
constexpr double draftWidth = 553.6;

// A number of the heart: centred on banner x cx, its nominal box of height
// d at banner top, shrunk to at most 40 units wide.
void heartNumber(view::Batch& b, const Banner& s, const std::string& text, view::Colour c, double cx, double top,
                 double d) {
  // The width is measured at size 64 and scaled down. An advance of 200 would be 56.25 units wide
  // at height 18, so h becomes 12.8 for a width of 40; adding (18 - 12.8) / 2 = 2.6 to the top
  // keeps the smaller number centred in its box.
  const double h = NumeralHeight(s.numerals.Width(text, 64), d);
  const view::Point at = PixelOf(s.placement(), cx, top + (d - h) / 2);
  s.numerals.Centered(b, text, c.R, c.G, c.B, c.A, at.X, at.Y, s.z * h);
}

// The map's name, with its subarea, and its coordinates; none for a map
// whose name carries no " [x,y]".
std::vector<std::string> mapLines(const catalog::Catalog& cat, int64_t map) {
  auto it = cat.Maps.find(map);
  if (it == cat.Maps.end()) return {};
  const std::string_view full = it->second;
  // "Vallée [3,-2]" is cut before the space: the name is "Vallée", and the place, taken two
  // characters on and without its closing bracket, is "3,-2".
  const size_t cut = full.find(" [");
  if (cut == std::string_view::npos) return {};
  std::string name(full.substr(0, cut));
  // Subareas are looked up by map id; an empty one, or one containing "//", is left out of the
  // name.
  if (auto sub = cat.Subareas.find(map);
      sub != cat.Subareas.end() && !sub->second.empty() && sub->second.find("//") == std::string::npos) {
    name += " (" + sub->second + ")";
  }
  std::string_view place = full.substr(cut + 2);
  if (place.ends_with("]")) place.remove_suffix(1);
  // Without a comma the whole text becomes the first coordinate and the second stays empty. The
  // test for npos matters, since npos + 1 wraps to 0 and would repeat the text.
  const size_t comma = place.find(',');
  const std::string_view cx = place.substr(0, comma);
  const std::string_view cy = comma == std::string_view::npos ? std::string_view{} : place.substr(comma + 1);
  return {name, online::Text("COORDINATES", "Coordonnées") + " : " + std::string(cx) + ", " + std::string(cy)};
}

}  // namespace

base::Result<> Banner::PrepareStatic(view::Batch& b, const std::filesystem::path& art) {
  struct named {
    const char* name;
    view::TileRef* tile;
  } const pictures[] = {{"Banner2x", &banner},
                        {"BannerFront", &front},
                        {"HeartEmpty", &emptyHeart},
                        {"HeartPercent", &percentHeart},
                        {"ChatHeader", &chatHeader}};
  // Stops at the first picture that cannot be opened; tiles set before it keep their new values.
  for (const named& p : pictures) {
    auto img = hudart::Open(art, p.name);
    if (!img) return base::FailWrap("banner artwork (rerun the extraction)", img.error());
    *p.tile = b.Add(std::move(*img), 0, 0);
  }
  if (auto r = numerals.Prepare(b, art); !r) return base::FailWrap("banner numerals (rerun the extraction)", r.error());
  return {};
}

void Banner::PrepareDynamic(view::Batch& b, const std::filesystem::path& art, int64_t gfx,
                            const std::array<int64_t, 3>& colors, const online::State& s) {
  // Cleared first, so a failed load leaves no face rather than the tile of an earlier call. A gfx
  // below 1 loads portrait 10.
  face = nullptr;
  if (auto img =
          portrait::LoadColored(art, gfx < 1 ? 10 : gfx, int32_t(colors[0]), int32_t(colors[1]), int32_t(colors[2]))) {
    face = b.Add(std::move(*img), 0, 0);
  }
  spells.clear();
  // A failed load still stores the id, with a null tile, so users of spells must test the tile and
  // not just the key.
  auto icon = [&](int64_t id) {
    auto img = icons::Load(art, id);
    spells[id] = img ? b.Add(std::move(*img), 0, 0) : nullptr;
  };
  // Icon 0 is loaded whatever spells the player has.
  icon(0);
  for (const online::Spell& sp : s.Spells) icon(sp.ID);
  items.clear();
  // Collects template ids from the ground and the inventory; no picture is loaded here. Ground
  // entries hold the template itself, inventory entries a whole item.
  for (const auto& [cell, item] : s.GroundItems) items.insert(item);
  for (const online::Item& item : s.Items) items.insert(item.Template);
}

// 395 and 0.15 are the corner at which Frame draws the heart, so the two places must change
// together. The null test comes before Hit reads the tile.
bool Banner::HeartHit(const view::Batch& b, double u, double o, int64_t maxHP) const {
  return maxHP > 0 && emptyHeart && b.Hit(emptyHeart, u - 395, o - 0.15, 0.5, 0.5);
}

void Banner::DraftLineInto(const view::Batch& b, int64_t unixMillis, std::string& line) const {
  line.assign(draft);
  // The caret shows for the first 540 ms of a second: 1100 gives 100 and shows it, 1540 gives 540
  // and hides it. Adding 1000 keeps the remainder positive for times before the epoch.
  if (typing && ((unixMillis % 1000) + 1000) % 1000 < 540) line += "|";
  size_t from = 0;
  // Drops whole characters from the front, so the end being typed stays visible and UTF-8 is not
  // split. The minimum step of 1 guarantees that the loop ends.
  while (from < line.size() && b.Width(std::string_view(line).substr(from)) > draftWidth) {
    from += std::max<size_t>(1, base::DecodeRune(line, from).size);
  }
  line.erase(0, from);
}

ui::Outcome Banner::Frame(ui::Frame& f, Requests&, const BannerView& v) {
  view::Batch& b = f.Batch;
  const ui::Stage at = placement();
  const double width = double(f.In.Width);
  const double extra = chat.extra();
  const Units p = UnitsOf(at, double(f.In.X), double(f.In.Y));
  const bool hovering = f.Pointer(this);
  auto pixel = [&](double u, double o) { return PixelOf(at, u, o); };
  auto tip = [&](std::vector<std::string> lines, view::Point where) {
    ui::tooltip(b, z, width, lines, where.X, where.Y);
  };

  // 1-4. Band, banner, the raised chat's header and back, mute marks.
  b.Rect(band, {0, y + 5 * z, width, 125 * z});
  // Painted over the band, which spans the window from 5 units lower; both end 130 units below y.
  b.Picture(banner, x, y, 742 * z, 130 * z);
  // The header fills 28 units from -350 and the back goes on from -322 for 430, down to 108 inside
  // the banner.
  if (chat.expanded) {
    b.Picture(chatHeader, x, y - 350 * z, 354 * z, 28 * z);
    b.Rect(parchment, {x, y - 322 * z, 354 * z, 430 * z});
  }
  for (size_t i = 0; i < muted.size(); ++i) {
    if (!muted[i]) continue;
    // Subtracting extra lifts the marks along with the raised chat header.
    const view::Point m = pixel(239 + 14 * double(i), 16 - extra);
    b.Rect(MuteColours[i], {m.X, m.Y, 10 * z, 10 * z});
  }

  // 5-6. The turn timer, and its countdown in place of the circle.
  const hudart::ChronoState turn = chrono.Update(f.State.combat().Deadline, f.Now);
  std::string countdown;
  if (turn.running && v.fighting) {
    const view::Point c = pixel(417.6, 70.6);
    hudart::Sector(b, timer.R, timer.G, timer.B, timer.A, c.X, c.Y, 55.5 * z, turn.fraction);
    // The front goes over the sector; in the other order the sector would cover it.
    b.Picture(front, x, y, 742 * z, 130 * z);
    // Above 5 seconds the text stays empty, which keeps the circle on screen.
    if (turn.seconds <= 5) countdown = std::to_string(turn.seconds);
  }
  // Cleared before the choice, so during the countdown the tip code below finds no circle to
  // describe.
  circle.shown.clear();
  const ClockTime local = localClock(f.Now);
  if (!countdown.empty()) {
    // At scale 2.5 half the text's width is 1.25 times its measure: a measure of 10 starts at
    // 403.5 and ends at 428.5, centred on 416.
    const view::Point c = pixel(416 - 1.25 * b.BoldWidth(countdown), 39.8);
    b.Bold(countdown, white, c, 2.5 * z);
  } else {
    circle.shown = circle.draw(b, v.circle, at, face, f.State, f.Now, local);
  }

  // 7. The heart and its numbers.
  const int64_t maxHP = f.State.MaxHP;
  const int64_t hp = f.State.healthAt(f.Now);
  if (maxHP > 0) {
    const view::Point h = pixel(395, 0.15);
    // The empty heart covers the lost share from the top: 70 of 140 gives 0.5, the upper 20 of 40
    // units.
    b.PictureTop(emptyHeart, h.X, h.Y, 44 * z, 40 * z, HeartLost(hp, maxHP));
    std::array<HeartNumber, 2> numbers;
    const int n = HeartNumbers(hp, maxHP, heartMode, numbers);
    for (int k = 0; k < n; ++k) {
      const HeartNumber& num = numbers[size_t(k)];
      heartNumber(b, *this, num.text, num.tint, num.cx, num.top, num.d);
    }
    if (heartMode == 2) b.Picture(percentHeart, h.X, h.Y, 44 * z, 40 * z);
  }

  // 8. The quick bar.
  const std::string_view quickText = v.quickBar ? v.quickBar(p.U, p.O) : std::string_view();

  // 10-12. The pointer's text: a tab's label, else the quick bar's; the
  // heart's tip first.
  std::string pointerText;
  if (tab >= 0 && tab < int(Tabs.size())) {
    pointerText = Tabs[size_t(tab)].label;
  } else {
    pointerText = quickText;
  }
  if (hovering && HeartHit(b, p.U, p.O, maxHP)) {
    tip({base::Sprintf("%d / %d PV", hp, maxHP)}, pixel(417, 0));
  } else if (hovering && !circle.shown.empty() && !circle.menu && circle.hit(v.circle, p.U, p.O, f.State)) {
    std::vector<std::string> lines = circle.tip(v.circle, p.U, p.O, f.State, local);
    // For the artwork the first line follows the pointer and replaces a tab or quick bar text;
    // otherwise the lines form a tip at a fixed place.
    if (circle.shown == "artwork") {
      if (!lines.empty()) pointerText = std::move(lines.front());
    } else {
      tip(std::move(lines), pixel(417, 34));
    }
  }
  if (!pointerText.empty()) tip({pointerText}, {double(f.In.X), double(f.In.Y) - 8});

  // 13. The chat log.
  const std::string statusText = v.online ? "Bienvenue, " + f.State.Name + " !" : "Hors ligne";
  const Measure regular = [&b](std::string_view t) { return b.Width(t); };
  const Measure bold = [&b](std::string_view t) { return b.BoldWidth(t); };
  chat.layout(f.State.chat(), muted, v.chat, statusText, v.message, f.Cat, regular, bold, v.hidden);
  // When another element has the pointer, a position far outside keeps the log from reacting to
  // it.
  chat.draw(b, x, y, z, hovering ? p.U : -1e9, hovering ? p.O : -1e9, f.State.Name);
  chat.prompt.drawMenu(b, x, y, z, draft, typing);

  // 14. The draft line.
  DraftLineInto(b, f.Now.UnixMilli(), drawn.draft);
  // The cut at 553.6 is measured at scale 1, so at 0.625 the line takes at most 346 units.
  if (!drawn.draft.empty()) b.Label(drawn.draft, {0, 0, 0}, pixel(23, 113.725), 0.625 * z);

  // 15. The map's name and coordinates at the stage's top left.
  const double stageTop = y - 427 * z;
  double stripTop = 0;
  if (v.mapInfos) {
    // Comparing the number of names as well rebuilds the lines when map names arrive after the map
    // was entered.
    if (drawn.map != f.State.Map || drawn.names != f.Cat.Maps.size()) {
      drawn.map = f.State.Map;
      drawn.names = f.Cat.Maps.size();
      drawn.lines = mapLines(f.Cat, f.State.Map);
    }
    const std::vector<std::string>& lines = drawn.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
      const double row = 20 * double(i);
      // The black copy, one unit right and down, is drawn first to serve as the white text's
      // shadow.
      b.Label(lines[i], {0, 0, 0}, {x + 13 * z, stageTop + (row + 12.3675) * z}, 0.6875 * z);
      b.Label(lines[i], white, {x + 12 * z, stageTop + (row + 11.3675) * z}, 0.6875 * z);
    }
    if (!lines.empty()) stripTop = stageTop + 52 * z;
  }

  // 16. The destination of the autopilot, in window pixels.
  if (f.State.Compass.Active && !v.ghost) {
    // The test for an empty text covers the first use, when the stored x and y could already equal
    // the destination.
    if (drawn.destination.empty() || drawn.x != f.State.Compass.X || drawn.y != f.State.Compass.Y) {
      drawn.x = f.State.Compass.X;
      drawn.y = f.State.Compass.Y;
      drawn.destination = base::Sprintf("Destination [%d,%d] · Clique sur la carte pour arrêter", drawn.x, drawn.y);
    }
    const std::string& text = drawn.destination;
    // The 28 extra pixels are 12 before the text and 16 after it; none of these sizes follow z.
    b.Rect(stripBack, {0, stripTop, b.Width(text) + 28, 29});
    b.Label(text, stripText, {12, stripTop + 1}, 1);
  }

  // 17. The own buffs, outside fights.
  if (!v.fighting && !v.hideBuff) {
    if (auto own = f.State.combat().Fighters.find(f.State.Self);
        own != f.State.combat().Fighters.end() && !own->second.Buffs.empty()) {
      const view::Point at17 = pixel(370, -16);
      buffs.Draw(b, own->second.Buffs, at17.X, at17.Y, z);
    }
  }
  return {};
}

}  // namespace hud
