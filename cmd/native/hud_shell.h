// The HUD shell: the banner of native/hud and the windows it carries, the
// emote popup of native/emote beside it, the top controls, the party
// column, the speech balloons' wraps and the reveal keys. The screens know
// nothing of each other, so the shell is where they meet; what a window
// needs of the screen around it comes through a small view it is handed
// (partyView for the party column), not through the program's record.
#pragma once

#include <string>
#include <vector>

#include "cmd/native/party_column.h"
#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/hud/overhead.h"
#include "native/hud/reveal.h"
#include "native/hud/top_controls.h"
#include "native/ui/capture.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// The banner is the shell's only base, so the shell and its banner are one
// layer of the input owner (the same address).
struct hudShell : hud::Banner {
  emote::Popup popup;
  // The chat options the log was last laid out with; a change lays it out
  // again.
  hud::ChatOptions chatShown;
  // The top controls' art.
  hud::TopControls top;
  partyColumn party;
  // Every actor's speech as wrapped, kept while it lasts.
  hud::Speeches speeches;
  // What the hold-to-reveal keys show.
  hud::MapReveal reveal;

  // The emote popup's frame: its learned emotes, facing and disabled state
  // from the frame's snapshot, the sit-down button's looks, and the
  // requests it sends; online: a session is signed in; autoHide: the
  // option that hides the smileys.
  ui::Outcome emotes(ui::Frame& f, emote::Requests& r, bool online, bool autoHide);
  // The character window's input while the banner is drawn, before the
  // frame's owner narrows it to what the window holds; o is the pointer's
  // height in banner units.
  window::Input panelInput(const ui::Capture& owner, double o) const;
  // The top controls with the tooltip of the one under the pointer; inGame:
  // a session is signed in; menuHolds: the menu holds the pointer.
  void drawTopControls(view::Batch& b, const ui::Capture& owner, bool inGame, bool menuHolds);
  // A dark box of centred lines above a point, at the interface scale,
  // kept inside a client width wide.
  void tooltip(view::Batch& b, double width, const std::vector<std::string>& lines, double px, double py) const;
};
