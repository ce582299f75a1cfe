// The fight screen against a real session on the scripted game server: the
// screen's clicks and keys become the exact request bytes.
#include <gtest/gtest.h>

#include <mutex>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "native/online/combat_test_support.h"
#include "native/ui/keys.h"

namespace fightui {
namespace {

// A session on the scripted server and the fight screen sending through it.
struct live {
  live() { t.via = &requests; }
  online::fightFixture f;
  Requests requests{*f.session, *f.session};
  bench t;
};

online::State snapshot(online::fightFixture& f) {
  online::sessionProbe p = f.probe();
  std::lock_guard lock(p.mu);
  return p.state;
}

TEST(FightSession, PlacementTurnAndLeaving) {
  live l;
  online::fightFixture& f = l.f;
  bench& t = l.t;
  f.joined();
  t.at(600, -20, snapshot(f), true);
  ASSERT_TRUE(f.apply("GR17"));
  const online::State ready = snapshot(f);
  ASSERT_TRUE(ready.combat().Ready);
  t.at(600, -20, ready, true);
  ASSERT_TRUE(f.apply("GR07"));
  ASSERT_TRUE(f.apply("GS"));
  ASSERT_TRUE(f.apply("GTS7|30000"));
  t.keys(snapshot(f), {ui::key::End}, {ui::key::Control});
  t.at(400, 95, snapshot(f), true);
  ASSERT_TRUE(t.screen.leaving);
  t.at(250, -200, snapshot(f), true);
  EXPECT_TRUE(t.screen.Message.empty()) << t.screen.Message;
  EXPECT_EQ(f.written(), online::wire({"GR1", "GR0", "Gt", "GQ"}));
}

TEST(FightSession, DuelAnswers) {
  const struct {
    double x;
    const char* packet;
  } cases[] = {{250, "GA9018"}, {400, "GA9028"}};
  for (const auto& c : cases) {
    live l;
    online::fightFixture& f = l.f;
    bench& t = l.t;
    f.onMap(7411, 100);
    ASSERT_TRUE(f.apply("GA;900;8;7"));
    online::State st = snapshot(f);
    st.Actors[8].Name = "Rival";
    t.at(100, -300, st);
    EXPECT_TRUE(t.drew("Rival vous défie !"));
    t.at(c.x, -200, st, true);
    EXPECT_EQ(f.written(), online::wire({c.packet})) << c.packet;
  }
}

TEST(FightSession, LobbyListDetailsWatchAndJoin) {
  live l;
  online::fightFixture& f = l.f;
  bench& t = l.t;
  f.onMap(7411, 100);
  t.keys(snapshot(f), {70});
  ASSERT_TRUE(f.apply("Gc+1;0|20;100;0|21;200;1"));
  ASSERT_TRUE(f.apply("fL1;-1;0,0,1;0,0,1|3;5000;0,0,2;0,0,2"));
  t.at(300, -320, snapshot(f), true);
  ASSERT_TRUE(f.apply("fD1|Ann~21|Bob~5"));
  t.at(300, -200, snapshot(f));
  EXPECT_TRUE(t.drew("Ann"));
  EXPECT_TRUE(t.drew("Bob"));
  t.at(330, -45, snapshot(f), true);
  EXPECT_TRUE(t.screen.Message.empty()) << t.screen.Message;
  t.at(300, -300, snapshot(f), true);
  t.at(350, -45, snapshot(f), true);
  EXPECT_TRUE(t.screen.Message.empty()) << t.screen.Message;
  EXPECT_EQ(f.written(), online::wire({"fL", "fD1", "GA9031;20", "fD3", "GA9033"}));
}

// A fight played to its end on the session: the server's end packet opens
// the results window, which shows the rewards, sends nothing and closes for
// good with Escape.
TEST(FightSession, AnEndedFightShowsItsResults) {
  live l;
  online::fightFixture& f = l.f;
  bench& t = l.t;
  f.joined();
  t.at(600, -20, snapshot(f), true);
  ASSERT_TRUE(f.apply("GR17"));
  ASSERT_TRUE(f.apply("GS"));
  ASSERT_TRUE(f.apply("GTS7|30000"));
  t.keys(snapshot(f), {ui::key::End}, {ui::key::Control});
  ASSERT_TRUE(f.apply("GE93000|7|0|2;7;Bob;13;0;100;150;200;50;0;0;1~2,2~1,x~3;75|0;-1;31;5;1;0;0;0;0;0;0;;0"));
  const online::State ended = snapshot(f);
  ASSERT_FALSE(ended.combat().Active);

  // The end's item icons are staged with the next atlas: item 1 has one.
  testkit::FixtureTree tree(t.dir.path());
  tree.WriteArt("itemicons/1.png", testkit::PNG(testkit::SolidImage(8, 8, {30, 160, 200, 255})));
  t.b = view::Batch{};
  ASSERT_TRUE(t.screen.PrepareStatic(t.b, tree.ArtDir()));
  ASSERT_TRUE(t.screen.PrepareFighters(t.b, tree.ArtDir(), ended));
  ASSERT_TRUE(t.b.Pack());
  t.b.TraceTexts();
  t.cat.Monsters[31] = "Grignon";

  t.at(100, -420, ended);
  for (const char* text :
       {"Résultats du combat", "1 min 33 s", "Gagnants", "Bob", "13", "50", "75", "Perdants", "Grignon", "?"}) {
    EXPECT_TRUE(t.drew(text)) << text;
  }
  const resultBox box = resultBounds(1, 1);
  const double row = box.top + 32 + 50;
  EXPECT_EQ(bench::pixel(t.picture(), 452.7 + 8, row + 10 - 427), (imaging::RGBA{30, 160, 200, 255}))
      << "the first drop's icon";
  t.at(452.7 + 8, row + 10 - 427, ended);
  EXPECT_TRUE(t.drew("2 x Objet")) << "the drop's tooltip";

  t.keys(ended, {ui::key::Escape});
  t.at(100, -420, ended);
  EXPECT_FALSE(t.drew("Résultats du combat")) << "the same result stays closed";
  EXPECT_TRUE(t.screen.Message.empty()) << t.screen.Message;
  // GC1 is the session's own return to the map at the end packet.
  EXPECT_EQ(f.written(), online::wire({"GR1", "Gt", "GC1"})) << "the results window sends nothing";
}

TEST(FightSession, PlacementOptions) {
  live l;
  online::fightFixture& f = l.f;
  bench& t = l.t;
  f.joined();
  for (double x : {670, 690, 710}) t.at(x, -50, snapshot(f), true);
  EXPECT_EQ(f.written(), online::wire({"fN", "fH", "fS"}));
}

}  // namespace
}  // namespace fightui
