#include "native/menus/menus.h"

#include <gtest/gtest.h>

#include "testkit/screen_frame.h"

namespace menus {
namespace {

TEST(KeyBindings, Names) {
  KeyBindings k;
  k.codes[3] = 'G';
  k.codes[4] = '7';
  k.codes[5] = ui::key::End;
  EXPECT_EQ(k.name(3), "G");
  EXPECT_EQ(k.name(4), "7");
  EXPECT_EQ(k.name(5), "Touche 35");
  EXPECT_EQ(k.name(-1), "");
  EXPECT_EQ(k.name(26), "") << "one past the last action";
}

TEST(Menus, CapturedPagesHoldEverything) {
  testkit::ScreenFrame s;
  s.in.Clicked = true;
  MainMenu m;
  AudioPanel a;
  EXPECT_FALSE(m.Wants(s.Frame()).Any());
  EXPECT_FALSE(a.Wants(s.Frame()).Any());
  m.captured = true;
  ui::Frame& f = s.Frame();
  f.Owner.Take(&m, m.Wants(f));
  const int map = 0;
  EXPECT_FALSE(f.Input(&map).Clicked);
  Requests r;
  EXPECT_TRUE(m.Frame(f, r).Status.empty());
  EXPECT_TRUE(testkit::DrawnTexts(s.batch).empty());
}

}  // namespace
}  // namespace menus
