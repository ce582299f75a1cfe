// The general options: the record saved under "general" in the display
// preferences, the lines of the general page, and the page's input (scroll,
// check boxes, the bar-size slider and its two buttons).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "native/window/input.h"

namespace menus {

struct GeneralOptions {
  bool ShowPath = false;
  bool Transparency = false;
  bool MapInfos = false;
  bool AutoHideSmileys = false;
  bool HideFollowers = false;
  bool HideSpriteInfos = false;
  bool SpriteMove = false;
  bool HideBuff = false;
  bool AdvancedLineOfSight = false;
  bool NoReminders = false;
  bool SkipCraftConfirmation = false;
  bool HideTips = false;
  bool MovableBar = false;
  bool HideSpellBar = false;
  // Slots of the movable bar; 0 in a fresh record, shown as 5.
  int64_t BarSize = 0;
  bool SkipDropConfirmation = false;
  bool HideFutureSpells = false;
  bool Timestamp = false;
  bool DiceDamage = false;
  bool DisableShortcuts = false;
  bool DisableFilter = false;
  bool DisableTalkingItems = false;
  bool AutoEndTurn = false;

  friend bool operator==(const GeneralOptions&, const GeneralOptions&) = default;

  // The bar size the page shows: 1 to 9.
  int64_t barSize() const;
  // The movable bar's slot count: BarSize when 1 to 10, else 10.
  int64_t barSlots() const;
  // What "Défaut" leaves: everything off and a bar of 5.
  static GeneralOptions Defaults();
};

// Whether (x, y) lies in [x0, x1) x [y0, y1), as every hit area of the
// pages is written.
inline bool within(double x, double y, double x0, double x1, double y0, double y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// One line of the general page; a heading has no flag.
struct OptionLine {
  double y = 0;
  // The French text, shown when the message catalogue lacks key (or for a
  // line without key).
  std::string_view text;
  bool* flag = nullptr;
  // The box is ticked while the flag is false.
  bool inverse = false;
  double x = 0;
  double w = 0;
  const char* key = nullptr;
};

// The two values the page shows that are not general options.
struct GeneralExtras {
  bool* grid = nullptr;
  bool* previewHidden = nullptr;
};

inline constexpr int generalLineCount = 30;
// The page's largest scroll offset, its visible amount and its track.
inline constexpr int generalMaxScroll = 411;
inline constexpr double generalVisible = 205;
inline constexpr double generalTrack = 269;
// The scroll thumb's length on the track.
double generalThumb();

// The 30 lines with the live flags; the page looks their labels up by key
// in the message catalogue.
std::array<OptionLine, generalLineCount> generalLines(GeneralOptions& g, GeneralExtras extras);

// The scroll state of the general page (not saved).
struct GeneralPage {
  int generalScroll = 0;
  bool generalDragging = false;
};

// What a frame of the page's input did beyond its own state.
enum class GeneralEffect {
  none,
  // A flag changed: the copies of the options are to be refreshed.
  applied,
  openBindings,
  clearCache,
};

// The general page's input at stage point (x, y); login greys the key
// bindings button.
GeneralEffect generalInput(GeneralPage& page, GeneralOptions& g, GeneralExtras extras, double x, double y,
                           const window::Input& in, bool login);

}  // namespace menus
