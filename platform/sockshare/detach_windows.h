// The seam of the completion-port detach on Windows: the system call that
// Take and Connect make (NtSetInformationFile), which a test may replace to
// see what is sent, where the system it runs on cannot show the effect.
#pragma once

#include <windows.h>

namespace sockshare {

using setInformationFile = LONG(NTAPI*)(HANDLE handle, void* status, void* info, ULONG length, int infoClass);
// Puts call in place of the system's (nullptr: the system's again) and
// gives back the one it replaces.
setInformationFile SetDetachCallForTests(setInformationFile call);

}  // namespace sockshare
