#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/world/audio_test_support.h"
#include "cmd/native/game.h"
#include "native/board/board_test_support.h"

namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

// The world's gathering step on an open map with the recorder's engine.
class playGatherAudioTest : public ::testing::Test {
 protected:
  playGatherAudioTest() {
    g.audio = audio.engine();
    g.world = board::openMap(15, 17);
    g.world->Cells[40].Object2 = 7531;
    g.world->Cells[41].Object2 = 7529;
    g.state.ResourceFrames[40] = {3, t0};
    g.state.ResourceFrames[41] = {3, t0.Add(100ms)};
    g.state.ResourceFrames[5000] = {3, t0};  // off the map
  }
  std::vector<int64_t> played() {
    g.audio.Close();
    return audio.ids();
  }

  base::FakeClock clock;
  worldtest::recordedAudio audio{clock};
  game g;
};

TEST_F(playGatherAudioTest, ResourceCellsOfTheMapSound) {
  for (auto d = 0ms; d <= 400ms; d += 50ms) g.playGatherAudio(t0.Add(d));
  EXPECT_EQ(played(), (std::vector<int64_t>{518, 516}));
}

TEST_F(playGatherAudioTest, NothingFromFramesOfAFightOrALoadingMap) {
  const struct {
    const char* name;
    std::function<void(game&, bool)> hold;
  } cases[] = {
      {"fight", [](game& g, bool on) { g.state.combat().Active = on; }},
      {"loading map", [](game& g, bool on) { g.state.LoadingMap = on; }},
  };
  for (const auto& c : cases) {
    g.gatherAudio = {};
    c.hold(g, true);
    for (auto d = 0ms; d <= 400ms; d += 50ms) g.playGatherAudio(t0.Add(d));
    EXPECT_EQ(g.gatherAudio.previous, t0.Add(400ms)) << c.name;
    EXPECT_TRUE(g.gatherAudio.queue.empty()) << c.name;
    c.hold(g, false);
    // The moments passed during those frames are not found afterwards.
    for (auto d = 450ms; d <= 800ms; d += 50ms) g.playGatherAudio(t0.Add(d));
  }
  EXPECT_EQ(played(), std::vector<int64_t>{});
}

}  // namespace
