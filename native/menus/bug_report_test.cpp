#include "native/menus/bug_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/utf8.h"
#include "native/ui/keys.h"

namespace menus {
namespace {

std::vector<char32_t> runes(std::u32string_view s) { return {s.begin(), s.end()}; }

TEST(TypeInto, OneFramesTyping) {
  struct Case {
    const char* name;
    std::u32string before;
    std::string typed;
    std::string paste;
    bool enter;
    bool backspace;
    size_t limit;
    std::u32string want;
  };
  const std::vector<Case> cases = {
      {"plain", U"", "Bonjour é", "", false, false, 1000, U"Bonjour é"},
      {"CRLF is one line feed", U"", "a\r\nb", "", false, false, 1000, U"a\nb"},
      {"a lone CR is dropped", U"", "a\rb", "", false, false, 1000, U"ab"},
      {"tab as a blank", U"", "a\tb", "", false, false, 1000, U"a b"},
      {"controls left out", U"", "a\x01\x7f\xc2\x85z", "", false, false, 1000, U"az"},
      {"malformed UTF-8", U"", "a\xff\xc3", "", false, false, 1000, U"a\uFFFD\uFFFD"},
      {"paste", U"x", "", "l1\r\nl2\t.", false, false, 1000, U"xl1\nl2 ."},
      {"Enter", U"x", "y", "", true, false, 1000, U"xy\n"},
      {"Enter and Backspace in one frame", U"x", "", "", true, true, 1000, U"x"},
      {"Backspace on an empty text", U"", "", "", false, true, 1000, U""},
      {"Backspace takes one code point", U"aé", "", "", false, true, 1000, U"a"},
      {"the limit", U"abc", "def", "ghi", true, false, 5, U"abcde"},
      {"Backspace at the limit", U"abcde", "f", "", false, true, 5, U"abcd"},
  };
  for (const Case& c : cases) {
    window::Input in;
    in.Text = c.typed;
    if (!c.paste.empty()) in.Paste = [p = c.paste] { return p; };
    if (c.enter) in.Pressed.Add(ui::key::Enter);
    if (c.backspace) in.Pressed.Add(ui::key::Backspace);
    EXPECT_EQ(typeInto(runes(c.before), c.limit, in), runes(c.want)) << c.name;
  }
  window::Input big;
  big.Text = std::string(1500, 'a');
  EXPECT_EQ(typeInto({}, bugReportLimit, big).size(), 1000u);
}

}  // namespace
}  // namespace menus
