// The server notice dialog over the world: the notice of the snapshot
// opened, wrapped and scrolled in the banner's dialog record, and drawn
// with the character panel's notice art. It needs nothing of the program
// but those records and the batch it measures and draws with.
#pragma once

#include "native/hud/hud.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// The dialog's input for this frame's notice: a new notice replaces the
// record and is wrapped; true while the dialog held the frame.
bool serverDialogInput(hud::ServerDialog& d, const online::NoticeDialog& notice, const view::Batch& b,
                       const window::Input& in);
// The dialog over everything drawn so far, while it is open.
void drawServerDialog(hud::ServerDialog& d, panels::Panel& art, view::Batch& b, const window::Input& in);
// The notice is the one the dialog holds (a new revision or text is not).
bool sameNotice(const online::NoticeDialog& a, const online::NoticeDialog& b);
