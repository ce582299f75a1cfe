// The Windows message box call, replaceable by tests: a box waits for a
// click, so a test checks the call that would show it instead.
#pragma once

#include <windows.h>

namespace dialog {

struct MessageCalls {
  decltype(&MessageBoxW) messageBox = &MessageBoxW;
};

// The calls ShowMessage makes; the system's unless a test put others in.
MessageCalls& messageCalls();

}  // namespace dialog
