/*
 * Runs a real engine against the recorder with a fake clock, so the time of each started effect
 * can be compared exactly.
 */
#include "native/sound/recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "native/sound/engine.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace sound {
namespace {

using namespace std::chrono_literals;

TEST(Recorder, ReadsBackStartedEffectsWithTheirTimes) {
  testkit::UserDirsOverride dirs;
  testkit::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sound");
  // Gives the map music and an ambience track, so there is other traffic that must not be counted.
  std::ofstream(dir.path() / "sound" / "maps.txt") << "10340 12 7\n";
  base::FakeClock clock;
  auto rec = Recorder::New(clock);
  Engine e = Engine::newEngine(dir.path().string(), rec->Sink());
  Preferences p;
  p.Enabled = true;
  e.SetPreferences(p);
  e.SetMap(10340);  // music and ambience are not effects
  const base::Time t0 = clock.Now();
  e.Play(463);
  // The clock may move only after the first play has arrived, or 463 could be stamped 250 ms late.
  ASSERT_TRUE(rec->WaitEffects(1, 10s));
  clock.Advance(250ms);
  for (int64_t fx : {585, 696, 143, 283}) e.Play(fx);  // the fifth reuses channel 3
  e.Close();
  const std::vector<Recorder::Played> want = {
      {463, t0}, {585, t0.Add(250ms)}, {696, t0.Add(250ms)}, {143, t0.Add(250ms)}, {283, t0.Add(250ms)}};
  EXPECT_EQ(rec->Effects(), want);
  // Only five effects were started, so waiting for a sixth must time out.
  EXPECT_FALSE(rec->WaitEffects(6, 1ms));
  const auto sent = rec->Commands();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().command, "close brenlo6");
}

}  // namespace
}  // namespace sound
