// The colours the screens draw with, in one place, by art family: the
// panel windows, the NPC windows and their kit, the fight windows, the
// start screens. Each family keeps the exact values its
// art was drawn with; a name that means different shades in different
// families is qualified by its family, and a name that had several values
// within one family carries its use in its name.
#pragma once

#include "native/view/batch.h"

namespace ui::palette {

// The colours every family shares.
inline constexpr view::Colour white{255, 255, 255, 255};
inline constexpr view::Colour black{0, 0, 0, 255};
// The brown ink of the parchment windows' texts.
inline constexpr view::Colour umber{81, 74, 60, 255};
// The parchment behind the windows' contents.
inline constexpr view::Colour parchment{213, 207, 170, 255};
inline constexpr view::Colour orange{255, 97, 0, 255};
inline constexpr view::Colour gold{255, 153, 17, 255};
inline constexpr view::Colour khaki{180, 172, 141, 255};
inline constexpr view::Colour taupe{147, 134, 108, 255};
inline constexpr view::Colour lightKhaki{201, 191, 157, 255};
inline constexpr view::Colour green{0, 102, 0, 255};
inline constexpr view::Colour darkRed{119, 0, 0, 255};
inline constexpr view::Colour scrollTrack{190, 185, 152, 255};
inline constexpr view::Colour brightOrange{255, 102, 0, 255};
inline constexpr view::Colour halfBlack{0, 0, 0, 128};
// The black of tooltips, about 70 % opaque.
inline constexpr view::Colour tipBlack{0, 0, 0, 179};

// The panel windows (inventory, spell book, jobs, sheets).
namespace panel {
using palette::brightOrange;
using palette::darkRed;
using palette::gold;
using palette::green;
using palette::halfBlack;
using palette::khaki;
using palette::orange;
using palette::taupe;
using palette::white;
inline constexpr view::Colour paleKhaki = parchment;
inline constexpr view::Colour dustyBrown{147, 133, 104, 255};
inline constexpr view::Colour greyBrown{138, 130, 102, 255};
inline constexpr view::Colour sandBeige = lightKhaki;
inline constexpr view::Colour trackBeige = scrollTrack;
inline constexpr view::Colour shadow{51, 51, 51, 51};
inline constexpr view::Colour ink = umber;
inline constexpr view::Colour darkInk{51, 40, 27, 255};
inline constexpr view::Colour pale{232, 225, 199, 255};
inline constexpr view::Colour sand{219, 210, 182, 255};
inline constexpr view::Colour cream{255, 249, 221, 255};
inline constexpr view::Colour olive{112, 125, 39, 255};
inline constexpr view::Colour lime{194, 210, 70, 255};
inline constexpr view::Colour amber{244, 193, 65, 255};
inline constexpr view::Colour brick{173, 59, 32, 255};
}  // namespace panel

// The NPC windows and the widget kit they share with the menus; their
// umber is the dark one of the big numbers.
namespace kit {
using palette::black;
using palette::darkRed;
using palette::gold;
using palette::green;
using palette::khaki;
using palette::lightKhaki;
using palette::orange;
using palette::taupe;
using palette::white;
inline constexpr view::Colour brown = palette::umber;
inline constexpr view::Colour beige = parchment;
inline constexpr view::Colour cream{255, 255, 206, 255};
inline constexpr view::Colour paleKhaki{230, 230, 186, 255};
inline constexpr view::Colour amber{255, 153, 0, 255};
inline constexpr view::Colour sage{190, 186, 152, 255};
inline constexpr view::Colour taupeLine = taupe;
inline constexpr view::Colour tan{189, 159, 120, 255};
inline constexpr view::Colour caramel{179, 142, 100, 255};
inline constexpr view::Colour olive{173, 165, 126, 255};
inline constexpr view::Colour umber{35, 23, 12, 255};
inline constexpr view::Colour shadow{0, 0, 0, 178};
}  // namespace kit

// The fight windows.
namespace fight {
using palette::black;
using palette::halfBlack;
using palette::tipBlack;
using palette::white;
inline constexpr view::Colour green{96, 160, 24, 255};
inline constexpr view::Colour red{200, 30, 20, 255};
inline constexpr view::Colour cream{238, 233, 208, 255};
inline constexpr view::Colour darkBrown{50, 43, 32, 255};
inline constexpr view::Colour brown{81, 72, 57, 255};
inline constexpr view::Colour orange{245, 107, 0, 255};
inline constexpr view::Colour lime{193, 210, 65, 255};
inline constexpr view::Colour brick{187, 39, 23, 255};
inline constexpr view::Colour steelBlue{43, 97, 195, 255};
inline constexpr view::Colour hpRed{216, 1, 1, 255};
inline constexpr view::Colour bannerInk = umber;
inline constexpr view::Colour apBlue{0, 0, 255, 255};
inline constexpr view::Colour mpGreen = palette::green;
inline constexpr view::Colour pureRed{255, 0, 0, 255};
inline constexpr view::Colour shade = halfBlack;
inline constexpr view::Colour sand{218, 211, 182, 255};
}  // namespace fight

// The start screens (login, servers, characters, creation).
namespace start {
using palette::white;
inline constexpr view::Colour cream{249, 245, 226, 255};
inline constexpr view::Colour darkBrown{59, 51, 39, 255};
inline constexpr view::Colour gold{251, 185, 26, 255};
inline constexpr view::Colour background{41, 38, 31, 255};
inline constexpr view::Colour buttonHover{41, 35, 3, 44};
inline constexpr view::Colour veil{0, 0, 0, 135};
// The veils behind the colour picker, the breed sheet and the deletion
// question: three shades of the black that dims the page.
inline constexpr view::Colour pickerVeil{0, 0, 0, 125};
inline constexpr view::Colour breedVeil{0, 0, 0, 116};
inline constexpr view::Colour deletionVeil{0, 0, 0, 130};
// The news list.
inline constexpr view::Colour scrollMarks{121, 111, 90, 255};
inline constexpr view::Colour hoverRow{236, 235, 230, 255};
inline constexpr view::Colour rowText = umber;
// The server states.
inline constexpr view::Colour online = palette::green;
inline constexpr view::Colour offline{255, 0, 0, 255};
}  // namespace start

}  // namespace ui::palette
