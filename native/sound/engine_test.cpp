#include "native/sound/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/system.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

// SDL's session-bus connection lives as long as the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace sound {
namespace {

// A command sink that records every command; commands beginning with a
// failing prefix are refused, and the sink can be held shut.
class recorder {
 public:
  Command sink(std::shared_ptr<recorder> self) {
    return [self](std::string_view c) { return self->send(c); };
  }
  std::vector<std::string> commands() {
    std::lock_guard lock(mu_);
    return commands_;
  }
  void failOn(std::string prefix) {
    std::lock_guard lock(mu_);
    failing_.push_back(std::move(prefix));
  }
  void hold() {
    std::lock_guard lock(mu_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mu_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Waits until a command is stuck in the held sink.
  bool waitBlocked() {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return blocked_; });
  }

 private:
  base::Result<> send(std::string_view c) {
    std::unique_lock lock(mu_);
    commands_.emplace_back(c);
    blocked_ = held_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
    blocked_ = false;
    for (const std::string& p : failing_)
      if (c.starts_with(p)) return base::Fail("MCI error 9");
    return {};
  }

  std::mutex mu_;
  std::condition_variable changed_;
  std::vector<std::string> commands_;
  std::vector<std::string> failing_;
  bool held_ = false;
  bool blocked_ = false;
};

Preferences on() {
  Preferences p;
  p.Enabled = true;
  return p;
}

class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "cache" / "sound");
    std::ofstream(dir_.file("cache/sound/maps.txt")) << "10340 12 7 8 | 40\n10341 12 7\n10342 13\n";
    base::LogToFile(dir_.file("log.txt"));
  }
  void TearDown() override { base::LogToFile(""); }

  Engine start() { return Engine::newEngine(dir_.file("cache"), rec_->sink(rec_)); }
  // The worker names tracks with forward slashes on every system.
  std::string sounds() const { return std::filesystem::absolute(dir_.path() / "cache" / "sound").generic_string(); }
  std::string open(const char* folder, int track, int channel) const {
    return base::Sprintf("open %q type mpegvideo alias brenlo%d",
                         base::Sprintf("%s/%s/%d.mp3", sounds(), folder, track), channel);
  }
  std::filesystem::path prefFile() const { return dirs_.ConfigDir() / "brenlo-native" / "audio.json"; }
  // An engine whose worker is stuck in its first command.
  Engine startBlocked() {
    Engine e = start();
    e.SetPreferences(on());
    rec_->hold();
    e.Play(1);
    EXPECT_TRUE(rec_->waitBlocked());
    return e;
  }
  std::string log() const { return base::ReadFile(dir_.file("log.txt")).value_or(""); }

  testkit::UserDirsOverride dirs_;
  testkit::TempDir dir_;
  std::shared_ptr<recorder> rec_ = std::make_shared<recorder>();
};

TEST_F(EngineTest, ScriptedSessionSendsTheExactCommands) {
  Engine e = start();
  ASSERT_TRUE(e);
  Preferences p = on();
  p.Music = 37;
  e.SetPreferences(p);
  e.SetMap(10340);
  e.SetMap(10341);     // same music: channel 0 keeps playing
  e.SetCombat(true);   // no battle tracks here: nothing changes
  e.SetMap(10340);     // the fight goes on where there is a battle track
  e.SetCombat(false);  // the map's music again, from the start
  for (int fx : {51, 52, 53, 54, 55}) e.Play(fx);
  p.MuteMusic = true;
  e.SetPreferences(p);
  p.Ambience = 50;
  e.SetPreferences(p);
  p.MuteEffects = true;
  e.SetPreferences(p);
  e.Play(9);  // effects muted: nothing posted
  p.Enabled = false;
  e.SetPreferences(p);
  e.SetMap(10342);  // kept while disabled
  e.SetPreferences(on());
  e.Close();

  const std::vector<std::string> want = {
      open("musics", 12, 0),
      "setaudio brenlo0 volume to 370",
      "play brenlo0 repeat",
      open("effects", 7, 1),
      "play brenlo1 repeat",
      open("effects", 8, 2),
      "play brenlo2 repeat",
      "close brenlo2",
      "close brenlo0",
      open("musics", 40, 0),
      "setaudio brenlo0 volume to 370",
      "play brenlo0 repeat",
      open("effects", 8, 2),
      "play brenlo2 repeat",
      "close brenlo0",
      open("musics", 12, 0),
      "setaudio brenlo0 volume to 370",
      "play brenlo0 repeat",
      open("effects", 51, 3),
      "play brenlo3",
      open("effects", 52, 4),
      "play brenlo4",
      open("effects", 53, 5),
      "play brenlo5",
      open("effects", 54, 6),
      "play brenlo6",
      "close brenlo3",
      open("effects", 55, 3),
      "play brenlo3",
      "close brenlo0",
      "setaudio brenlo1 volume to 500",
      "setaudio brenlo2 volume to 500",
      "close brenlo3",
      "close brenlo4",
      "close brenlo5",
      "close brenlo6",
      "close brenlo1",
      "close brenlo2",
      open("musics", 13, 0),
      "play brenlo0 repeat",
      "close brenlo0",
  };
  EXPECT_EQ(rec_->commands(), want);
  // Changed preferences are saved on close.
  EXPECT_EQ(loadPreferences(prefFile()), on());
  EXPECT_EQ(e.Preferences().Enabled, false);
}

