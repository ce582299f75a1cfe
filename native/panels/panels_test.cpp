#include "native/panels/panels.h"

#include <gtest/gtest.h>

#include "testkit/screen_frame.h"

namespace panels {
namespace {

class recorder : public Requests {
 public:
  base::Result<> MoveItem(int64_t, int64_t, int64_t) override { return note("move"); }
  base::Result<> UseItem(int64_t) override { return note("use"); }
  base::Result<> DropItem(const online::Item&, int64_t) override { return note("drop"); }
  base::Result<> BoostStat(int64_t) override { return note("boost"); }
  base::Result<> UpgradeSpell(int64_t) override { return note("upgrade"); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    return {};
  }
  std::vector<std::string> sent;
};

TEST(PlayerInfos, ANewFighterStartsAtTheTop) {
  PlayerInfos p;
  p.Open(5);
  p.scroll = 3;
  p.Open(5);
  EXPECT_EQ(p.scroll, 3) << "the same fighter keeps its place";
  p.Open(6);
  EXPECT_EQ(p.scroll, 0);
  EXPECT_EQ(p.ID, 6);
}

TEST(CharacterPanel, OpenWindowHoldsTheInputUntilClosed) {
  testkit::ScreenFrame s;
  CharacterPanel p;
  EXPECT_FALSE(p.Wants(s.Frame()).Any());
  p.Kind = "inventory";
  const ui::Want w = p.Wants(s.Frame());
  EXPECT_TRUE(w.Pointer && w.Keys);
  recorder r;
  const ui::Outcome out = p.Frame(s.Frame(), r);
  EXPECT_TRUE(out.Status.empty() && out.Open.empty() && out.Close.empty());
  EXPECT_TRUE(r.sent.empty());
  p.Close();
  EXPECT_FALSE(p.Wants(s.Frame()).Any());
}

}  // namespace
}  // namespace panels
