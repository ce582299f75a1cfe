// The screen options: the record saved under "screen" in the display
// preferences with the values read through it, and the screen page's state.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/view/batch.h"

namespace menus {

struct ScreenOptions {
  bool HidePoints = false;
  bool HideChatEffects = false;
  bool HideTurn = false;
  bool HideAura = false;
  bool HideTips = false;
  // Creature-mode threshold in players; read through threshold().
  int64_t Creatures = 0;
  // Window size; read through style().
  int64_t Style = 0;
  // Texture quality name; read through quality().
  std::string Quality;
  // One-time tutorial tips already shown: 1 placement, 2 equipment.
  uint8_t TipsSeen = 0;
  bool TranslucentScenery = false;
  // Character resolution; read through zoom().
  int64_t ActorZoom = 0;

  friend bool operator==(const ScreenOptions&, const ScreenOptions&) = default;

  // Index in "low", "medium", "" (high), "best"; 2 for any other name.
  int quality() const;
  // 0 (1200 x 900), 1 (800 x 600) or 2 (1024 x 768); 0 for other values.
  int style() const;
  // Index of ActorZoom in 1, 2, 4, 8, 0 when not one of them; and its value.
  int zoomIndex() const;
  int zoom() const;
  // Creatures when 1 to 101, else 50.
  int64_t threshold() const;
  // The creature slider's lit position 0 to 9.
  int creatureMarker() const;
};

struct ScreenOptionsUI {
  // The tutorial tip shown and the end of its display.
  std::string tip;
  base::Time tipUntil;
  // The open list: 0 none, 1 window size, 2 quality, 3 character resolution.
  int64_t combo = 0;
  // The creature slider is being dragged.
  bool dragging = false;
  // Creature mode is in force (written by the world code).
  bool creatures = false;
  // The window style last applied; the window starts at 1200 x 900.
  int64_t appliedStyle = 0;
  // The actor zoom last published; 0 before the first frame.
  int64_t appliedZoom = 0;
  // The fighter whose turn banner shows, the combat's fighter last seen,
  // and the end of the banner.
  int64_t turn = 0;
  int64_t liveTurn = 0;
  base::Time until;
  // The quality the renderer last refused and the error's text: logged
  // once, and again only when either changes.
  int refusedQuality = -1;
  std::string refusedText;
  // The translucent-scenery label and the key it names, made again only
  // when that binding changes.
  std::string sceneryText;
  int64_t sceneryKey = -1;

  // Closes the open list and ends a slider drag.
  void clear() {
    combo = 0;
    dragging = false;
  }
};

// What the screen options are applied to: the spell-effects layer, the
// renderer (absent before it exists), the process-wide actor zoom and the
// window (absent without one).
class ScreenTargets {
 public:
  virtual ~ScreenTargets() = default;
  virtual void HidePoints(bool hide) = 0;
  virtual bool HasRenderer() const = 0;
  virtual base::Result<> SetQuality(int quality) = 0;
  // One atomic store of the actor zoom, with the atlas rebuilt.
  virtual void PublishZoom(int zoom) = 0;
  virtual bool HasWindow() const = 0;
  virtual base::Result<> Resize(int64_t width, int64_t height) = 0;
};

// The client size of each window style.
inline constexpr int64_t styleWidth[3] = {1200, 800, 1024};
inline constexpr int64_t styleHeight[3] = {900, 600, 768};

// What the screen hints read of the frame.
struct HintFacts {
  bool menuOpen = false;
  bool online = false;
  bool combatActive = false;
  // Placement is over.
  bool combatStarted = false;
  // The combat's current fighter; 0 none.
  int64_t current = 0;
  // The open character panel is the inventory.
  bool inventory = false;
};

// What the screen hints draw this frame: the turn-start banner of a
// fighter with the time since it began, or a tip.
struct HintDraw {
  int64_t bannerFighter = 0;
  base::Duration bannerElapsed{};
  std::string tip;
};

inline constexpr const char* tipPlacement = "Cliquez sur une case de votre couleur pour vous placer.";
inline constexpr const char* tipEquipment = "Double-cliquez sur un équipement pour le porter.";

// Arms the turn-start banner on every change of fighter (even while it
// cannot show) and picks the one-time tip of the situation, recorded in
// TipsSeen and shown for 5 s.
HintDraw ScreenHints(ScreenOptions& s, ScreenOptionsUI& ui, const HintFacts& f, base::Time now);
// Draws a tip in its box at the top right of the stage placed at (x, y, z).
void DrawTip(view::Batch& b, const std::string& tip, double x, double y, double z);
// The particles of an aura of level at screen point (X, Y) under the
// camera scale k; nothing for level 0, hidden auras, in a fight or in
// creature mode.
void DrawAura(view::Batch& b, const ScreenOptions& s, bool creatures, bool combat, int64_t level, double X, double Y,
              double k, base::Time now);

// Applies the options, once a loop; a failed resize takes Style back to the
// style in force.
void ApplyScreenOptions(ScreenOptions& s, ScreenOptionsUI& ui, ScreenTargets& t);

}  // namespace menus
