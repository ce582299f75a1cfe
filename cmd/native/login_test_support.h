// Tests only: the login server's side of a sign-in as user "user" with the
// password "pw" ("OHPP" under the greeting's key "ab"), for the sign-in
// step and login flow tests.
#pragma once

#include <string>

#include "native/online/selection_test_support.h"
#include "testkit/script_server.h"

namespace logintest {

// Signed in with servers 1 and 2 online and the character counts given,
// then the rest of the script.
inline testkit::Script signedIn(testkit::Script after, const std::string& counts = "0|2,1") {
  using namespace testkit;
  return online::join({Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Send("AH1;1;0;1|2;1;0;1"),
                       ExpectPacket("Ax"), Send("AxK" + counts)},
                      after);
}

// The account refused with the code ("AlEf", "AlEc").
inline testkit::Script refused(const std::string& code) {
  using namespace testkit;
  return {Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Send(code)};
}

}  // namespace logintest
