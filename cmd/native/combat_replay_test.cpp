// A fight replayed in the client as a player sees it: the live session's
// state goes through a spell with a critical hit, a hit that is partly
// dodged and a death, frame by frame on fake time, in a real window drawn by
// the real renderer. The drawn frames are read back at chosen instants and
// the fighters' poses, the floating texts and the sounds are checked
// against the clips and colours that the fight art and the cue table fix.
// The same fight also shows the frame ending the own turn by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "native/menus/menus.h"
#include "native/world/audio_test_support.h"
#include "cmd/native/game.h"
#include "cmd/native/startup.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/format.h"
#include "native/online/session_test_support.h"
#include "testkit/map_writer.h"
#include "native/vulkan/readback.h"
#include "native/vulkan/test_window.h"

namespace {

using namespace std::chrono_literals;

constexpr int64_t self = online::sessionFixture::self;
constexpr int64_t monster = -1;
constexpr int64_t monsterGFX = 1001;
// On row 8 of the 15-wide map: the monster stands six cells right of the
// caster, on the same screen line.
constexpr int casterCell = 8 * 29 + 4;
constexpr int monsterCell = 8 * 29 + 10;

// The fight strips: one colour for the right-hand side (directions 0 to 4)
// and one for the left (5 to 7).
constexpr imaging::RGBA castRight{230, 30, 200, 255}, castLeft{120, 0, 90, 255};
constexpr imaging::RGBA hitRight{250, 120, 0, 255}, hitLeft{160, 70, 0, 255};
constexpr imaging::RGBA dieRight{0, 200, 210, 255}, dieLeft{0, 110, 120, 255};
constexpr int castFrames = 6, hitFrames = 4, dieFrames = 5;

// The standing picture's body colour of the character writer.
imaging::RGBA standing(int gfx, int dir) { return {uint8_t(40 + gfx % 200), 60, uint8_t(20 + dir * 25), 255}; }

// Cue colours of "Coup critique !" and of "Esquive 2 PA", and the colour of
// the floating number of a hit.
constexpr imaging::RGBA criticalCue{255, 214, 64, 255}, dodgeCue{83, 175, 255, 255};
constexpr imaging::RGBA hitNumber{247, 72, 48, 255};

testkit::Runtime fightRuntime() {
  testkit::Runtime r = nativetest::openRuntime();
  const std::vector<testkit::BattleStrip> strips = {
      {"anim1", castFrames, castRight, castLeft},
      {"hit", hitFrames, hitRight, hitLeft},
      {"die", dieFrames, dieRight, dieLeft},
  };
  r.characters = {testkit::CharacterArt{.battle = strips},
                  testkit::CharacterArt{.gfx = int(monsterGFX), .battle = strips}};
  return r;
}

// One drawn frame read back from the device.
struct shot {
  vulkan::Frame f;

  imaging::RGBA at(double x, double y) const {
    const int px = int(x), py = int(y);
    if (px < 0 || py < 0 || uint32_t(px) >= f.width || uint32_t(py) >= f.height) return {};
    const size_t i = (size_t(py) * f.width + size_t(px)) * 4;
    return {f.pixels[i], f.pixels[i + 1], f.pixels[i + 2], 255};
  }
  // Pixels of the box within a few steps of the colour.
  int count(imaging::RGBA c, double x0, double y0, double x1, double y1) const {
    int n = 0;
    for (double y = y0; y < y1; ++y) {
      for (double x = x0; x < x1; ++x) n += near(at(x, y), c);
    }
    return n;
  }
  static bool near(imaging::RGBA a, imaging::RGBA b) {
    return std::abs(a.R - b.R) <= 4 && std::abs(a.G - b.G) <= 4 && std::abs(a.B - b.B) <= 4;
  }
};

std::string text(imaging::RGBA c) { return base::Sprintf("%d,%d,%d", c.R, c.G, c.B); }

// Whether a drawn pixel is the colour, up to the device's rounding.
testing::AssertionResult shows(imaging::RGBA got, imaging::RGBA want) {
  if (shot::near(got, want)) return testing::AssertionSuccess() << "shows " << text(want);
  return testing::AssertionFailure() << "shows " << text(got) << " instead of " << text(want);
}

using worldtest::heard;

// The client on the live session of the scripted server, standing on map
// 10340 until the server starts a fight of the own character (class 3, sex
// 1) against one monster.
class foughtFight : public ::testing::Test {
 protected:
  foughtFight() {
    options opt = nativetest::parseOptions({});
    auto ok = startUp(opt, steps, st);
    EXPECT_TRUE(ok) << ok.error().Message();
    g().clock = &clock;
    g().audio.Close();
    g().audio = audio.engine();
    live.onMap(10340, casterCell);
    live.live().Date = "0706131721";
    live.live().Key = testkit::MapKeyText("synthetic runtime");
    g().session = std::move(live.session);
  }
  ~foughtFight() override { g().audio.Close(); }

