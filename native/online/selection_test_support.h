// Tests only: the game server's side of the character selection and of
// entering the world, for the selection and sign-in tests.
#pragma once

#include <string>

#include "testkit/script_server.h"

namespace online {

// The greeting, the ticket "tick" and the roster answer.
inline testkit::Script greeting(const std::string& roster) {
  return {testkit::Send("HG"), testkit::ExpectPacket("ATtick"), testkit::Send("ATK"), testkit::ExpectPacket("AL"),
          testkit::Send("ALK" + roster)};
}

// Entering the world as character id, named name, who carries item 26
// (template 43) and appears on cell 320 of map 7411.
inline testkit::Script entering(const std::string& id, const std::string& name) {
  return {
      testkit::ExpectPacket("AS" + id),
      testkit::Send("ASK|" + id + "|" + name + "|12|3|1|30|a|b|c|1a~2b~1~~"),
      testkit::ExpectPacket("GC1"),
      testkit::Send("GDM|7411|0706131721|k3y"),
      testkit::ExpectPacket("GI"),
      testkit::Send("GM|+320;1;0;" + id + ";" + name + ";3;30^100;1;12"),
      testkit::Send("GDK"),
      testkit::ExpectPacket("cL"),
  };
}

inline testkit::Script join(testkit::Script a, const testkit::Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace online
