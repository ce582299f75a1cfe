#include "native/fightui/fight_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"
#include "native/ui/keys.h"
#include "testkit/screen_frame.h"

namespace fightui {
namespace {

// Keeps what the fight screen asks of the session.
class recorder : public Requests {
 public:
  base::Result<> EndTurn() override {
    ++ended;
    return {};
  }
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override {
    previews.push_back({spell, cell});
    return {};
  }
  std::optional<online::PreviewHits> PreviewFor(const online::State&, int64_t, int64_t) override {
    return std::nullopt;
  }
  int ended = 0;
  std::vector<std::pair<int64_t, int64_t>> previews;
};

TEST(FightScreen, UnavailableSpellIsDeselected) {
  struct testCase {
    const char* name;
    std::function<void(window::Input&)> input;
    // A window above holds the input.
    bool held;
    std::string status;
  } cases[] = {
      {"quiet", [](window::Input&) {}, false, ""},
      {"click", [](window::Input& in) { in.Clicked = true; }, false, "Sort inconnu"},
      {"slot key", [](window::Input& in) { in.Pressed.Add('3'); }, false, "Sort inconnu"},
      {"click on a window above", [](window::Input& in) { in.Clicked = true; }, true, ""},
  };
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    // No spell is known: spell 4 cannot be cast.
    s.state = board::ownTurn(300);
    c.input(s.in);
    ui::Frame& f = s.Frame();
    const int above = 0;
    if (c.held) f.Owner.Take(&above, ui::Everything);
    Screen fight;
    fight.Selected = 4;
    recorder r;
    const ui::Outcome out = fight.Frame(f, r);
    EXPECT_EQ(fight.Selected, -1) << c.name;
    EXPECT_EQ(out.Status, c.status) << c.name;
    EXPECT_EQ(r.ended, 0) << c.name;
    EXPECT_TRUE(r.previews.empty()) << c.name;
    EXPECT_TRUE(testkit::DrawnTexts(s.batch).empty()) << c.name;
  }
}

TEST(FightScreen, SelectionStaysOutsideAStartedFight) {
  testkit::ScreenFrame s;
  s.state = board::ownTurn(300);
  s.state.combat().Started = false;
  s.in.Clicked = true;
  Screen fight;
  fight.Selected = 4;
  recorder r;
  EXPECT_TRUE(fight.Frame(s.Frame(), r).Status.empty());
  EXPECT_EQ(fight.Selected, 4) << "placement keeps the choice";
}

TEST(FightScreen, LeaveConfirmationHoldsTheInput) {
  testkit::ScreenFrame s;
  Screen fight;
  EXPECT_FALSE(fight.Wants(s.Frame()).Any());
  fight.leaving = true;
  const ui::Want w = fight.Wants(s.Frame());
  EXPECT_TRUE(w.Pointer && w.Keys);
}

TEST(ShortcutSlot, KeysToSlots) {
  auto slot = [](std::initializer_list<int64_t> held, std::initializer_list<int64_t> pressed) {
    window::Input in;
    for (int64_t k : held) in.Keys.Add(k);
    for (int64_t k : pressed) in.Pressed.Add(k);
    return ShortcutSlot(in);
  };
  EXPECT_EQ(slot({}, {222}), 0);
  EXPECT_EQ(slot({ui::key::Control}, {222}), -1);
  EXPECT_EQ(slot({}, {'1'}), 1);
  EXPECT_EQ(slot({}, {'7'}), 7);
  EXPECT_EQ(slot({ui::key::Control}, {'1'}), 8);
  EXPECT_EQ(slot({ui::key::Control}, {'7'}), 14);
  EXPECT_EQ(slot({}, {'8'}), -1);
  EXPECT_EQ(slot({ui::key::Shift}, {'1'}), -1);
  EXPECT_EQ(slot({ui::key::Alt}, {'1'}), -1);
  EXPECT_EQ(slot({}, {'1', 13}), -1);
  EXPECT_EQ(slot({}, {'1', 27}), -1);
  EXPECT_EQ(slot({}, {}), -1);
  window::Input right;
  right.Right = true;
  right.Pressed.Add('2');
  EXPECT_EQ(ShortcutSlot(right), -1);
}

}  // namespace
}  // namespace fightui
