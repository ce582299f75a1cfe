/*
 * Runs ReservedName over one table of device names in several spellings and of near misses.
 */
#include "internal/base/names.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(ReservedName, Cases) {
  // "COM10" and "xNUL" hold a device name but are not one: the whole stem must match.
  const std::pair<std::string, bool> cases[] = {
      {"CON", true},       {"con", true},        {"NUL.txt", true},   {"aux .png", true},
      {"COM1", true},      {"lpt9.log", true},   {"COM\u00b2", true}, {"CONIN$", true},
      {"conout$.x", true}, {"nul:stream", true}, {"COM0", false},     {"COM10", false},
      {"CONSOLE", false},  {"icon.png", false},  {"", false},         {"xNUL", false},
  };
  for (const auto& [name, reserved] : cases) EXPECT_EQ(ReservedName(name), reserved) << name;
}

}  // namespace
}  // namespace base
