/*
 * Checks typeInto on frames built in two ways: by hand, with typed text, Enter, Backspace and
 * paste in a fixed order, and through the Frame helper, where letters and keys mix freely. Results
 * are compared as code points, so an accented letter counts as one.
 */
#include "native/menus/bug_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/utf8.h"
#include "native/ui/keys.h"
#include "native/window/input_test_support.h"

namespace menus {
namespace {

using window::testing::Key;

std::vector<char32_t> runes(std::u32string_view s) { return {s.begin(), s.end()}; }

// The limit case shows what is refused: abc takes d and e to reach 5, then f, the line feed and
// the whole paste are dropped. Backspace still works on a full text, so abcde with a refused f
// becomes abcd.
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
    // The typed text as it stands (a paste can hold any character), then
    // Enter, then Backspace; the paste after them.
    window::Input in;
    in.Text = c.typed;
    // The event covers the whole of Text by its byte length, not by its number of characters.
    in.Events.push_back({window::Event::Typed, 0, uint32_t(c.typed.size()), 0});
    // Enter comes first, so with both set the line feed is added and then removed again, leaving
    // x.
    for (auto [on, key] : {std::pair{c.enter, ui::key::Enter}, std::pair{c.backspace, ui::key::Backspace}}) {
      if (!on) continue;
      in.Pressed.Add(key);
      in.Events.push_back({window::Event::Key, 0, 0, key});
    }
    // The lambda holds its own copy of the text.
    if (!c.paste.empty()) in.Paste = [p = c.paste] { return p; };
    EXPECT_EQ(typeInto(runes(c.before), c.limit, in), runes(c.want)) << c.name;
  }
  window::Input big;
  // No event is pushed for this text, so the check also relies on Walk handing over text that has
  // none.
  big.Text = std::string(1500, 'a');
  EXPECT_EQ(typeInto({}, bugReportLimit, big).size(), 1000u);
}

// The keys of a frame act where they came among the letters.
TEST(TypeInto, KeysActInTheOrderTheyCame) {
  using window::testing::Frame;
  // The position of a key decides the result: ab, Backspace, c gives ac, where handling keys after
  // all letters would give ab.
  struct Case {
    const char* name;
    window::Input in;
    std::u32string want;
  };
  const std::vector<Case> cases = {
      {"letters then enter", Frame({"u", "s", "e", "r", Key(ui::key::Enter)}), U"user\n"},
      {"enter between lines", Frame({"one", Key(ui::key::Enter), "two"}), U"one\ntwo"},
      {"backspace between letters", Frame({"ab", Key(ui::key::Backspace), "c"}), U"ac"},
      {"two backspaces", Frame({"abc", Key(ui::key::Backspace), Key(ui::key::Backspace)}), U"a"},
  };
  for (const Case& c : cases) EXPECT_EQ(typeInto({}, bugReportLimit, c.in), runes(c.want)) << c.name;
}

}  // namespace
}  // namespace menus
