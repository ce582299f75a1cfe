// The colours the screens draw with, in one place, by art family: the
// panel windows, the NPC windows and their kit, the fight windows, the
// start screens, the HUD with its popups, the menus, the contacts window
// and the world map with its travel window. Each family keeps the exact
// values its
// art was drawn with; a name that means different shades in different
// families is qualified by its family, and a name that had several values
// within one family carries its use in its name.
#pragma once

#include <array>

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
// The pale panel behind the item viewer's tabs and the scroll track.
inline constexpr view::Colour lightPanel{218, 214, 184, 255};
// The hovered row of the NPC menu and a changed payment row.
inline constexpr view::Colour hotRow = brightOrange;
// The other side's ducats row while it blinks.
inline constexpr view::Colour blinkShade{46, 28, 0, 128};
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

// The HUD: the banner, quick bar, chat, party column, overhead labels, top
// controls, map reveal, emote popup and the HUD's popups.
namespace hud {
using palette::black;
using palette::brightOrange;
using palette::khaki;
using palette::parchment;
using palette::scrollTrack;
using palette::tipBlack;
using palette::umber;
using palette::white;
inline constexpr view::Colour cream{243, 239, 213, 255};
// The banner's band behind the bar, the top strip and its text.
inline constexpr view::Colour band{34, 31, 24, 255};
inline constexpr view::Colour stripBack{28, 24, 16, 190};
inline constexpr view::Colour paleGold{255, 215, 112, 255};
// The quick bar: tab ink, greyed and blocked cells, the chosen mark, the
// wide bar's back, the shortcut icon's tint and the drop highlight.
inline constexpr view::Colour tabInk{51, 44, 32, 255};
inline constexpr view::Colour greyed{128, 128, 128, 255};
inline constexpr view::Colour blocked{128, 128, 179, 255};
inline constexpr view::Colour chosen{153, 255, 0, 255};
inline constexpr view::Colour barBack{81, 74, 60, 240};
inline constexpr view::Colour iconTint{255, 255, 255, 200};
inline constexpr view::Colour dropGlow{255, 215, 112, 118};
// The life figures of the heart.
inline constexpr view::Colour heartInk{0, 0, 51, 255};
inline constexpr view::Colour paleHeartInk{0, 0, 102, 255};
// The overhead labels.
inline constexpr view::Colour labelPaper{255, 255, 206, 255};
inline constexpr view::Colour labelInk{75, 75, 75, 255};
inline constexpr view::Colour paleYellow{255, 255, 153, 255};
// The top controls and the menus' feedback buttons: idle, under the
// pointer, held.
inline constexpr view::Colour buttonIdle{246, 145, 0, 255};
inline constexpr view::Colour buttonLit{255, 182, 0, 255};
inline constexpr view::Colour buttonPressed{204, 98, 0, 255};
// The party column: its frame ink (another umber than the banner's), its
// paper, the leader's gold and the link blue.
inline constexpr view::Colour partyUmber{81, 72, 57, 255};
inline constexpr view::Colour partyPaper{236, 231, 205, 255};
inline constexpr view::Colour partyGold{253, 207, 93, 255};
inline constexpr view::Colour link{0, 0, 255, 255};
// The map reveal's markers: fill and outline of fresh and spent ones.
inline constexpr view::Colour freshFill{58, 150, 52, 125};
inline constexpr view::Colour freshOutline{170, 255, 120, 230};
inline constexpr view::Colour spentFill{150, 42, 30, 125};
inline constexpr view::Colour spentOutline{255, 120, 90, 200};
// The emote popup: the hovered cell, the facing now shown, the arrows.
inline constexpr view::Colour emoteHighlight{242, 232, 193, 255};
inline constexpr view::Colour facingNow{214, 107, 0, 255};
inline constexpr view::Colour emoteArrow{81, 68, 45, 255};
// A disabled popup row's ink.
inline constexpr view::Colour disabledInk{138, 131, 110, 255};
// The mute mark colour of each chat channel, the colour of its rows.
inline constexpr std::array<view::Colour, 8> channels{{
    {0, 153, 0, 255},
    {0, 0, 0, 255},
    {0, 102, 255, 255},
    {102, 51, 153, 255},
    {255, 153, 0, 255},
    {115, 115, 115, 255},
    {102, 51, 0, 255},
    {0, 0, 204, 255},
}};
}  // namespace hud

// The menus' own pages: the audio panel and the screen page's tip.
namespace menu {
using palette::brightOrange;
using palette::parchment;
using palette::white;
using hud::cream;
inline constexpr view::Colour dark{72, 61, 44, 255};
inline constexpr view::Colour ink{44, 38, 28, 255};
inline constexpr view::Colour track{150, 140, 110, 255};
inline constexpr view::Colour tipBack{59, 50, 36, 232};
}  // namespace menu

// The contacts window.
namespace social {
inline constexpr view::Colour shadow{20, 13, 6, 104};
inline constexpr view::Colour frame = hud::partyUmber;
inline constexpr view::Colour ink{50, 41, 28, 255};
inline constexpr view::Colour body = hud::partyPaper;
inline constexpr view::Colour light{255, 252, 238, 255};
inline constexpr view::Colour sand{213, 207, 174, 255};
inline constexpr view::Colour green = panel::lime;
inline constexpr view::Colour red{172, 56, 30, 255};
}  // namespace social

// The world map and its travel window.
namespace map {
using palette::brightOrange;
using palette::khaki;
using palette::parchment;
using palette::umber;
using palette::white;
// The flags: the compass destination, the player's marks.
inline constexpr view::Colour destination{255, 255, 45, 255};
inline constexpr view::Colour mark{70, 255, 255, 255};
// The travel window: the band of its header, a destination too dear, and
// the rows lit, odd and even.
inline constexpr view::Colour band{148, 137, 110, 255};
inline constexpr view::Colour poor{163, 42, 34, 255};
inline constexpr view::Colour litRow{228, 204, 144, 255};
inline constexpr view::Colour oddRow{200, 192, 159, 255};
inline constexpr view::Colour evenRow = khaki;
}  // namespace map

}  // namespace ui::palette
