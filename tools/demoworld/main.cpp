// demoworld <folder>
//
// Writes the demo world into folder: the client's working folder with the
// default options' layout, so that `native` started there with no option
// runs offline on the village square.
#include <fmt/format.h>

#include "tools/demoworld/demo_world.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: demoworld <folder>\n");
    return 2;
  }
  if (auto done = demoworld::Write(argv[1]); !done) {
    fmt::print(stderr, "demoworld: {}\n", done.error().Message());
    return 1;
  }
  return 0;
}
