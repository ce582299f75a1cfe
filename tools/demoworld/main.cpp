// demoworld <folder>
//
// Writes the demo world into folder: the client's working folder with the
// default options' layout, so that `native` started there with no option
// runs offline on the village square.
#include <fmt/format.h>

#include <exception>
#include <filesystem>

#include "testkit/runtime_writer.h"
#include "tools/demoworld/demo_world.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: demoworld <folder>\n");
    return 2;
  }
  try {
    testkit::WriteRuntime(argv[1], demoworld::World());
  } catch (const std::exception& e) {
    fmt::print(stderr, "demoworld: {}\n", e.what());
    return 1;
  }
  return 0;
}
