// The demo world's banner art: the banner itself with its buttons, tabs,
// channel toggles, quick-bar cells and the full heart; the front drawn over
// the turn timer, the two heart overlays and the raised chat's header.
// Every control the banner places has its own drawn face, the chat log sits
// on light parchment so that the channels' dark colours read on it.
#pragma once

#include <array>
#include <filesystem>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace demoworld {

// 742 x 130, the banner's design size.
imaging::Image Banner();
imaging::Image BannerFront();
// 88 x 80, drawn at half size on the banner's heart.
imaging::Image HeartEmpty();
imaging::Image HeartPercent();
// 354 x 28.
imaging::Image ChatHeader();

// The widget kit's three-slice push button of the given face, 80 pixels
// high: left end, middle strip, right end.
std::array<imaging::Image, 3> KitSlices(imaging::RGBA face);

// 32 x 32: the quick bar's melee cell, a sword.
imaging::Image MeleeIcon();

// 20 x 14: the sit-down button held down.
imaging::Image SitPressed();

// The chat log's parchment and the colour the banner's wood is painted in.
inline constexpr imaging::RGBA Parchment{242, 238, 218, 255};
inline constexpr imaging::RGBA Wood{96, 74, 50, 255};

// Writes the pictures into hud/ of the artwork folder under root, in place
// of the test kit's plain ones, the held sit-down button into emote/, the
// melee icon into icons/ and the widget kit's push buttons into npc/skin/
// and options/. The character windows keep their drawn list form: their
// Flash layout art is not the demo's to make.
base::Result<> WriteHUDPictures(const std::filesystem::path& root);

}  // namespace demoworld
