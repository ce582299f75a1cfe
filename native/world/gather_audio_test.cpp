/*
 * Checks which gathering sounds play and at what time, by stepping a gatherAudio through simulated
 * frames. The first tests feed actors or resources straight into it through run, which calls
 * advance after the check as the world frame does. The fixture at the end goes through
 * playGatherAudio itself, with a map, a state and skins. Times are offsets from t0, and no real
 * time passes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/board/board_test_support.h"
#include "native/world/gather_audio.h"

namespace world {

namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

struct heard {
  int64_t id;
  base::Duration at;  // since t0
  friend bool operator==(const heard&, const heard&) = default;
};

// Lets a failed comparison print entries such as 489@50ms.
std::ostream& operator<<(std::ostream& o, const heard& h) {
  return o << h.id << "@" << std::chrono::duration_cast<std::chrono::milliseconds>(h.at).count() << "ms";
}

// Runs the gathering checks in frames every step from `from` to `to`, each
// frame calling check and then advance, and lists what played when.
std::vector<heard> run(gatherAudio& a, base::Duration from, base::Duration to, base::Duration step,
                       const std::function<void(base::Time)>& check) {
  std::vector<heard> out;
  for (base::Duration d = from; d <= to; d += step) {
    const base::Time now = t0.Add(d);
    check(now);
    // Records the time of the frame in which the sound played, which can be later than the time it
    // was due.
    a.advance(now, [&](int64_t id) { out.push_back({id, d}); });
  }
  return out;
}

TEST(GatherAudio, ToolLoopOfGfx31SoundsEachCycle) {
  gatherAudio a;
  const auto loop = [&](int64_t gfx) { return [&a, gfx](base::Time now) { a.actor(gfx, 17, 10, t0, now); }; };
  // Ten frames last 500 ms, so the cycles begin at 0, 500 and 1000 ms and each sounds one frame
  // later. The cycle beginning at 1500 ms would be heard at 1550 ms, after the run.
  EXPECT_EQ(run(a, 0ms, 1500ms, 50ms, loop(31)), (std::vector<heard>{{489, 50ms}, {489, 550ms}, {489, 1050ms}}));
  gatherAudio other;
  EXPECT_TRUE(run(other, 0ms, 1500ms, 50ms, [&](base::Time now) { other.actor(30, 17, 10, t0, now); }).empty());
  // Without the check for frames above 0, the cycle would be zero long and the elapsed time would
  // be divided by it.
  gatherAudio noFrames;
  EXPECT_TRUE(run(noFrames, 0ms, 1500ms, 50ms, [&](base::Time now) { noFrames.actor(31, 17, 0, t0, now); }).empty());
}

TEST(GatherAudio, StrikingFrameOfToolAnimation18ByGfx) {
  const struct {
    int64_t gfx;
    int frame;  // 0: silent
  } cases[] = {{10, 12}, {11, 12}, {21, 12}, {101, 12}, {20, 10}, {31, 10}, {71, 10},
               {90, 7},  {110, 9}, {121, 9}, {12, 0},   {91, 12}, {130, 0}};
  for (const auto& c : cases) {
    gatherAudio a;
    // Thirty frames last 1.5 s, so this run covers the clip twice over. The strike is timed from
    // start alone and is still heard once.
    const auto got = run(a, 0ms, 3s, 50ms, [&](base::Time now) { a.actor(c.gfx, 18, 30, t0, now); });
    if (c.frame == 0) {
      EXPECT_TRUE(got.empty()) << c.gfx;
    } else {
      // Frame n shows at (n - 1) x 50 ms; its sound follows 50 ms later, once.
      EXPECT_EQ(got, (std::vector<heard>{{554, 50ms * c.frame}})) << c.gfx;
    }
  }
  gatherAudio other;
  EXPECT_TRUE(run(other, 0ms, 3s, 50ms, [&](base::Time now) { other.actor(10, 16, 30, t0, now); }).empty());
}

TEST(GatherAudio, ResourceAnimations) {
  // Animation frame 17 shows at 16 x 50 = 800 ms and is heard at 850 ms; frame 25 is heard at 1250
  // ms. Objects 7528, 7533 and 7550 lie just outside the sounding numbers.
  const struct {
    int64_t object;
    int64_t frame;
    std::vector<heard> want;
  } cases[] = {
      {7531, 3, {{518, 50ms}}},
      {7529, 3, {{516, 50ms}}},
      {7544, 3, {{516, 50ms}}},
      {7530, 3, {{518, 850ms}}},
      {7549, 3, {{518, 850ms}}},
      {7537, 2, {{516, 1250ms}}},
      {7532, 2, {{516, 1250ms}}},
      {7543, 2, {{516, 1250ms}}},
      {7531, 1, {}},
      {7533, 3, {}},
      {7528, 2, {}},
      {7550, 3, {}},
  };
  for (const auto& c : cases) {
    gatherAudio a;
    EXPECT_EQ(run(a, 0ms, 2s, 50ms, [&](base::Time now) { a.resource(c.object, c.frame, t0, now); }), c.want)
        << c.object << " frame " << c.frame;
  }
}

TEST(GatherAudio, MomentsOfOneFramePlayFiftyMillisecondsApartInTimeOrder) {
  gatherAudio a;
  // The first check, as after a map load, finds every moment already passed.
  const auto both = [&](base::Time now) {
    a.actor(90, 18, 30, t0.Add(-400ms), now);  // frame 7 at -100 ms
    a.resource(7531, 3, t0.Add(-300ms), now);  // frame 1 at -300 ms
  };
  // The sounds are due at -250 and -50 ms, so 518 goes first although it was cued second. The next
  // may play from 50 ms on, and the first 20 ms step past that is 60 ms.
  EXPECT_EQ(run(a, 0ms, 200ms, 20ms, both), (std::vector<heard>{{518, 0ms}, {554, 60ms}}));
  // Frames coarser than the spacing still play one sound a frame.
  gatherAudio late;
  const auto three = [&](base::Time now) {
    late.resource(7531, 3, t0.Add(-300ms), now);
    late.resource(7529, 3, t0.Add(-200ms), now);
    late.resource(7544, 3, t0.Add(-100ms), now);
  };
  // All three are overdue at the first frame, yet each advance plays one, so they come out 100 ms
  // apart.
  EXPECT_EQ(run(late, 0ms, 300ms, 100ms, three), (std::vector<heard>{{518, 0ms}, {516, 100ms}, {516, 200ms}}));
}

// The world frame's gathering step on an open map with resources on cells
// 40 and 41 and one off the map.
class playGatherAudioTest : public ::testing::Test {
 protected:
  playGatherAudioTest() {
    map.Cells[40].Object2 = 7531;
    map.Cells[41].Object2 = 7529;
    state.ResourceFrames[40] = {3, t0};
    state.ResourceFrames[41] = {3, t0.Add(100ms)};
    state.ResourceFrames[5000] = {3, t0};
  }
  // The frames every 50 ms from `from` to `to`; what played, in order.
  std::vector<int64_t> frames(base::Duration from, base::Duration to, bool sound = true) {
    std::vector<int64_t> out;
    for (auto d = from; d <= to; d += 50ms) {
      playGatherAudio(
          q, art, state, &map, sound, [&](int64_t id) { out.push_back(id); }, t0.Add(d));
    }
    return out;
  }

  maps::Map map = board::openMap(15, 17);
  online::State state;
  actorArt art;
  gatherAudio q;
};

TEST_F(playGatherAudioTest, ResourceCellsOfTheMapSound) {
  // Cell 40 is heard at 50 ms and cell 41, which started 100 ms later, at 150 ms. The entry for
  // cell 5000 has to be skipped before the map is indexed.
  EXPECT_EQ(frames(0ms, 400ms), (std::vector<int64_t>{518, 516}));
}

TEST_F(playGatherAudioTest, AGatheringActorSoundsByTheGatherPoseOfItsSkin) {
  state.ResourceFrames.clear();
  constexpr int64_t rod = 596;
  // Filled in by hand, so the tool's animation is known without reading a table from the artwork
  // folder.
  art.toolAnimations = {{rod, 17}};
  online::Actor& a = state.Actors[7];
  a.ID = 7;
  a.Cell = 100;
  a.GatherCell = 100;
  a.Direction = 1;
  a.GFX = 31;
  a.Accessories = {rod, 0, 0, 0, 0};
  a.GatherStart = t0;
  a.GatherUntil = t0.Add(20s);
  EXPECT_EQ(frames(0ms, 400ms), std::vector<int64_t>{}) << "no skin, no pose to follow";

  skin s;
  // Only the number of frames matters for the sound, so empty tiles are enough. They are set for
  // direction 1, the way the actor faces.
  s.gather[1].resize(10);
  art.skins[art.mapSkin(a)] = s;
  // The frames above moved the check time past t0, so without a fresh start the first 489 would be
  // missed.
  q = {};
  EXPECT_EQ(frames(0ms, 600ms), (std::vector<int64_t>{489, 489}));
}

TEST_F(playGatherAudioTest, NothingFromFramesOfAFightALoadingMapOrWithoutSound) {
  const struct {
    const char* name;
    // Takes the state, the sound flag and whether to begin or end the hold, so one table covers
    // holds kept in either place.
    std::function<void(online::State&, bool&, bool)> hold;
  } cases[] = {
      {"fight", [](online::State& s, bool&, bool on) { s.combat().Active = on; }},
      {"loading map", [](online::State& s, bool&, bool on) { s.LoadingMap = on; }},
      {"sound off", [](online::State&, bool& sound, bool on) { sound = !on; }},
  };
  for (const auto& c : cases) {
    q = {};
    bool sound = true;
    c.hold(state, sound, true);
    EXPECT_EQ(frames(0ms, 400ms, sound), std::vector<int64_t>{}) << c.name;
    // The check time has to advance during the hold as well; the silence expected below depends on
    // it.
    EXPECT_EQ(q.previous, t0.Add(400ms)) << c.name;
    EXPECT_TRUE(q.queue.empty()) << c.name;
    c.hold(state, sound, false);
    // The moments passed during those frames are not found afterwards.
    EXPECT_EQ(frames(450ms, 800ms, sound), std::vector<int64_t>{}) << c.name;
  }
}

}  // namespace

}  // namespace world
