/*
 * Drives windowProc with hand-made message lists and checks the record that a frame callback would
 * see. The frame helper plays one pass of the loop, and calling it again with the same state shows
 * what survives from one frame to the next. Table rows each start from a fresh state, so they
 * cannot affect one another. For the order of input, Walked turns a record into strings: plain
 * text for typing, a code in angle brackets for a key, "*" for a click and "^" for a paste.
 */
#include "native/window/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/window/input_test_support.h"

namespace window {
namespace {

using testing::Walked;

struct msg {
  uint32_t code;
  // The default lets a message without an argument be written as its code alone, as in
  // {WM_LBUTTONDOWN}.
  uint64_t wParam = 0;
};

msg down(int64_t key) { return {WM_KEYDOWN, uint64_t(key)}; }
msg up(int64_t key) { return {WM_KEYUP, uint64_t(key)}; }
// Going through uint16_t keeps a negative delta from spreading its sign over the upper bits: -200
// becomes 0xFF38 and wParam 0xFF380000.
msg wheel(int16_t delta) { return {WM_MOUSEWHEEL, uint64_t(uint16_t(delta)) << 16}; }

// One pass of the loop: the messages, then the record the callback sees,
// then the clearing after it.
Input frame(state& s, const std::vector<msg>& msgs) {
  for (const msg& m : msgs) windowProc(s, m.code, m.wParam);
  beginFrame(s);
  // Copied before endFrame, which clears Pressed, Paste, Clicked and Wheel in the state.
  Input seen = s.input;
  endFrame(s);
  return seen;
}

KeySet keys(std::initializer_list<int64_t> codes) {
  KeySet k;
  for (int64_t c : codes) k.Add(c);
  return k;
}

TEST(StateTest, AutoRepeatIsPressedOnlyOnce) {
  const int64_t A = 'A', B = 'B';
  state s;
  Input f = frame(s, {down(A), down(A), down(A)});
  EXPECT_EQ(f.Pressed, keys({A}));
  EXPECT_EQ(f.Keys, keys({A}));
  // The repeat comes in a later frame, yet A is still in Keys, so it does not count as a new
  // press.
  f = frame(s, {down(A)});
  EXPECT_TRUE(f.Pressed.Empty());
  EXPECT_EQ(f.Keys, keys({A}));
  // B goes down and up within one frame: it is missing from Keys but still shows in Pressed, so a
  // quick tap is not lost.
  f = frame(s, {up(A), down(B), up(B)});
  EXPECT_EQ(f.Pressed, keys({B}));
  EXPECT_TRUE(f.Keys.Empty());
  // After a release the key counts as new again.
  f = frame(s, {down(A)});
  EXPECT_EQ(f.Pressed, keys({A}));
}

TEST(StateTest, SystemKeyMessagesCountAsKeys) {
  state s;
  Input f = frame(s, {{WM_SYSKEYDOWN, key::Alt}, {WM_SYSKEYDOWN, 'X'}});
  EXPECT_EQ(f.Pressed, keys({key::Alt, 'X'}));
  f = frame(s, {{WM_SYSKEYUP, 'X'}});
  EXPECT_EQ(f.Keys, keys({key::Alt}));
}

TEST(StateTest, CtrlVSetsPasteForOneFrame) {
  struct Case {
    const char* name;
    std::vector<msg> first;
    std::vector<msg> second;
    bool pasteFirst;
    bool pasteSecond;
  };
  // Paste needs Control down, Alt up and a fresh press of V. In "v again next frame" Control is
  // still held from the first list, so releasing and pressing V is enough.
  const std::vector<Case> cases = {
      {"ctrl then v", {down(key::Control), down(key::V)}, {}, true, false},
      {"twice in a frame", {down(key::Control), down(key::V), up(key::V), down(key::V)}, {}, true, false},
      {"v held after paste", {down(key::Control), down(key::V)}, {down(key::V), down(key::V)}, true, false},
      {"v again next frame", {down(key::Control), down(key::V)}, {up(key::V), down(key::V)}, true, true},
      {"ctrl alt v", {down(key::Control), down(key::Alt), down(key::V)}, {}, false, false},
      {"altgr v",
       {{WM_SYSKEYDOWN, key::Control}, {WM_SYSKEYDOWN, key::Alt}, {WM_SYSKEYDOWN, key::V}},
       {},
       false,
       false},
      {"v before ctrl", {down(key::V), down(key::Control)}, {}, false, false},
      {"ctrl released first", {down(key::Control), up(key::Control), down(key::V)}, {}, false, false},
  };
  for (const Case& c : cases) {
    state s;
    // Both lists run on the same state, so keys held at the end of the first are still down in the
    // second.
    EXPECT_EQ(bool(frame(s, c.first).Paste), c.pasteFirst) << c.name;
    EXPECT_EQ(bool(frame(s, c.second).Paste), c.pasteSecond) << c.name;
  }
}

TEST(StateTest, WheelKeepsSignedRemainder) {
  state s;
  // 40 + 40 = 80 stays below a notch of 120; the next 40 completes it and leaves 0.
  EXPECT_EQ(frame(s, {wheel(40), wheel(40)}).Wheel, 0);
  EXPECT_EQ(frame(s, {wheel(40)}).Wheel, 1);
  EXPECT_EQ(s.wheelUnits, 0);
  EXPECT_EQ(frame(s, {wheel(-200)}).Wheel, -1);
  EXPECT_EQ(s.wheelUnits, -80);
  // The remainder survives frames, the notches do not.
  EXPECT_EQ(frame(s, {}).Wheel, 0);
  EXPECT_EQ(frame(s, {wheel(-40)}).Wheel, -1);
  // Notches of one frame add up with their signs: 3 - 1 = 2.
  EXPECT_EQ(frame(s, {wheel(360), wheel(-120)}).Wheel, 2);
  EXPECT_EQ(s.wheelUnits, 0);
}

TEST(StateTest, TypedCharacters) {
  struct Case {
    const char* name;
    std::vector<uint32_t> units;
    std::string text;
  };
  // A high surrogate gives no text until its low half comes, and any other unit discards it.
  // Control characters are dropped up to 0x1F and from 0x7F to 0x9F, so 0xA0, the no-break space,
  // is the first one kept after that range.
  const std::vector<Case> cases = {
      {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"lone low surrogate", {0xDE00}, ""},
      {"high then letter", {0xD83D, 'a'}, "a"},
      {"second high replaces first", {0xD83D, 0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"trailing high waits", {'x', 0xD83D}, "x"},
      {"enter backspace tab escape", {0x0D, 0x08, 0x09, 0x1B}, ""},
      {"latin letters and no-break space", {0xE9, 0xA0, 'Z'}, "\xC3\xA9\xC2\xA0Z"},
      {"c1 controls and delete", {0x7F, 0x85, 0x9F}, ""},
      {"ctrl letters", {0x01, 0x16}, ""},
      {"beyond latin-1 kept", {0x2028, 0x20AC}, "\xE2\x80\xA8\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    state s;
    std::vector<msg> msgs;
    for (uint32_t u : c.units) msgs.push_back({WM_CHAR, u});
    EXPECT_EQ(frame(s, msgs).Text, c.text) << c.name;
  }
}

msg ch(uint32_t unit) { return {WM_CHAR, unit}; }

TEST(StateTest, EventsKeepTheOrderInWhichTheyCame) {
  const std::string enter = "<" + std::to_string(key::Enter) + ">", tab = "<" + std::to_string(key::Tab) + ">",
                    ctrl = "<" + std::to_string(key::Control) + ">", v = "<" + std::to_string(key::V) + ">",
                    r = "<" + std::to_string('R') + ">";
  struct Case {
    const char* name;
    std::vector<msg> msgs;
    std::vector<std::string> events;
  };
  // A key press between characters splits the text into separate runs, which is why "use" and "r"
  // stand apart around the R key. A dropped character such as 0x08 makes no event, so the letters
  // on both sides of it stay one run.
  const std::vector<Case> cases = {
      {"typing then enter",
       {ch('u'), ch('s'), ch('e'), down('R'), ch('r'), down(key::Enter), ch('\r')},
       {"use", r, "r", enter}},
      {"enter before the last letter", {ch('u'), down(key::Enter), ch('s')}, {"u", enter, "s"}},
      {"tab between two fields", {ch('a'), down(key::Tab), ch('b'), ch('c')}, {"a", tab, "bc"}},
      {"click after typing", {ch('x'), {WM_LBUTTONDOWN}, {WM_LBUTTONUP}, ch('y')}, {"x", "*", "y"}},
      {"paste at its place", {ch('a'), down(key::Control), down(key::V), ch('b')}, {"a", ctrl, v, "^", "b"}},
      {"auto-repeat is one press", {down(key::Enter), down(key::Enter), ch('z')}, {enter, "z"}},
      {"a surrogate pair is one run", {ch('a'), ch(0xD83D), ch(0xDE00)}, {"a\xF0\x9F\x98\x80"}},
      {"control characters make no run", {ch('a'), ch(0x08), ch('b')}, {"ab"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    state s;
    EXPECT_EQ(Walked(frame(s, c.msgs)), c.events) << c.name;
  }
  // The next frame starts empty.
  state s;
  // endFrame leaves Events in the record; it is the next beginFrame that replaces them with the
  // new, empty list.
  frame(s, {ch('q'), down(key::Enter), {WM_LBUTTONDOWN}});
  EXPECT_TRUE(frame(s, {}).Events.empty());
}

// What an owner clears is not walked; what an input put together by hand
// holds beyond its events comes after them.
TEST(StateTest, WalkFollowsWhatTheRecordStillHolds) {
  state s;
  Input in = frame(s, {ch('a'), down(key::Tab), {WM_LBUTTONDOWN}, ch('b')});
  // The copy keeps its Events, but the walk passes over those whose text, key or click has been
  // cleared.
  Input cleared = in;
  cleared.Text.clear();
  cleared.Pressed.Clear();
  cleared.Clicked = false;
  EXPECT_TRUE(Walked(cleared).empty());
  Input noTab = in;
  noTab.Pressed.Remove(key::Tab);
  EXPECT_EQ(Walked(noTab), (std::vector<std::string>{"a", "*", "b"}));

  Input byHand;
  byHand.Text = "hi";
  byHand.Pressed.Add(key::Enter);
  byHand.Pressed.Add(key::Backspace);
  byHand.Clicked = true;
  // Without events the walk gives the text, then the keys, then the click. Backspace (8) comes
  // before Enter (13) although it was added later.
  EXPECT_EQ(Walked(byHand), (std::vector<std::string>{"hi", "<8>", "<13>", "*"}));
  Input more = in;
  more.Text += "c";
  more.Pressed.Add(key::Escape);
  // The added "c" lies past the text that the events cover, so it is a step of its own instead of
  // joining "b".
  EXPECT_EQ(Walked(more), (std::vector<std::string>{"a", "<9>", "*", "b", "c", "<27>"}));

  // A step that answers false ends the walk.
  int steps = 0;
  // The first step answers true and the second false, so only two of the four steps are visited.
  Walk(in, [&](const Step&) { return ++steps < 2; });
  EXPECT_EQ(steps, 2);
}

TEST(StateTest, PendingHighSurrogateCompletesNextFrame) {
  state s;
  // The waiting half is kept in the state, which neither beginFrame nor endFrame resets.
  EXPECT_EQ(frame(s, {{WM_CHAR, 0xD83D}}).Text, "");
  EXPECT_EQ(frame(s, {{WM_CHAR, 0xDE00}}).Text, "\xF0\x9F\x98\x80");
}

TEST(StateTest, TextIsReplacedEveryFrame) {
  state s;
  EXPECT_EQ(frame(s, {{WM_CHAR, 'a'}, {WM_CHAR, 'b'}}).Text, "ab");
  EXPECT_EQ(frame(s, {}).Text, "");
  EXPECT_EQ(frame(s, {{WM_CHAR, 'c'}}).Text, "c");
}

TEST(StateTest, FocusLossClearsEverythingHeld) {
  state s;
  // No frame runs in between, so everything here is still pending when the focus goes.
  for (msg m : std::vector<msg>{down(key::Control),
                                down(key::V),
                                down('W'),
                                {WM_LBUTTONDOWN},
                                {WM_RBUTTONDOWN},
                                {WM_CHAR, 'q'},
                                {WM_CHAR, 0xD83D},
                                wheel(200)})
    windowProc(s, m.code, m.wParam);
  ASSERT_TRUE(s.input.Paste);
  const outcome o = windowProc(s, WM_KILLFOCUS, 0);
  EXPECT_TRUE(o.passOn);
  EXPECT_EQ(o.mouse, capture::release);
  // If the high surrogate had survived the focus loss, this low half would complete it and give
  // text.
  Input f = frame(s, {{WM_CHAR, 0xDE00}});
  EXPECT_TRUE(f.Keys.Empty());
  EXPECT_TRUE(f.Pressed.Empty());
  EXPECT_FALSE(f.Paste);
  EXPECT_FALSE(f.Left || f.Right || f.Clicked);
  EXPECT_EQ(f.Wheel, 0);
  EXPECT_EQ(s.wheelUnits, 0);
  // Typed text and the waiting high surrogate were discarded.
  EXPECT_EQ(f.Text, "");
  EXPECT_TRUE(f.Events.empty());
  // wheel(200) had left 80 units; had they survived, 60 more would make a notch.
  f = frame(s, {wheel(60)});
  EXPECT_EQ(f.Wheel, 0);
  EXPECT_TRUE(f.Keys.Empty());
}

TEST(StateTest, ButtonsAndCapture) {
  state s;
  EXPECT_EQ(windowProc(s, WM_LBUTTONDOWN, 0).mouse, capture::take);
  EXPECT_EQ(windowProc(s, WM_RBUTTONDOWN, 0).mouse, capture::take);
  // The right button is still down, so the capture must stay until that one is released too.
  EXPECT_EQ(windowProc(s, WM_LBUTTONUP, 0).mouse, capture::keep);
  EXPECT_TRUE(s.input.Right);
  EXPECT_EQ(windowProc(s, WM_RBUTTONUP, 0).mouse, capture::release);

  // A click shorter than a frame is still seen through Clicked, though Left is already false.
  Input f = frame(s, {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}});
  EXPECT_TRUE(f.Clicked);
  EXPECT_FALSE(f.Left);
  f = frame(s, {{WM_LBUTTONDOWN}});
  EXPECT_TRUE(f.Clicked && f.Left);
  f = frame(s, {});
  EXPECT_FALSE(f.Clicked);
  EXPECT_TRUE(f.Left);
  // Left is still held from an earlier frame and Right is new; losing the capture lifts both.
  f = frame(s, {{WM_RBUTTONDOWN}, {WM_CAPTURECHANGED}});
  EXPECT_FALSE(f.Left || f.Right);
}

TEST(StateTest, CloseAndDestroyAreKeptFromTheSystem) {
  for (uint32_t code : {WM_CLOSE, WM_DESTROY}) {
    state s;
    const outcome o = windowProc(s, code, 0);
    EXPECT_TRUE(s.closing) << code;
    EXPECT_FALSE(o.passOn) << code;
  }
  state s;
  EXPECT_FALSE(windowProc(s, WM_CHAR, 'a').passOn);
  EXPECT_FALSE(windowProc(s, WM_MOUSEWHEEL, 0).passOn);
  EXPECT_TRUE(windowProc(s, WM_KEYDOWN, 'A').passOn);
  EXPECT_TRUE(windowProc(s, 0x0207 /* middle button */, 0).passOn);
  EXPECT_FALSE(s.closing);
  // WM_SYSCHAR has no case in windowProc, so it goes on to the system and adds no text.
  state alt;
  EXPECT_TRUE(windowProc(alt, WM_SYSCHAR, 'f').passOn);
  EXPECT_EQ(frame(alt, {{WM_SYSCHAR, 'f'}}).Text, "") << "Alt+F types nothing";
}

TEST(StateTest, ClipboardUnitLimit) {
  struct Case {
    const char* name;
    std::u16string units;
    std::string text;
  };
  const std::u16string long300(300, u'x');
  // 255 units plus a surrogate pair make 257, so the limit of 256 keeps just the high half, which
  // comes out as U+FFFD.
  std::u16string cutPair(255, u'y');
  cutPair += u"\U0001F600";
  // The NUL row passes its length of 5, as the string would otherwise end at the NUL. In the last
  // row the literal is split so that "b" is not read as another hex digit of the escape.
  const std::vector<Case> cases = {
      {"300 units", long300, std::string(256, 'x')},
      {"empty", u"", ""},
      {"stops at nul", std::u16string(u"ab\0cd", 5), "ab"},
      {"pair cut at the limit", cutPair, std::string(255, 'y') + "\xEF\xBF\xBD"},
      {"unpaired low",
       u"a\xDC00"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(clipUnits(c.units), c.text) << c.name;
}

}  // namespace
}  // namespace window
