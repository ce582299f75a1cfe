/*
 * Drives the contacts window through synthetic frames and checks its state, the requests it sends
 * and the outcome it returns. The recorder stands behind the window's two request interfaces and
 * keeps each call as a line of text, so a test can compare what was sent and in what order. The
 * rig ties a screen, a recorder and an open window together and runs one frame at a time. Typing,
 * adding, hiding and sorting are also tested directly, without a frame.
 */
#include "native/social/contacts.h"

#include <gtest/gtest.h>

#include <chrono>

#include "native/window/input_test_support.h"
#include "testkit/screen_frame.h"

namespace social {
namespace {

class recorder : public online::Offline {
 public:
  recorder() = default;
  // The member sets holds references to this very object, so a copy would go on sending its
  // requests to the original.
  recorder(const recorder&) = delete;
  base::Result<> RefreshContacts() override { return note("refresh"); }
  base::Result<> AddContact(std::string_view kind, std::string_view name) override {
    return note("add " + std::string(kind) + " " + std::string(name));
  }
  base::Result<> RemoveContact(std::string_view name) override { return note("remove " + std::string(name)); }
  base::Result<> InviteTrade(int64_t actor) override { return note("trade " + std::to_string(actor)); }
  // The request is recorded before the refusal is looked at, so a refused call still shows in
  // sent. An empty refusal accepts the call.
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::vector<std::string> sent;
  std::string refusal;
  Requests sets{*this, *this};
};

// The window on a 742 x 557 client area, so that stage and window points
// are the same.
struct rig {
  rig() {
    s.in.Width = 742;
    s.in.Height = 557;
    s.state.Name = "Moi";
    s.state.Self = 7;
    c.Show();
  }
  // The window takes ownership of the input before it runs, in the order a real frame needs.
  // Clicks, keys, text and wheel are cleared afterwards, so each acts in one frame only, while the
  // pointer stays where it was. Clearing the batch's texts first leaves only those drawn by this
  // frame.
  ui::Outcome frame() {
    ui::Frame& f = s.Frame();
    f.Owner.Take(&c, c.Wants(f));
    s.batch.ClearTexts();
    const ui::Outcome out = c.Frame(f, r.sets);
    s.in.Clicked = false;
    s.in.Pressed.Clear();
    s.in.Text.clear();
    s.in.Wheel = 0;
    return out;
  }
  ui::Outcome click(double x, double y) {
    s.in.X = int64_t(x);
    s.in.Y = int64_t(y);
    s.in.Clicked = true;
    return frame();
  }
  testkit::ScreenFrame s{742, 557};
  recorder r;
  Contacts c;
};

TEST(Contacts, OpenWindowHoldsTheInputOverTheLayersBelow) {
  testkit::ScreenFrame s;
  s.in.Clicked = true;
  s.in.Pressed.Add('A');
  Contacts c;
  ui::Frame& f = s.Frame();
  EXPECT_FALSE(c.Wants(f).Any());
  c.Open = true;
  f.Owner.Take(&c, c.Wants(f));
  const int below = 0;
  EXPECT_FALSE(f.Input(&below).Clicked);
  EXPECT_FALSE(f.Pointer(&below));
  EXPECT_TRUE(f.Input(&c).Pressed.Has('A'));
}

// Within one call the text is added before the Backspace acts: "Élo" with "é" becomes "Éloé" and
// then "Élo" again. Erasing and the limit both count characters, not bytes: "Élé" loses its whole
// last letter, and nineteen letters leave room for a single "é".
TEST(Contacts, TypedNamesDropControlsSeparatorsAndStopAtTwenty) {
  struct testCase {
    std::string draft, text;
    bool backspace;
    std::string want;
  } cases[] = {
      {"", "a b;c|d", false, "abcd"},
      {"", "abcdefghijklmnopqrstuvwxy", false, "abcdefghijklmnopqrst"},
      {"Élo", "\x7f\t\né", true, "Élo"},
      {"Élé", "", true, "Él"},
      {"", "", true, ""},
      {"abcdefghijklmnopqrs", "ééé", false, "abcdefghijklmnopqrsé"},
  };
  for (const testCase& c : cases) EXPECT_EQ(typed(c.draft, c.text, c.backspace), c.want) << c.text;
}

// Spaces around the name are trimmed, and both the player's own name and duplicates are matched
// ignoring case. A duplicate counts only within the current list: "aya" may become an enemy while
// "Aya" is a friend.
TEST(Contacts, AddChecksInOrder) {
  struct testCase {
    std::string draft;
    int64_t tab;
    bool online;
    std::string refusal;
    std::string notice;
    std::vector<std::string> sent;
  } cases[] = {
      {"   ", 0, true, "", "Saisissez un nom de personnage.", {}},
      {" mOI ", 0, true, "", "Choisissez un autre personnage.", {}},
      {"Aya", 0, false, "", "Hors ligne", {}},
      {"AYA", 0, true, "", "Déjà dans cette liste.", {}},
      {"aya", 1, true, "", "", {"add enemy aya"}},
      {"Bo", 0, true, "contact invalide", "contact invalide", {"add friend Bo"}},
      {" Bo ", 2, true, "", "", {"add ignore Bo"}},
  };
  for (const testCase& c : cases) {
    Contacts w;
    w.tab = c.tab;
    w.draft = c.draft;
    // A time other than zero, so that the last check can tell whether add reset it.
    w.refreshed = base::Time(1, 1);
    online::State s;
    s.Name = "Moi";
    s.Contacts = {{1, "friend", "Aya", true}};
    recorder r;
    r.refusal = c.refusal;
    w.add(c.online ? &r.sets : nullptr, s);
    EXPECT_EQ(w.notice, c.notice) << c.draft;
    EXPECT_EQ(r.sent, c.sent) << c.draft;
    EXPECT_EQ(w.refreshed.IsZero(), c.notice.empty()) << c.draft << ": a refresh is due after an addition";
  }
}

// Case folding must reach accented letters, as "ÉLODIE" has to match "Élodie". A line without an
// author matches no contact and stays visible.
TEST(Contacts, HiddenLinesAreThoseOfEnemiesAndIgnoredOutsideTwoChannels) {
  const std::vector<online::Contact> list = {
      {1, "friend", "Ami", true}, {2, "enemy", "Ennemi", false}, {3, "ignore", "Élodie", false}};
  struct testCase {
    std::string name, channel;
    bool hidden;
  } cases[] = {{"ennemi", "*", true}, {"Ennemi", "i", false}, {"Ennemi", "T", false}, {"ÉLODIE", "$", true},
               {"Ami", "*", false},   {"", "*", false},       {"Autre", "*", false}};
  for (const testCase& c : cases) {
    online::Message m;
    m.Name = c.name;
    m.Channel = c.channel;
    EXPECT_EQ(Hidden(list, m), c.hidden) << c.name << " " << c.channel;
  }
}

// "Bo" and "bo" are equal in lower case, so their ids decide, giving 1, 4, 5. On the enemies tab
// the whole list goes into the first column, even a contact who is offline.
TEST(Contacts, ColumnsAreSortedByLowerCaseNameThenId) {
  Contacts w;
  online::State s;
  s.Contacts = {{5, "friend", "bo", true},
                {2, "friend", "Élan", false},
                {4, "friend", "Bo", true},
                {3, "enemy", "Zed", false},
                {1, "friend", "aya", true}};
  const auto cols = w.split(s);
  std::vector<int64_t> online, offline;
  for (const online::Contact* c : cols[0]) online.push_back(c->ID);
  for (const online::Contact* c : cols[1]) offline.push_back(c->ID);
  EXPECT_EQ(online, (std::vector<int64_t>{1, 4, 5}));
  EXPECT_EQ(offline, (std::vector<int64_t>{2}));
  w.tab = 1;
  EXPECT_EQ(w.split(s)[0].size(), 1u);
  EXPECT_TRUE(w.split(s)[1].empty());
}

TEST(Contacts, TheListsAreAskedForAtOnceAndEveryFiveSeconds) {
  rig g;
  g.frame();
  // One millisecond short of the interval, so this frame must not ask again; the next step lands
  // on exactly 5000.
  g.s.clock.Advance(std::chrono::milliseconds(4999));
  g.frame();
  EXPECT_EQ(g.r.sent, std::vector<std::string>{"refresh"});
  g.s.clock.Advance(std::chrono::milliseconds(1));
  g.r.refusal = "hors ligne";
  g.frame();
  EXPECT_EQ(g.r.sent.size(), 2u);
  EXPECT_EQ(g.c.notice, "hors ligne") << "an empty notice takes the refusal";
}

// Both clicks at x 100 miss the window, and only their height differs: y 440 falls on the banner
// and is ignored, y 300 lies above it and closes the window.
TEST(Contacts, ClicksAboveTheBannerOutsideTheWindowCloseIt) {
  rig g;
  g.click(100, 440);
  EXPECT_TRUE(g.c.Open) << "the banner";
  g.click(300, 200);
  EXPECT_TRUE(g.c.Open) << "inside";
  g.click(100, 300);
  EXPECT_FALSE(g.c.Open);
  g.c.Show();
  g.click(710, 50);
  EXPECT_FALSE(g.c.Open) << "the close box";
}

TEST(Contacts, RowsTradeWhisperAndRemove) {
  rig g;
  g.s.state.Contacts = {{1, "friend", "Aya", true}, {2, "friend", "Bo", true}};
  // The actor is found by name, ignoring case, and the invitation carries the actor's id 9, not
  // the contact's id 1. Bo has no actor, so his click only sets the notice.
  g.s.state.Actors[9].ID = 9;
  g.s.state.Actors[9].Kind = 1;
  g.s.state.Actors[9].Name = "aya";
  g.frame();
  EXPECT_TRUE(testkit::Drew(g.s.batch, "En ligne (2)"));
  // Row 0 is Aya at y 164, row 1 Bo at 188; column 0 ends at 566.
  g.click(566 - 150, 175);
  EXPECT_EQ(g.r.sent.back(), "trade 9");
  EXPECT_FALSE(g.c.Open) << "an invitation closes the window";
  g.c.Show();
  g.frame();
  g.click(566 - 150, 199);
  EXPECT_EQ(g.c.notice, "Bo n’est pas sur cette carte.");
  const ui::Outcome out = g.click(566 - 60, 199);
  EXPECT_EQ(out.Whisper, "Bo");
  EXPECT_FALSE(g.c.Open);
  g.c.Show();
  g.frame();
  g.click(566 - 12, 175);
  EXPECT_EQ(g.r.sent.back(), "remove Aya");
  // A zero time makes the next frame ask for the lists again, which is how the removal comes to
  // show.
  EXPECT_TRUE(g.c.refreshed.IsZero());
}

TEST(Contacts, TypingAndEnterAddToTheCurrentList) {
  rig g;
  g.frame();
  g.s.in.Text = "Ca m|il;le";
  g.frame();
  EXPECT_EQ(g.c.draft, "Camille");
  g.s.in.Pressed.Add(13);
  g.frame();
  EXPECT_EQ(g.r.sent.back(), "add friend Camille");
  g.click(300, 300);  // off the field: no more focus
  g.s.in.Text = "x";
  g.s.in.Pressed.Add(13);
  g.frame();
  // An empty draft shows two things: the earlier Enter cleared the name it added, and the "x"
  // typed without focus was not taken.
  EXPECT_EQ(g.c.draft, "");
  EXPECT_EQ(std::ranges::count(g.r.sent, std::string("add friend Camille")), 1) << "Enter without focus adds nothing";
}

// A slow frame's typing, Backspaces and Enter act in the order they came:
// Enter adds the name typed before it, and what follows starts the next.
TEST(Contacts, AFrameIsTypedInTheOrderItCame) {
  using window::testing::Key;
  // Order matters in "erasing then typing": "xy" grows to "xya", two Backspaces leave "x", and "b"
  // makes "xb". Adding all the letters first would give "xyab" and end at "xy".
  struct testCase {
    const char* name;
    std::string draft;
    std::initializer_list<window::testing::stroke> strokes;
    std::string want;
    std::vector<std::string> sent;
  } cases[] = {
      {"letters after Enter start the next name", "", {"Ca", Key(13), "x"}, "x", {"add friend Ca"}},
      {"a Backspace between letters", "", {"abc", Key(8), "d"}, "abd", {}},
      {"each Backspace erases one", "Bob", {Key(8), Key(8)}, "B", {}},
      {"erasing then typing", "xy", {"a", Key(8), Key(8), "b"}, "xb", {}},
      {"a Backspace before Enter", "Lio", {"n", Key(8), Key(13)}, "", {"add friend Lio"}},
  };
  for (const testCase& c : cases) {
    rig g;
    g.frame();
    g.r.sent.clear();
    g.c.draft = c.draft;
    g.s.in = window::testing::Frame(c.strokes, g.s.in);
    g.frame();
    EXPECT_EQ(g.c.draft, c.want) << c.name;
    // Refreshes depend on timing and on earlier additions, not on the typing order, so they are
    // left out of the comparison.
    std::erase(g.r.sent, std::string("refresh"));
    EXPECT_EQ(g.r.sent, c.sent) << c.name;
  }
}

}  // namespace
}  // namespace social
