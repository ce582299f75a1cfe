// A fight played by the scripted game server against the client in its
// window: the packets that start the fight, place the fighters and give the
// turns to the player, to a monster and to the monster's summon come from
// the server; the turn-start banner of each turn, the end-of-turn button's
// tip and its key bound to K are read from the game's own frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/native/fight_banner_test_support.h"
#include "internal/base/strings.h"
#include "native/menus/menus.h"
#include "native/online/combat_test_support.h"
#include "native/ui/stage.h"

namespace {

using namespace testkit;

constexpr int64_t monster = -1, summon = -2;
constexpr int64_t ownGFX = 30, monsterGFX = 31;
constexpr imaging::RGBA ownPortrait{200, 40, 40, 255}, monsterPortrait{200, 200, 40, 255};

// A fighter entry of 50 life points with graphics gfx.
std::string entry(int64_t id, int64_t cell, int64_t kind, int64_t team, int64_t gfx) {
  return base::ReplaceAll(online::fighterEntry(id, cell, kind, 50, team), ";30^100;",
                          ";" + std::to_string(gfx) + "^100;");
}

// The server's side: after the client's first frame the fight starts on
// the player's turn; "Gt" passes it to the monster, which summons a
// creature of its own look and passes the turn to it once the client pings.
Script fight() {
  const int64_t self = online::sessionFixture::self;
  return {
      // The client's first frame asks for the news.
      ExpectPacket("Zn"),
      Send("GJK2|0|1|0|30000|4"),
      Send("GM|" + entry(self, 320, 3, 0, ownGFX) + "|" + entry(monster, 326, -2, 1, monsterGFX)),
      Send("GS"),
      Send("GTL|7|-1"),
      Send("GTS7|30000"),
      ExpectPacket("Gt"),
      Send("GTF7"),
      Send("GTS-1|30000"),
      ExpectPacket("ping"),
      Send("GA;181;-1;" + entry(summon, 327, -2, 1, monsterGFX)),
      Send("GTL|7|-1|-2"),
      Send("GTF-1"),
      Send("GTS-2|30000"),
      Silent(),
  };
}

class fightLive : public nativetest::bannerWorld {
 protected:
  fightLive() : bannerWorld(writeArt, fight()) {}
  static void writeArt(const nativetest::runtimeFolder& rt) {
    nativetest::writeCourseArt(rt, {{ownGFX, ownPortrait}, {monsterGFX, monsterPortrait}});
  }
  // Waits for the server's packets to give the turn to id.
  bool turnOf(int64_t id) {
    return online::eventually([&] { return g().session->Snapshot().combat().Turn == id; });
  }
  // The screen point of the fight screen's point (u, o).
  static window::Input pointer(double u, double o) {
    const ui::Stage s = ui::StageFor(width, height);
    window::Input in;
    in.X = int64_t(s.X + u * s.Z);
    in.Y = int64_t(s.Y + o * s.Z);
    return in;
  }
  // The screen point of the stage's point (x, y); the menu's pages draw there.
  static window::Input onStage(double x, double y) { return pointer(x, y - 427); }
  static window::Input key(int64_t k) {
    window::Input in;
    in.Pressed.Add(k);
    in.Keys.Add(k);
    return in;
  }
  // The key the bindings page shows beside the action's row.
  std::string keyShownFor(std::string_view action) const {
    const std::vector<std::string> texts = testkit::SeenStrings(st.g->batch);
    for (size_t k = 0; k + 1 < texts.size(); ++k) {
      if (texts[k].ends_with(action)) return texts[k + 1];
    }
    return "(not shown)";
  }
  // The banner of the turn that began at ms: shown with the fighter's
  // portrait and name, still there 1.7 s on in its closing blur, gone at
  // 1.75 s.
  void banner(int ms, imaging::RGBA face, std::string_view name) {
    SCOPED_TRACE(testing::Message() << name << " from " << ms << " ms");
    // The frame that sees the turn arms the banner; it may rebuild the
    // atlas into a batch that traces no texts.
    frameAt(ms);
    const imaging::Image shown = pictureAt(ms + 100);
    EXPECT_EQ(stripColour(shown), nativetest::sharpStrip);
    EXPECT_EQ(portraitColour(shown), face);
    EXPECT_TRUE(seen(name));
    const imaging::Image closing = pictureAt(ms + 1700);
    EXPECT_EQ(stripColour(closing), nativetest::blurredStrip);
    EXPECT_NE(portraitColour(closing), face);
    const imaging::Image gone = pictureAt(ms + 1750);
    EXPECT_NE(stripColour(gone), nativetest::sharpStrip);
    EXPECT_NE(stripColour(gone), nativetest::blurredStrip);
    EXPECT_FALSE(seen(name));
  }
};

TEST_F(fightLive, EveryTurnStartShowsItsBannerAndKEndsTheOwnTurn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(win.window()) << win.error();
  frameAt(-1000);
  listen();

  ASSERT_TRUE(turnOf(self));
  banner(0, ownPortrait, "F7");
  frameAt(1800, key('K'));  // unbound: nothing
  // The bindings page: the list scrolled to its end shows the end of turn
  // on its tenth row, whose key button takes the next key.
  g().menu.open = true;
  g().menu.page = 6;
  window::Input wheel = onStage(300, 200);
  wheel.Wheel = -20;
  frameAt(1810, wheel);
  EXPECT_EQ(keyShownFor("Passer son tour"), "Ctrl + Fin");
  window::Input click = onStage(450, 82 + 20 * 10 + 5);
  click.Clicked = click.Left = true;
  frameAt(1820, click);
  frameAt(1830, key('K'));
  EXPECT_EQ(g().bindings.code(menus::bindEndTurn), 'K');
  frameAt(1840);
  EXPECT_EQ(keyShownFor("Passer son tour"), "K");
  // Escape goes back through the menu's pages, then closes it.
  for (int ms = 1850; g().menu.open && ms < 1890; ms += 10) frameAt(ms, key(window::key::Escape));
  EXPECT_FALSE(g().menu.open);
  // Hovering the end-of-turn button shows its tip with the bound key.
  frameAt(1900, pointer(484, 106));
  EXPECT_TRUE(seen("Fin du tour (K)"));
  EXPECT_FALSE(seen("Fin du tour (Ctrl + Fin)"));
  frameAt(2000, key('K'));

  ASSERT_TRUE(turnOf(monster)) << "the server heard the turn end";
  banner(3000, monsterPortrait, "Monstre");

  // The keep-alive the session's own task would send ends the monster's turn.
  {
    std::lock_guard lock(online::sessionProbe(*g().session).mu);
    ASSERT_TRUE(online::sessionProbe(*g().session).send("ping"));
  }
  // The summon comes after the atlas build with a look the atlas already
  // holds; its turn still has its banner.
  ASSERT_TRUE(turnOf(summon));
  banner(6000, monsterPortrait, "Monstre");

  EXPECT_EQ(nativetest::countOf(written(), online::wire({"Gt"})), 1u);
}

}  // namespace
