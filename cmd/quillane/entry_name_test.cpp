/*
 * Runs validEntryName over one table of names, each with its expected verdict. Valid names stand
 * close to refused ones, so a rule that reaches too far fails as well: com10 and lpt0 pass where
 * COM1 and lpt9.log do not.
 */
#include "cmd/quillane/entry_name.h"

#include <gtest/gtest.h>

namespace quillane {
namespace {

TEST(EntryName, Rules) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"a", true},
      {"sql/donnees/01_zones.sql", true},
      {".hidden/a..b", true},
      {"console/CONFIG.txt", true},  // device names only as a whole element base
      {"com10/lpt0/comx/nulx.txt", true},
      {"é/ü.txt", true},
      {"", false},
      {"/", false},
      {"/etc/passwd", false},
      {"dir/", false},  // a folder entry
      {"a//b", false},
      {"./a", false},
      {"a/./b", false},
      {"..", false},
      {"../x", false},
      {"a/../b", false},
      {"a/..", false},
      {"a\\b", false},
      {"..\\x", false},
      {"c:x", false},
      {"C:/Windows/x", false},
      {"a/b:stream", false},
      {"CON", false},
      {"con", false},
      {"dir/nul.txt", false},
      {"Aux.tar.gz", false},
      {"COM1", false},
      {"x/lpt9.log", false},
      {"CON .txt", false},
      {"COM\u00b9", false},
      {"conin$", false},
      {"CONOUT$.x", false},
  };
  // EXPECT lets the remaining rows run after a failure; the quotes make the empty name visible in
  // its message.
  for (const auto& c : cases) EXPECT_EQ(validEntryName(c.name), c.valid) << '"' << c.name << '"';
}

}  // namespace
}  // namespace quillane