  game& g() { return *st.g; }
  // The live state, changed as the reader task would.
  template <class F>
  void server(F change) {
    std::lock_guard lock(online::sessionProbe(*g().session).mu);
    change(online::sessionProbe(*g().session).state);
  }
  // One frame ms after the fight began, read back once drawn and once the
  // sounds played so far (soundsBy of them) have reached the recorder, so
  // that each is stamped with the time of the frame that played it.
  shot frame(int ms, size_t soundsBy) {
    clock.Set(start.Add(std::chrono::milliseconds(ms)));
    window::Input in;
    in.Width = 1200;
    in.Height = 900;
    auto r = g().frame(window::Handle{win.window()}, in);
    EXPECT_TRUE(r) << r.error().Message();
    audio.rec->WaitEffects(soundsBy, 10s);
    return {g().renderer ? vulkan::readback(g().renderer->backend()) : vulkan::Frame{}};
  }
  // The fight begins: both fighters stand on their cells, the caster facing
  // up and left, the monster facing left; it is the monster's turn.
  void beginFight() {
    server([](online::State& s) {
      online::Combat& c = s.combat();
      c.Active = c.Started = true;
      c.Turn = monster;
      c.Order = {self, monster};
      const auto place = [&](int64_t id, int cell, int dir, int64_t gfx, int64_t kind, int64_t team) {
        online::Fighter& f = c.Fighters[id];
        f.ID = id;
        f.Cell = cell;
        f.Direction = dir;
        f.GFX = gfx;
        f.Kind = kind;
        f.Team = team;
        f.HP = 50;
        s.Actors[id] = f;
      };
      place(self, casterCell, 5, 10, 3, 0);
      place(monster, monsterCell, 4, monsterGFX, online::KindMonster, 1);
      c.Fighters[self].Sex = 1;
    });
  }
  // Appends one combat event, numbered after the last one.
  static online::CombatEvent& event(online::State& s, const char* kind, int64_t actor) {
    online::CombatEvent e;
    e.Seq = int64_t(s.Events.size()) + 1;
    e.Kind = kind;
    e.Actor = actor;
    e.Caster = self;
    e.Animation = -1;
    return s.Events.emplace_back(e);
  }

  // Where a fighter's picture is sampled: a little above its foot point,
  // inside both its standing picture and its fight frames.
  view::Point body(int cell) {
    const view::Point p = g().camera.feet(*g().scene.world, cell);
    return {p.X, p.Y - 8 * g().camera.scale};
  }
  // The band above a fighter where its floating texts rise.
  int textAbove(const shot& s, int cell, imaging::RGBA c, double low, double high) {
    const view::Point p = g().camera.feet(*g().scene.world, cell);
    const double k = g().camera.scale;
    return s.count(c, p.X - 70 * k, p.Y - high * k, p.X + 70 * k, p.Y - low * k);
  }

