#include <gtest/gtest.h>

#include <chrono>

#include "native/world/audio_test_support.h"
#include "native/world/combat_animation.h"
#include "native/board/board_test_support.h"

namespace world {

namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();
constexpr int W = 15;
constexpr int S = 2 * W - 1;

TEST(CombatFacing, TurnsTowardsTheTargetOnScreen) {
  maps::Map m = board::openMap(W, 17);
  const int at = 5 * S + 7;
  maps::Map raised = m;
  raised.Cells[size_t(at + S)].Level = 9;  // two levels up: 40 pixels higher
  const struct {
    const char* name;
    int to;
    int want;
  } cases[] = {
      {"right", at + 1, 0},          {"down right", at + W, 1},   {"straight below", at + S, 2},
      {"down left", at + W - 1, 3},  {"left", at - 1, 4},         {"up left", at - W, 5},
      {"straight above", at - S, 6}, {"up right", at - W + 1, 7}, {"far right, a bit down", at + 4 + W, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(facing(m, at, c.to), c.want) << c.name;
  // The row below, raised above the caster's ground.
  EXPECT_EQ(facing(raised, at, at + S), 6);
}

// One step of a pose script: schedule name at start (ms after t0), the
// timeline's clock at now.
struct placed {
  const char* name;
  int start;
  int now;
  int dir = 0;
};

pose at(const char* name, int ms, int dir = 0) { return pose{name, t0.Add(std::chrono::milliseconds(ms)), dir}; }

TEST(CombatTimeline, SchedulingKeepsTheLatestStartedPoseCurrent) {
  const struct testCase {
    const char* name;
    std::vector<placed> script;
    pose current;
    std::vector<pose> pending;
  } cases[] = {
      {"the first pose is current even ahead", {{"cast", 500, 0}}, at("cast", 500), {}},
      {"a hit before a waiting cast shows first, the cast waits",
       {{"cast", 500, 0}, {"damage", 170, 0}},
       at("damage", 170),
       {at("cast", 500)}},
      {"later poses wait in start order",
       {{"cast", 0, 0}, {"damage", 400, 0}, {"melee", 200, 0}, {"anim3", 300, 0}},
       at("cast", 0),
       {at("melee", 200), at("anim3", 300), at("damage", 400)}},
      {"the same start twice: the later replaces the earlier",
       {{"cast", 0, 0}, {"damage", 300, 0}, {"melee", 300, 0, 4}, {"anim2", 0, 0, 6}},
       at("anim2", 0, 6),
       {at("melee", 300, 4)}},
      {"a pose already started replaces the current one",
       {{"cast", 0, 0}, {"damage", 100, 200}},
       at("damage", 100),
       {}},
      {"an older pose than the current one that started is dropped in favour of it",
       {{"cast", 100, 200}, {"damage", 50, 200}},
       at("cast", 100),
       {}},
      {"a death drops everything waiting",
       {{"cast", 0, 0}, {"damage", 300, 0}, {"death", 200, 0}},
       at("death", 200),
       {}},
      {"whatever follows a death replaces it", {{"death", 0, 0}, {"damage", 900, 0}}, at("damage", 900), {}},
  };
  for (const testCase& c : cases) {
    animationState a;
    for (const placed& p : c.script) {
      a.schedule(7, p.name, t0.Add(std::chrono::milliseconds(p.start)), p.dir,
                 t0.Add(std::chrono::milliseconds(p.now)));
    }
    EXPECT_EQ(a.current[7], c.current) << c.name;
    const auto it = a.pending.find(7);
    EXPECT_EQ(it == a.pending.end() ? std::vector<pose>{} : it->second, c.pending) << c.name;
    if (it != a.pending.end()) {
      EXPECT_FALSE(it->second.empty()) << c.name;
    }
  }
}

using worldtest::heard;

// A fight on an open board replayed frame by frame on fake time, with the
// audio engine's commands recorded: fighter 1 is the own character (class
// 3, sex 1), 2 to 5 are monsters.
class fightReplay : public ::testing::Test {
 protected:
  static constexpr int64_t self = 1;
  static constexpr int64_t cell = 5 * S + 7;

  fightReplay() {
    clock.Set(t0);
    g.audio = audio.engine();
    g.world = board::openMap(W, 17);
    g.state = board::ownTurn(cell);
    online::Fighter& me = g.state.combat().Fighters[self];
    me.Kind = 3;
    me.Sex = 1;
    me.Direction = 9;  // low three bits: 1
    for (int64_t id = 2; id <= 5; ++id) board::addFighter(g.state, id, cell + S * (id - 1), 1).Kind = -2;
  }
  online::CombatEvent& add(const char* kind, int64_t actor) {
    online::CombatEvent e;
    e.Seq = int64_t(g.state.Events.size()) + 1;
    e.Kind = kind;
    e.Actor = actor;
    e.Caster = self;
    e.Animation = -1;
    return g.state.Events.emplace_back(e);
  }
  online::CombatEvent& cast(int64_t actor, int64_t target, int64_t action, int64_t spell, int64_t animation) {
    online::CombatEvent& e = add("cast", actor);
    e.Cell = target;
    e.Action = action;
    e.Spell = spell;
    e.Animation = animation;
    return e;
  }
  // One frame at ms after t0, once the sounds played so far have reached
  // the recorder.
  void frame(int ms, size_t soundsBy) {
    clock.Set(t0.Add(std::chrono::milliseconds(ms)));
    g.actions.update(
        g.state, &*g.world, g.effects, g.audio.Preferences().Enabled, [this](int64_t id) { g.audio.Play(id); },
        clock.Now());
    audio.rec->WaitEffects(soundsBy, 10s);
  }
  std::vector<heard> heardAll() {
    g.audio.Close();
    return audio.heardSince(t0);
  }
  const pose& current(int64_t id) { return g.actions.current[id]; }

  base::FakeClock clock;
  worldtest::recordedAudio audio{clock};
  // What the timeline reads and drives.
  struct {
    sound::Engine audio;
    std::optional<maps::Map> world;
    online::State state;
    vfx::Engine effects;
    animationState actions;
  } g;
};

TEST_F(fightReplay, CastsHitsAndDeathsArePosedAndSoundedOnTheirTimes) {
  // A spell on the monster straight below: the caster turns to it.
  cast(self, cell + S, 300, 17, 4);
  online::CombatEvent& hit = add("damage", 2);
  hit.Cell = cell + S;
  frame(0, 1);
  EXPECT_EQ(current(self), at("anim4", 0, 2));
  // The effects gave no hit time: the hit lands 170 ms after it was seen.
  EXPECT_EQ(current(2), at("damage", 170, 0));
  EXPECT_EQ(g.actions.last, 2);

  frame(100, 1);
  frame(200, 2);  // the hit sounds 30 ms late

  // A weapon attack followed by a spell of the same fighter: the spell's
  // effect, and so its pose, wait for the attack (a cast with action 0 has
  // no sound).
  cast(self, cell + 1, 303, 0, 7);
  add("damage", 3).Caster = self;
  cast(self, cell - 1, 0, 17, 2);
  frame(300, 3);
  EXPECT_EQ(current(self), at("melee", 300, 0));
  EXPECT_EQ(g.actions.pending[self], (std::vector<pose>{at("cast", 500, 4)}));
  EXPECT_EQ(current(3), at("damage", 470, 0));
  frame(480, 4);
  frame(520, 4);
  EXPECT_EQ(current(self), at("cast", 500, 4));
  EXPECT_FALSE(g.actions.pending.contains(self));

  // Four hits on four monsters in one frame sound once; a death of the own
  // character (sex 1) and a critical in the same frame sound as well.
  for (int64_t id = 2; id <= 5; ++id) add("damage", id);
  add("death", self);
  add("critical", self);
  frame(1000, 5);
  EXPECT_EQ(current(self), at("death", 1170, 1));
  frame(1200, 7);
  // Neither a hit nor a tackle moves a dead fighter any more.
  add("damage", self);
  add("tackle", self);
  frame(1300, 7);
  EXPECT_EQ(current(self), at("death", 1170, 1));
  frame(1500, 8);

  // A stalled client skips the hit that is more than half a second late.
  add("damage", 4);
  frame(1600, 8);
  frame(2300, 8);

  EXPECT_EQ(heardAll(),
            (std::vector<heard>{
                {143, 0}, {463, 200}, {283, 300}, {463, 480}, {696, 1000}, {463, 1200}, {584, 1200}, {753, 1500}}));
}

TEST_F(fightReplay, CastClipsByActionAndSpell) {
  const struct {
    int64_t action, spell, animation;
    const char* want;  // nullptr: no pose
  } cases[] = {
      {303, 0, 0, "melee"}, {303, 5, 6, "melee"}, {300, 17, 3, "anim3"},  {300, 17, 0, "anim0"},
      {0, 0, 2, "melee"},   {0, 17, 2, "cast"},   {300, 17, -1, nullptr}, {303, 0, -1, nullptr},
  };
  int ms = 0;
  for (const auto& c : cases) {
    g.actions = {};
    g.state.Events.clear();
    g.effects = {};
    cast(self, cell, c.action, c.spell, c.animation);  // its own cell: the fighter keeps its direction
    frame(ms += 1000, 0);
    if (!c.want) {
      EXPECT_FALSE(g.actions.current.contains(self)) << c.action << " " << c.spell << " " << c.animation;
    } else {
      EXPECT_EQ(current(self), at(c.want, ms, 1)) << c.action << " " << c.spell << " " << c.animation;
    }
  }
}

TEST_F(fightReplay, TacklesDodgesAndFightersNotInTheFight) {
  add("tackle", 2);
  add("resistAP", 3).Value = 2;
  add("failure", 9);  // no such fighter: a cue and a sound, no pose
  add("damage", 9);
  g.state.combat().Fighters[4].Dead = true;
  add("tackle", 4);
  frame(0, 1);
  EXPECT_EQ(current(2), at("damage", 0, 0));
  EXPECT_FALSE(g.actions.current.contains(3));
  EXPECT_FALSE(g.actions.current.contains(9));
  EXPECT_FALSE(g.actions.current.contains(4));
  EXPECT_EQ(g.actions.last, 5);
  ASSERT_EQ(g.actions.cues.list.size(), 4u);
  EXPECT_EQ(g.actions.cues.list[1].event.Kind, "resistAP");
  frame(200, 2);
  EXPECT_EQ(heardAll(), (std::vector<heard>{{610, 0}, {463, 200}}));
}

TEST_F(fightReplay, OutsideAFightNothingHappens) {
  g.state.combat().Active = false;
  add("damage", 2);
  cast(self, cell + 1, 303, 0, 0);
  frame(0, 0);
  frame(500, 0);
  EXPECT_EQ(g.actions.last, 0);
  EXPECT_TRUE(g.actions.current.empty());
  EXPECT_TRUE(g.actions.sounds.empty());
  EXPECT_EQ(g.effects.Impact(1), base::Time{});
  EXPECT_TRUE(heardAll().empty());
}

TEST_F(fightReplay, SoundOffQueuesNothing) {
  g.audio.Close();
  g.audio = audio.engine(false);
  add("damage", 2);
  frame(0, 0);
  EXPECT_EQ(current(2), at("damage", 170, 0));
  EXPECT_TRUE(g.actions.sounds.empty());
}

}  // namespace

}  // namespace world
