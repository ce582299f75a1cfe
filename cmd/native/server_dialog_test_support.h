// The notices and the stage-sized input the server dialog's tests share.
#pragma once

#include <cstdint>
#include <string>

#include "native/online/state.h"
#include "native/window/input.h"

namespace nativetest {

// A notice of revision with lines "ligne 1" .. "ligne N".
inline online::NoticeDialog notice(uint64_t revision, int lines, bool onClose = false) {
  online::NoticeDialog d;
  d.Revision = revision;
  d.OnClose = onClose;
  d.Title = "Annonce";
  for (int i = 1; i <= lines; ++i) d.Body.Text += (i > 1 ? "\n" : "") + std::string("ligne ") + std::to_string(i);
  return d;
}

// A client area of the stage's own size: stage and window pixels agree.
inline window::Input stageInput() {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  return in;
}

}  // namespace nativetest