  nativetest::runtimeFolder rt{fightRuntime()};
  vulkan::testWindow win{1200, 900};
  online::sessionFixture live;
  base::FakeClock clock;
  worldtest::recordedAudio audio{clock};
  base::Time start = clock.Now().Add(1s);
  started st;
  shutdownSteps steps;
};

TEST_F(foughtFight, SpellCriticalHitDodgeAndDeathShowOnScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(win.window()) << win.error();
  frame(-1000, 0);
  ASSERT_TRUE(g().renderer);
  vulkan::enableReadback(g().renderer->backend());
  beginFight();

  // Both fighters stand: the caster facing up and left, the monster left.
  shot s = frame(0, 1);
  ASSERT_EQ(s.f.width, 1200u);
  ASSERT_TRUE(g().state.combat().Active);
  const auto shown = [&](const shot& at, int cell) { return at.at(body(cell).X, body(cell).Y); };
  const imaging::RGBA casterStands = standing(10, 5), monsterStands = standing(int(monsterGFX), 4);
  EXPECT_TRUE(shows(shown(s, casterCell), casterStands));
  EXPECT_TRUE(shows(shown(s, monsterCell), monsterStands));

  // The caster casts spell 17 at the monster (battle animation 1), lands a
  // critical hit, the monster loses 12 life points and dodges 2 AP.
  server([](online::State& s) {
    online::CombatEvent& cast = event(s, "cast", self);
    cast.Cell = monsterCell;
    cast.Action = 300;
    cast.Spell = 17;
    cast.Animation = 1;
    event(s, "critical", self);
    online::CombatEvent& hit = event(s, "damage", monster);
    hit.Cell = monsterCell;
    hit.Value = -12;
    online::CombatEvent& dodge = event(s, "resistAP", monster);
    dodge.Cell = monsterCell;
    dodge.Value = 2;
  });
  s = frame(100, 3);
  EXPECT_TRUE(shows(shown(s, casterCell), castRight)) << "the caster turns right to its target and casts";
  EXPECT_TRUE(shows(shown(s, monsterCell), monsterStands)) << "the hit lands later";

  // 100 ms into the critical: its ten rays burst 30 pixels above the
  // caster, the ray to the right from 18.5 to 29.5 pixels out.
  s = frame(200, 3);
  const view::Point caster = g().camera.feet(*g().scene.world, casterCell);
  const double k = g().camera.scale;
  EXPECT_TRUE(shows(s.at(caster.X + 24 * k, caster.Y - 30 * k), criticalCue));
  EXPECT_GT(textAbove(s, casterCell, criticalCue, 90, 130), 20) << "Coup critique !";
  EXPECT_TRUE(shows(shown(s, casterCell), castRight));
  EXPECT_TRUE(shows(shown(s, monsterCell), monsterStands));

  // The hit has landed (170 ms after it was seen): the monster plays its
  // hit clip, its number and the dodge float above it.
  s = frame(300, 4);
  EXPECT_TRUE(shows(shown(s, monsterCell), hitRight)) << "facing left: the mirrored right-hand strip";
  EXPECT_GT(textAbove(s, monsterCell, dodgeCue, 90, 130), 20) << "Esquive 2 PA";
  // The number's thin glyphs keep its exact tint only in their strokes' cores.
  EXPECT_GT(textAbove(s, monsterCell, hitNumber, 35, 90), 0) << "-12";
  EXPECT_TRUE(shows(s.at(caster.X + 34 * k, caster.Y - 30 * k), criticalCue)) << "the rays spread out";

  // Both clips have played out: the fighters stand as before, and the
  // burst, which lasts 260 ms, is over.
  s = frame(600, 4);
  EXPECT_FALSE(shows(s.at(caster.X + 34 * k, caster.Y - 30 * k), criticalCue));
  EXPECT_TRUE(shows(shown(s, casterCell), casterStands));
  EXPECT_TRUE(shows(shown(s, monsterCell), monsterStands));

  // The monster dies: it is no figure any more, its death plays where it
  // fell 170 ms after the frame that sees it, and then it is gone.
  server([](online::State& s) {
    event(s, "death", monster).Cell = monsterCell;
    s.combat().Fighters[monster].Dead = true;
  });
  s = frame(700, 4);
  EXPECT_TRUE(shows(shown(s, monsterCell), monsterStands)) << "waiting for the death to start";
  s = frame(900, 5);
  EXPECT_TRUE(shows(shown(s, monsterCell), dieRight));
  s = frame(1200, 5);
  EXPECT_FALSE(shows(shown(s, monsterCell), dieRight));
  EXPECT_FALSE(shows(shown(s, monsterCell), monsterStands));

  // A cue lives 1.5 s.
  s = frame(1700, 5);
  EXPECT_EQ(textAbove(s, casterCell, criticalCue, 90, 140), 0);
  EXPECT_EQ(textAbove(s, monsterCell, dodgeCue, 90, 140), 0);

  // The fight's start, the spell and the critical, the hit on the monster
  // once it lands, and its death.
  EXPECT_EQ(audio.heardSince(start, 5), (std::vector<heard>{{81, 0}, {143, 100}, {696, 100}, {463, 300}, {585, 900}}));
}

// Keeps the ends of turn the frames ask for.
class turnRecorder : public online::Offline {
 public:
  base::Result<> EndTurn() override {
    ++endTurns;
    return {};
  }
  base::Result<> RequestCastPreview(int64_t, int64_t) override { return {}; }

  int endTurns = 0;
};

TEST_F(foughtFight, TheFrameEndsTheOwnTurnWhenNothingIsLeftToDo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(win.window()) << win.error();
  turnRecorder fights;
  g().fightServer = &fights;
  g().menu.general.AutoEndTurn = true;
  frame(-1000, 0);
  // The own turn, with no movement or action points and no spell.
  beginFight();
  server([](online::State& s) {
    s.combat().Turn = self;
    s.combat().OwnTurn = 1;
  });
  frame(0, 0);  // the wait starts
  frame(1499, 0);
  EXPECT_EQ(fights.endTurns, 0) << "the wait lasts 1.5 s";
  frame(1500, 0);
  EXPECT_EQ(fights.endTurns, 1);
  EXPECT_EQ(g().message, "Plus aucune action possible : tour passé automatiquement.");
}

}  // namespace
