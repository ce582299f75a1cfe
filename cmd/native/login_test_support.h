// Tests only: the login server's side of a sign-in as user "user" with the
// password "pw" ("OHPP" under the greeting's key "ab"), for the sign-in
// step and login flow tests, and the game server's entry into the demo
// world for the runs of the client program.
#pragma once

#include <string>

#include "native/online/selection_test_support.h"
#include "testkit/map_writer.h"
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

// A sign-in started with -user: the first available server (2) chosen at
// once and the game server's ticket, then silence.
inline testkit::Script direct() {
  using namespace testkit;
  return {Send("HCab"),
          ExpectPacket("1.29.1"),
          ExpectPacket("user\n#1OHPP"),
          Send("AH1;0;0;1|2;1;0;1"),
          ExpectPacket("AX2"),
          Send("AYK127.0.0.1:5555;tick"),
          Silent()};
}

// The game server: the ticket, the roster of character 7 "Tarn", and the
// world entered on the demo square, cell 320; then the rest of the script.
inline testkit::Script inTheWorld(const testkit::Script& after = {testkit::Silent()}) {
  using namespace testkit;
  return online::join(
      online::join(online::greeting("0|1|7;Tarn;12"),
                   {ExpectPacket("AS7"), Send("ASK|7|Tarn|12|3|1|30|a|b|c|1a~2b~1~~"), ExpectPacket("GC1"),
                    Send("GDM|10340|0706131721|" + MapKeyText("demo world")), ExpectPacket("GI"),
                    Send("GM|+320;1;0;7;Tarn;3;30^100;1;12"), Send("GDK"), ExpectPacket("cL")}),
      after);
}

}  // namespace logintest
