/*
 * Checks the choice of fight effects, the limits of the timed sound list, the worn slots and the
 * interface sounds. The first three are tested as plain calls on tables of cases. The interface
 * tests run through a fixture whose next step copies the state, changes it and compares the two,
 * with a real engine playing into a recorder.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "native/world/audio_test_support.h"
#include "native/world/event_sounds.h"

namespace world {

namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

online::Item item(int64_t id, int64_t slot) {
  online::Item it;
  it.ID = id;
  it.Slot = slot;
  return it;
}

TEST(FightSounds, EveryKindAndFighter) {
  online::Fighter player, playerSexOne, monster;
  player.Kind = 3;
  playerSexOne.Kind = 3;
  playerSexOne.Sex = 1;
  monster.Kind = -2;
  monster.Sex = 1;
  // An empty record stands for an event whose fighter is not in the fight; its Kind leads to the
  // effects of anyone who is not a player.
  const online::Fighter none;
  const auto ev = [](const char* kind, int64_t action = 0, int64_t animation = 0) {
    online::CombatEvent e;
    e.Kind = kind;
    e.Action = action;
    e.Animation = animation;
    return e;
  };
  const struct testCase {
    online::CombatEvent e;
    const online::Fighter& f;
    int64_t want;
  } cases[] = {
      {ev("cast", 303, -1), none, 283}, {ev("cast", 303, 4), none, 283},  {ev("cast", 300, 0), none, 143},
      {ev("cast", 300, -1), none, 0},   {ev("cast", 0, 3), none, 0},      {ev("cast", 306, 2), none, 0},
      {ev("death"), player, 580},       {ev("death"), playerSexOne, 584}, {ev("death"), monster, 585},
      {ev("death"), none, 585},         {ev("damage"), player, 749},      {ev("damage"), playerSexOne, 753},
      {ev("damage"), monster, 463},     {ev("damage"), none, 463},        {ev("failure"), none, 610},
      {ev("critical"), none, 696},      {ev("tackle"), player, 0},        {ev("heal"), player, 0},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(fightSound(c.e, c.f), c.want)
        << c.e.Kind << " " << c.e.Action << " " << c.e.Animation << " kind " << c.f.Kind << " sex " << c.f.Sex;
  }
}

TEST(FightSounds, PlaysAtMostFourDistinctDueSoundsAFrame) {
  // Ten seconds past t0 leaves room for due times before now, such as the one a full second late.
  const base::Time now = t0.Add(10s);
  const struct testCase {
    const char* name;
    std::vector<timedSound> queued;
    std::vector<int64_t> played;
    std::vector<timedSound> left;
  } cases[] = {
      {"four hits on four monsters sound once", {{463, now}, {463, now}, {463, now}, {463, now}}, {463}, {}},
      {"a death, a hit and a critical at once", {{585, now}, {463, now}, {696, now}}, {585, 463, 696}, {}},
      {"sounds still ahead wait in order",
       {{143, now.Add(1ms)}, {463, now}, {585, now.Add(2s)}},
       {463},
       {{143, now.Add(1ms)}, {585, now.Add(2s)}}},
      {"600 ms late is skipped, 500 ms late still plays", {{463, now.Add(-600ms)}, {585, now.Add(-500ms)}}, {585}, {}},
      {"a fifth distinct sound is dropped",
       {{1, now}, {2, now}, {3, now}, {4, now}, {5, now}, {6, now.Add(1s)}},
       {1, 2, 3, 4},
       {{6, now.Add(1s)}}},
      {"a skipped late sound does not take the id", {{463, now.Add(-1s)}, {463, now}}, {463}, {}},
  };
  for (const testCase& c : cases) {
    // playSounds replaces the list it is given, so each case runs on a copy and then compares what
    // stayed queued.
    std::vector<timedSound> q = c.queued;
    std::vector<int64_t> played;
    playSounds(q, now, [&](int64_t id) { played.push_back(id); });
    EXPECT_EQ(played, c.played) << c.name;
    EXPECT_EQ(q, c.left) << c.name;
  }
}

TEST(WornItems, SlotsZeroToFifteen) {
  const std::vector<online::Item> items = {
      item(5, 2), item(6, 15), item(7, 16), item(8, -1), item(9, 35), item(10, 2),
  };
  std::array<int64_t, 16> want{};
  want[2] = 10;  // the later item of one slot wins
  want[15] = 6;
  EXPECT_EQ(wornIDs(items), want);
}

// A character in the world with the audio engine on a recorder.
class interactionSoundsTest : public ::testing::Test {
 protected:
  interactionSoundsTest() {
    g.audio = audio.engine();
    // Any number but 0 will do: interactionSounds returns early while Self is 0.
    g.state.Self = 7;
  }
  // Runs the step on a new snapshot made from the current one by change.
  template <class F>
  void next(F change) {
    // The copy must be taken before change runs, or both snapshots would be equal and nothing
    // would sound.
    online::State before = g.state;
    change(g.state);
    interactionSounds(before, g.state, g.audio.Preferences(), guildMuted, [this](int64_t id) { g.audio.Play(id); });
  }
  std::vector<int64_t> played() {
    // The engine is closed before the recorder is read, so this belongs after the last step of a
    // test.
    g.audio.Close();
    return audio.ids();
  }

  // Members are built in this order and destroyed in reverse: the recorder needs the clock, and
  // the engine in g goes before the recorder it plays on.
  base::FakeClock clock;
  worldtest::recordedAudio audio{clock};
  bool guildMuted = false;
  struct {
    sound::Engine audio;
    online::State state;
  } g;
};

TEST_F(interactionSoundsTest, EachEventSoundsOnce) {
  next([](online::State& s) { ++s.GuildRevision; });
  next([](online::State& s) { s.Bank = true; });  // the bank is an exchange too, but 619 only
  next([](online::State& s) { s.Bank = false; });
  next([](online::State& s) { s.Shop = true; });
  next([](online::State&) {});                   // still open: nothing
  next([](online::State& s) { s.Actor = -5; });  // another partner
  next([](online::State& s) { s.Items = {item(1, 4)}; });
  next([](online::State& s) { s.Items = {item(2, 4)}; });          // a ring swapped
  next([](online::State& s) { s.Items.push_back(item(3, 40)); });  // a shortcut: nothing
  next([](online::State& s) { s.Items[0].Quantity = 2; });
  // In order: the guild message, the bank, the shop, the other partner, and two changes of slot 4.
  // Slot 40 and the new quantity leave the worn ids as they were.
  EXPECT_EQ(played(), (std::vector<int64_t>{696, 619, 627, 627, 288, 288}));
}

TEST_F(interactionSoundsTest, OneFramePlaysAtMostThree) {
  next([](online::State& s) {
    ++s.GuildRevision;
    s.Bank = true;
    s.Shop = true;
    s.Items = {item(1, 0)};
  });
  // The shop opens in the same step as the bank, whose branch is taken first, so 627 is missing
  // and three sounds remain.
  EXPECT_EQ(played(), (std::vector<int64_t>{696, 619, 288}));
}

TEST_F(interactionSoundsTest, NothingForANewCharacterOrWhileSilent) {
  const auto everything = [](online::State& s) {
    ++s.GuildRevision;
    s.Bank = !s.Bank;
    // The id rises by one a call, 1, 2, 3 and so on, so the worn items differ in each step that
    // uses this.
    s.Items = {item(s.Items.empty() ? 1 : s.Items[0].ID + 1, 0)};
  };
  g.state.Self = 0;
  next(everything);  // entering the world: the previous snapshot has no own actor
  next([&](online::State& s) {
    s.Self = 8;
    everything(s);
  });
  next([&](online::State& s) {
    s.Self = 9;  // a character change
    everything(s);
  });
  // From here Self stays 9 on both sides, so the steps below are held back by the mute or the
  // preferences, not by the character check.
  guildMuted = true;
  next([](online::State& s) { ++s.GuildRevision; });  // the guild channel is muted
  guildMuted = false;
  sound::Preferences p = g.audio.Preferences();
  p.GuildMessage = false;
  g.audio.SetPreferences(p);
  next([](online::State& s) { ++s.GuildRevision; });  // the option is off
  p.Enabled = false;
  g.audio.SetPreferences(p);
  // This step closes the bank, and the guild option is still off. The worn item going from 3 to 4
  // is the change that only Enabled being false keeps silent.
  next(everything);
  EXPECT_EQ(played(), std::vector<int64_t>{});
}

}  // namespace

}  // namespace world
