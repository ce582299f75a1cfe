// The banner circle: the portrait, clock, compass or minimap in the round
// window of the banner, its tooltip, and the small menu that changes what
// it shows. The compass and the minimap belong to the world map, which the
// circle reaches through CircleArt.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/online/state.h"
#include "native/ui/stage.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

// The modes in menu order.
inline constexpr std::array<std::string_view, 4> CircleModes = {"artwork", "clock", "compass", "map"};

// The world map's pictures the circle shows, in banner placement (x, y, z).
class CircleArt {
 public:
  virtual ~CircleArt() = default;
  // The minimap around the character; false when it cannot be drawn.
  virtual bool DrawMiniMap(view::Batch& b, double x, double y, double z, const online::State& s, base::Time now) = 0;
  // The compass towards its target; false without a target.
  virtual bool DrawCompass(view::Batch& b, base::Time now, double x, double y, double z, const online::State& s) = 0;
  // The compass without a target; false without its pictures.
  virtual bool DrawIdleCompass(view::Batch& b, double x, double y, double z) = 0;
  virtual bool MiniMapHit(double u, double o, const online::State& s) const = 0;
  virtual std::string MiniMapTip(double u, double o, const online::State& s) const = 0;
  virtual std::vector<std::string> CompassTip(const online::State& s) const = 0;
};

// The menu rectangle in window pixels and its row height.
struct CircleBounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double row = 0;
};

// A local wall-clock time of day.
struct ClockTime {
  int hour = 0;
  int minute = 0;
};
// The local time zone's time of day at t.
ClockTime localClock(base::Time t);
// The angles in degrees, clockwise from the positive x axis, of the hour
// and minute hands.
std::array<double, 2> handAngles(ClockTime t);

struct CircleUI {
  // The chosen mode; empty stands for "artwork".
  std::string mode;
  // The mode drawn this frame; empty when none was.
  std::string shown;
  // The menu of the circle's modes is open at (menuX, menuY), window pixels.
  bool menu = false;
  double menuX = 0;
  double menuY = 0;
  // The dial, hour hand and minute hand; all empty when one failed to load.
  std::array<view::TileRef, 3> clock;

  std::string_view current() const { return mode.empty() ? std::string_view("artwork") : std::string_view(mode); }
  // Every mode but the clock without its art.
  bool available(std::string_view m) const { return m != "clock" || bool(clock[0]); }
  // Loads the clock's three pictures; any failure leaves all three empty.
  void prepareClock(view::Batch& b, const std::filesystem::path& art);

  // Draws the circle for the current mode at stage at and returns what it
  // drew: the minimap, the clock at local time t, the compass (always when
  // it has a target), else the portrait face.
  std::string draw(view::Batch& b, CircleArt* art, const ui::Stage& at, const view::TileRef& face,
                   const online::State& s, base::Time now, ClockTime t);
  // The banner point (u, o) is on what is shown.
  bool hit(const CircleArt* art, double u, double o, const online::State& s) const;
  // The tooltip of what is shown at local time t.
  std::vector<std::string> tip(const CircleArt* art, double u, double o, const online::State& s, ClockTime t) const;
  // The menu's rectangle, inside a window width wide and above the banner.
  CircleBounds bounds(const view::Batch& b, const ui::Stage& at, double width) const;
  // The menu's input while it is open; true when the mode changed.
  // rightBefore is the right button of the previous frame; npcOpen an NPC
  // dialog or exchange window.
  bool menuInput(const view::Batch& b, const ui::Stage& at, const window::Input& in, bool rightBefore, bool npcOpen);
  // The menu when open, the row under the pointer lit.
  void drawMenu(view::Batch& b, const ui::Stage& at, const window::Input& in) const;
};

// The menu text of a mode.
std::string circleModeText(std::string_view mode);

}  // namespace hud
