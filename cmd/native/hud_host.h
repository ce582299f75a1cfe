// What the HUD's screens need of the program around them: the frame record
// over this frame's input, the place a screen's outcome goes (the status
// line, a whisper, the character windows to open or close) and the
// session's request sets (the null sets offline). An adapter over the
// program's records implements it (hud_adapters.h), so a screen's file
// reaches the rest through this header rather than through the program's
// record.
#pragma once

#include "native/hud/item_dialog.h"
#include "native/online/requests.h"
#include "native/ui/frame.h"

struct hudHost {
  // The frame record of the screens, over this frame's input.
  virtual ui::Frame screenFrame() = 0;
  // What a screen asked: the status line, a whisper, windows to open or close.
  virtual void apply(const ui::Outcome& out) = 0;
  // The session's request sets; offline the sets that send nothing.
  virtual online::AllRequests& requests() = 0;
  // A session is signed in.
  virtual bool online() const = 0;
  // What an item question is checked against.
  virtual hud::ItemContext itemContext() = 0;

 protected:
  ~hudHost() = default;
};
