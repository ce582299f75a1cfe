// The two calls of the Windows LinkDir that set the junction, replaceable
// by tests: a system without junctions can still show the handle opened on
// the new folder and the reparse data sent to it.
#pragma once

#include <windows.h>

namespace fslink {

struct JunctionCalls {
  decltype(&CreateFileW) createFile = &CreateFileW;
  decltype(&DeviceIoControl) deviceIoControl = &DeviceIoControl;
};

// The calls LinkDir makes; the system's unless a test put others in.
JunctionCalls& junctionCalls();

}  // namespace fslink
