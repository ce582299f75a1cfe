// The HUD shell: the banner of native/hud and the windows it carries, the
// emote popup of native/emote beside it, the top controls, the party
// column, the speech balloons' wraps and the reveal keys. The screens know
// nothing of each other, so the shell is where they meet; what a window
// needs of the screen around it comes through a small view it is handed
// (partyView for the party column), not through the program's record. A
// file that uses the banner or one part holds only that; the shell's steps
// are free functions over the parts they read (shell_steps.h).
#pragma once

#include "cmd/native/party_column.h"
#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/hud/overhead.h"
#include "native/hud/reveal.h"
#include "native/hud/top_controls.h"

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
};