TEST_F(EngineTest, LeavingTheWorldStopsMusicAndAmbience) {
  Engine e = start();
  e.SetPreferences(on());
  e.SetMap(10340);
  e.SetCombat(false);
  e.SetMap(0);
  e.SetMap(99999);  // not in the index: silence as well
  e.Close();
  const std::vector<std::string> want = {
      open("musics", 12, 0), "play brenlo0 repeat", open("effects", 7, 1), "play brenlo1 repeat", open("effects", 8, 2),
      "play brenlo2 repeat", "close brenlo0",       "close brenlo1",       "close brenlo2",
  };
  EXPECT_EQ(rec_->commands(), want);
}

TEST_F(EngineTest, FailedCommandsCloseTheChannelAndAreRetried) {
  rec_->failOn(open("musics", 12, 0));
  rec_->failOn("setaudio brenlo1");
  rec_->failOn("play brenlo2");
  Engine e = start();
  Preferences p = on();
  p.Ambience = 60;
  e.SetPreferences(p);
  e.SetMap(10340);
  // The same tracks again: every closed channel is tried anew.
  p.Effects = 10;
  e.SetPreferences(p);
  e.Close();
  const std::vector<std::string> round = {
      open("musics", 12, 0), open("effects", 7, 1), "setaudio brenlo1 volume to 600",
      "close brenlo1",       open("effects", 8, 2), "setaudio brenlo2 volume to 600",
      "play brenlo2 repeat", "close brenlo2",
  };
  std::vector<std::string> want = round;
  want.insert(want.end(), round.begin(), round.end());
  EXPECT_EQ(rec_->commands(), want);
  EXPECT_NE(log().find("audio musics 12: MCI error 9"), std::string::npos) << log();
}

TEST_F(EngineTest, BattleTrackIsDrawnFromTheMapsList) {
  std::ofstream(dir_.file("cache/sound/maps.txt")) << "1 5 | 40 41 42\n";
  // Rounds of fights small enough for the queue, in fresh engines.
  for (int round = 0; round < 3; ++round) {
    Engine e = start();
    e.SetPreferences(on());
    e.SetMap(1);
    for (int k = 0; k < 7; ++k) {
      e.SetCombat(true);
      e.SetCombat(false);
    }
    e.Close();
  }
  std::vector<std::string> battleOpens;
  for (const std::string& c : rec_->commands())
    if (c.starts_with("open") && c != open("musics", 5, 0)) battleOpens.push_back(c);
  ASSERT_EQ(battleOpens.size(), 21u);
  std::set<std::string> distinct(battleOpens.begin(), battleOpens.end());
  for (const std::string& c : distinct)
    EXPECT_TRUE(c == open("musics", 40, 0) || c == open("musics", 41, 0) || c == open("musics", 42, 0)) << c;
  EXPECT_GT(distinct.size(), 1u);
}

TEST_F(EngineTest, PreferencesAreSavedOnlyWhenChanged) {
  {
    Engine e = start();
    e.SetPreferences(Preferences{});  // equal to the defaults
    e.Close();
    EXPECT_FALSE(std::filesystem::exists(prefFile()));
  }
  {
    Engine e = start();
    Preferences p = e.Preferences();
    p.Music = 250;  // clamps to the current 100
    e.SetPreferences(p);
    e.Close();
    EXPECT_FALSE(std::filesystem::exists(prefFile()));
  }
  {
    Engine e = start();
    Preferences p = e.Preferences();
    p.Music = 40;
    e.SetPreferences(p);
    p.Music = 100;
    e.SetPreferences(p);  // changed back: still rewritten
    e.Close();
    EXPECT_EQ(loadPreferences(prefFile()), Preferences{});
  }
  Preferences saved = on();
  saved.Effects = 30;
  ASSERT_TRUE(savePreferences(prefFile(), saved).has_value());
  Engine e = start();
  EXPECT_EQ(e.Preferences(), saved);
}

