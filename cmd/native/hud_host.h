// What the HUD's screens need of the program around them: the frame record
// over this frame's input and the place a screen's outcome goes (the status
// line, a whisper, the character windows to open or close). The program's
// record implements it (game.cpp), so a screen's file reaches the rest
// through this header rather than through the program's record.
#pragma once

#include "native/ui/frame.h"

struct hudHost {
  // The frame record of the screens, over this frame's input.
  virtual ui::Frame screenFrame() = 0;
  // What a screen asked: the status line, a whisper, windows to open or close.
  virtual void apply(const ui::Outcome& out) = 0;

 protected:
  ~hudHost() = default;
};
