// The banner's geometry: banner units of a window point, the nine tabs
// with the windows they open, the mute toggles with their channel colours
// and the size of a heart number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "native/ui/palette.h"
#include "native/ui/stage.h"
#include "native/view/batch.h"

namespace hud {

// Banner units: 0 to 742 across, 0 to 130 down the banner, negative above it.
struct Units {
  double U = 0;
  double O = 0;
};

Units UnitsOf(const ui::Stage& at, double px, double py);
// The window pixel of a point in banner units.
view::Point PixelOf(const ui::Stage& at, double u, double o);

struct Tab {
  // The character window the tab opens; empty for a tab without one.
  std::string_view kind;
  std::string_view label;
};

inline constexpr std::array<Tab, 9> Tabs{{
    {"stats", "Caractéristiques"},
    {"spells", "Sorts"},
    {"items", "Inventaire"},
    {"quests", "Quêtes"},
    {"map", "Carte"},
    {"", "Amis"},
    {"", "Guilde"},
    {"jobs", "Métiers"},
    {"", "Alignement"},
}};
inline constexpr int TabMap = 4;
inline constexpr int TabFriends = 5;

// The tab under a banner point; -1 for none.
int TabAt(double u, double o);

// The mute mark colour of each chat channel, the colour of its rows.
inline constexpr const std::array<view::Colour, 8>& MuteColours = ui::palette::hud::channels;

// The mute toggle under banner units u and the header row's d; -1 for none.
int MuteAt(double u, double d);

// The height at which a number whose advances add up to advance64 at size
// 64 is drawn for the nominal height d: d, shrunk so that the number is
// never wider than 40 units.
double NumeralHeight(double advance64, double d);

// One number on the heart: centred on banner x cx, its nominal box of
// height d from banner y top.
struct HeartNumber {
  std::string text;
  view::Colour tint;
  double cx = 0;
  double top = 0;
  double d = 0;
};

// The numbers the heart shows in a mode (0 hit points, 1 hit points over
// the maximum, 2 a percentage) into out; how many.
int HeartNumbers(int64_t hp, int64_t maxHP, int mode, std::array<HeartNumber, 2>& out);
// The part of the heart's empty picture shown from its top: the life lost.
double HeartLost(int64_t hp, int64_t maxHP);

}  // namespace hud