// A refused file is kept beside the first one saved over it, as the display
// preferences are; a file that is never saved over stays where it is.
TEST_F(EngineTest, ARejectedFileIsKeptAsideByTheFirstSave) {
  const std::string damaged = "{\"enabled\":true,\"music\":\"loud\"}\n";
  const std::filesystem::path bad = prefFile().string() + ".bad";
  ASSERT_TRUE(base::MakePrivateDir(prefFile().parent_path()));
  ASSERT_TRUE(base::WriteFileAtomic(prefFile(), damaged));
  {
    Engine e = start();
    EXPECT_EQ(e.Preferences(), Preferences{});
    e.Close();
    EXPECT_EQ(base::ReadFile(prefFile()).value_or(""), damaged);
    EXPECT_FALSE(std::filesystem::exists(bad));
  }
  Engine e = start();
  e.SetPreferences(on());
  e.Close();
  EXPECT_EQ(base::ReadFile(bad).value_or(""), damaged);
  EXPECT_EQ(loadPreferences(prefFile()), on());
  EXPECT_NE(log().find("audio preferences: the rejected file is kept as " + bad.string()), std::string::npos) << log();
  // The file saved now is accepted: the next save keeps nothing more aside.
  std::filesystem::remove(bad);
  Engine again = start();
  again.SetPreferences(Preferences{});
  again.Close();
  EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST_F(EngineTest, MissingIndexGivesTheMissingEngine) {
  std::filesystem::remove(dir_.file("cache/sound/maps.txt"));
  Engine e = start();
  EXPECT_FALSE(e);
  EXPECT_NE(log().find("maps.txt"), std::string::npos);
  e.SetPreferences(on());
  e.SetMap(10340);
  e.SetCombat(true);
  e.Play(3);
  EXPECT_EQ(e.Preferences(), Preferences{});
  e.Close();
  EXPECT_TRUE(rec_->commands().empty());
  EXPECT_FALSE(std::filesystem::exists(prefFile()));
  Engine none;
  none.Play(1);
  none.Close();
}

TEST_F(EngineTest, ClosedEngineDoesNothing) {
  Engine e = start();
  e.SetPreferences(on());
  e.Close();
  e.SetPreferences(on());
  e.SetMap(10340);
  e.Play(4);
  e.Close();
  EXPECT_TRUE(rec_->commands().empty());
}

// The window thread's calls, run on a thread of their own so that the test
// can see whether they wait for the held worker.
class caller {
 public:
  explicit caller(std::function<void()> calls)
      : thread_([this, calls] {
          calls();
          std::lock_guard lock(mu_);
          done_ = true;
          changed_.notify_all();
        }) {}
  ~caller() { thread_.join(); }
  bool finishedWithin(std::chrono::milliseconds limit) {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, limit, [&] { return done_; });
  }

 private:
  std::mutex mu_;
  std::condition_variable changed_;
  bool done_ = false;
  std::thread thread_;
};

size_t countOpens(const std::vector<std::string>& commands) {
  size_t opens = 0;
  for (const std::string& c : commands)
    if (c.starts_with("open")) ++opens;
  return opens;
}

TEST_F(EngineTest, FullQueueDropsEffectsWithoutWaiting) {
  Engine e = startBlocked();
  {
    caller effects([&] {
      for (int fx = 2; fx <= 40; ++fx) e.Play(fx);
    });
    EXPECT_TRUE(effects.finishedWithin(std::chrono::seconds(10)));
  }
  rec_->release();
  e.Close();
  // The one being played and the sixteen that fitted in the queue.
  EXPECT_EQ(countOpens(rec_->commands()), 17u);
  EXPECT_EQ(rec_->commands().back(), "close brenlo6");
}

// The window thread never waits for a stuck worker: each map or preference
// change replaces the one still waiting, so the worker, once free, plays the
// effects it holds and then only the latest selection.
TEST_F(EngineTest, AStuckWorkerNeverHoldsMapAndPreferenceChanges) {
  Engine e = startBlocked();
  for (int fx = 2; fx <= 40; ++fx) e.Play(fx);
  {
    caller changes([&] {
      e.SetMap(10342);
      e.SetMap(10341);
      Preferences p = on();
      for (int music = 10; music <= 90; music += 10) {
        p.Music = music;
        e.SetPreferences(p);
      }
      e.SetMap(10340);
      p.MuteMusic = true;
      e.SetPreferences(p);
    });
    EXPECT_TRUE(changes.finishedWithin(std::chrono::seconds(5))) << "the changes waited for the worker";
    rec_->release();
  }
  e.Close();
  const std::vector<std::string> commands = rec_->commands();
  // Seventeen effects, then the ambience of the last map; its music is muted.
  EXPECT_EQ(countOpens(commands), 19u);
  const std::vector<std::string> tail(commands.end() - 10, commands.end());
  const std::vector<std::string> want = {
      open("effects", 7, 1), "play brenlo1 repeat", open("effects", 8, 2), "play brenlo2 repeat", "close brenlo1",
      "close brenlo2",       "close brenlo3",       "close brenlo4",       "close brenlo5",       "close brenlo6",
  };
  EXPECT_EQ(tail, want);
  for (const std::string& c : commands) {
    EXPECT_EQ(c.find("musics"), std::string::npos) << "a superseded selection was played: " << c;
    EXPECT_FALSE(c.starts_with("setaudio brenlo0")) << c;
  }
}

TEST_F(EngineTest, CloseGivesUpOnAStuckWorker) {
  Engine e = startBlocked();
  const auto before = std::chrono::steady_clock::now();
  e.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_NE(log().find("audio worker did not stop"), std::string::npos);
  // Let the left-behind worker finish before the process ends.
  rec_->release();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (rec_->commands().back() != "close brenlo3" && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace sound
