// The HUD shell's steps, each a free function over the parts of the shell
// it reads (the banner, the emote popup, the top controls), so that a file
// that runs one holds those parts and not the whole shell: the emote
// popup's frame, the character window's input, the top controls and the
// tooltip at the interface scale.
#pragma once

#include <string>
#include <vector>

#include "native/ui/capture.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace emote {
struct Popup;
struct Requests;
}  // namespace emote
namespace hud {
struct Banner;
struct TopControls;
}  // namespace hud

// The emote popup's frame beside the banner: its learned emotes, facing and
// disabled state from the frame's snapshot, the sit-down button's looks,
// and the requests it sends; online: a session is signed in; autoHide: the
// option that hides the smileys.
ui::Outcome emoteFrame(emote::Popup& popup, const hud::Banner& banner, ui::Frame& f, emote::Requests& r, bool online,
                       bool autoHide);
// The character window's input while the banner is drawn, before the
// frame's owner narrows it to what the window holds; o is the pointer's
// height in banner units.
window::Input panelInput(const hud::Banner& banner, const ui::Capture& owner, double o);
// The top controls with the tooltip of the one under the pointer; inGame:
// a session is signed in; menuHolds: the menu holds the pointer.
void drawTopControls(const hud::TopControls& top, view::Batch& b, const ui::Capture& owner, bool inGame,
                     bool menuHolds);
// A dark box of centred lines above a point, at the banner's interface
// scale, kept inside a client width wide.
void bannerTooltip(const hud::Banner& banner, view::Batch& b, double width, const std::vector<std::string>& lines,
                   double px, double py);
