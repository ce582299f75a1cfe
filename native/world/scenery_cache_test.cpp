#include "native/world/scenery_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace world {

namespace {

using namespace std::chrono_literals;

// A picture of w x h with one visible pixel.
imaging::Image picture(int w, int h) { return testkit::DotImage(w, h, {{0, 0, {255, 0, 0, 255}}}); }

sceneryFrame entry(int id, int64_t size) { return sceneryFrame{sceneryKey{"o", id, 1}, {}, {}, 0, 0, size}; }

TEST(SceneryCache, EstimatesPicturesAndTimelines) {
  const imaging::Image a = picture(10, 4), b = picture(3, 3);
  EXPECT_EQ(sceneryImageSize(a), 10 * 4 * 8 + 8192);
  EXPECT_EQ(sceneryTimelineSize({}), 256);
  // Three slots, two distinct pictures.
  const std::vector<actors::Frame> frames{{a, 0, 0, 0}, {b, 0, 0, 0}, {a, 0, 0, 0}};
  EXPECT_EQ(sceneryTimelineSize(frames), 3 * 32 + 256 + sceneryImageSize(a) + sceneryImageSize(b));
  EXPECT_EQ(distinctFrames(frames).size(), 2u);
}

TEST(SceneryCache, EvictsTheLeastRecentlyUsed) {
  testkit::TempDir dir;
  sceneryCache c(dir.path(), dir.path(), 100);
  c.remember(entry(1, 40));
  c.remember(entry(2, 40));
  ASSERT_TRUE(c.lookup("o", 1, 1));  // 1 is now the most recent
  c.remember(entry(3, 40));
  EXPECT_TRUE(c.lookup("o", 1, 1));
  EXPECT_FALSE(c.lookup("o", 2, 1));
  EXPECT_TRUE(c.lookup("o", 3, 1));
  EXPECT_EQ(c.used(), 80);

  // An entry above the limit is never stored and evicts nothing.
  c.remember(entry(4, 101));
  EXPECT_FALSE(c.lookup("o", 4, 1));
  EXPECT_EQ(c.entries(), 2u);

  // A present key keeps its older entry and its place: storing 1 again
  // does not make it the most recent, so it goes first.
  c.remember(entry(3, 10));
  EXPECT_EQ(c.lookup("o", 3, 1)->size, 40);
  c.remember(sceneryFrame{sceneryKey{"o", 1, 1}, {}, {}, 5, 5, 40});
  EXPECT_EQ(c.lookup("o", 1, 1)->x, 0);
  c.remember(entry(5, 40));
  EXPECT_FALSE(c.lookup("o", 3, 1));
  EXPECT_TRUE(c.lookup("o", 1, 1));
  EXPECT_EQ(c.used(), 80);
}

TEST(SceneryCache, KeysDifferByKindAndFrame) {
  testkit::TempDir dir;
  sceneryCache c(dir.path(), dir.path(), 1000);
  c.remember(sceneryFrame{sceneryKey{"g", 7, 1}, {}, {}, 0, 0, 1});
  EXPECT_TRUE(c.lookup("g", 7, 1));
  EXPECT_FALSE(c.lookup("o", 7, 1));
  EXPECT_FALSE(c.lookup("g", 7, 2));
  EXPECT_FALSE(c.lookup("timeline", 7, 0));
}

class cacheFiles : public ::testing::Test {
 protected:
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
};

TEST_F(cacheFiles, LoadKeepsThePictureAndReadsItOnce) {
  tree.WritePNG("outils/native-cache/o/10.png", picture(6, 5));
  tree.WriteArt("o/10.txt", "-3 -5\n");
  sceneryCache c(tree.ClientDir(), tree.ArtDir());
  auto first = c.load("o", 10, 1);
  ASSERT_TRUE(first) << first.error().Message();
  EXPECT_EQ(first->X, -3);
  EXPECT_EQ(first->Y, -5);
  EXPECT_EQ(c.used(), sceneryImageSize(first->Image));

  std::filesystem::remove_all(tree.ArtDir() / "o");
  auto again = c.load("o", 10, 1);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Image.SharesBuffer(first->Image));
  EXPECT_EQ(again->Y, -5);

  // An error is returned and nothing is kept.
  EXPECT_FALSE(c.load("o", 11, 1));
  EXPECT_FALSE(c.lookup("o", 11, 1));
  EXPECT_EQ(c.entries(), 1u);
}

TEST_F(cacheFiles, ATimelineIsReadOnceEvenWhenMissing) {
  tree.WritePNG("outils/native-cache/props/30/0.png", picture(4, 4));
  tree.WritePNG("outils/native-cache/props/30/1.png", picture(2, 2));
  tree.WriteArt("props/30/timeline.txt", "1 2 0 1 0 1\n");
  sceneryCache c(tree.ClientDir(), tree.ArtDir());
  auto frames = c.timeline(30);
  ASSERT_TRUE(frames) << frames.error().Message();
  EXPECT_EQ(frames->size(), 4u);
  EXPECT_EQ(c.lookup("timeline", 30, 0)->size, sceneryTimelineSize(*frames));

  // A graphic without a timeline is kept as an empty one and not read again
  // while its entry lives.
  auto none = c.timeline(31);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(c.lookup("timeline", 31, 0)->size, 256);
  tree.WritePNG("outils/native-cache/props/31/0.png", picture(4, 4));
  tree.WriteArt("props/31/timeline.txt", "0 0 0 0\n");
  EXPECT_TRUE(c.timeline(31)->empty());
  // Without a cache the folder is read every time.
  EXPECT_EQ(sceneryTimeline(nullptr, tree.ArtDir(), 31)->size(), 2u);

  tree.WriteArt("props/32/timeline.txt", "0 0 x 1\n");
  EXPECT_FALSE(c.timeline(32));
  EXPECT_FALSE(c.lookup("timeline", 32, 0));
}

// Maps 1 to 6 on the synthetic runtime, each with a well on cell 40.
class warmWorld : public ::testing::Test {
 protected:
  static constexpr int well = 7519;
  warmWorld() {
    testkit::Runtime r;
    for (int k = 1; k <= 6; ++k) {
      testkit::RuntimeMap m;
      m.id = k;
      m.cells = testkit::RuntimeCells(m.width, m.height, uint32_t(k));
      m.cells[40].Object2 = well;
      m.cells[40].Interactive = true;
      r.maps.push_back(std::move(m));
    }
    testkit::WriteRuntime(dir.path(), r);
    testkit::FixtureTree tree(dir.path());
    tree.WritePNG("outils/native-cache/o/7519.png", picture(8, 8));
    tree.WriteArt("o/7519.txt", "-4 -8\n");
    tree.WritePNG("outils/native-cache/props/7519/0.png", picture(4, 4));
    tree.WriteArt("props/7519/timeline.txt", "0 0 0 0\n");
    tree.WritePNG("outils/native-cache/props/10/0.png", picture(4, 4));
    tree.WriteArt("props/10/timeline.txt", "0 0 0 0\n");
    cache = std::make_unique<sceneryCache>(tree.ClientDir(), tree.ArtDir());
    cache->beforeWarmKey = [this](int64_t map, const sceneryKey& key) {
      std::unique_lock lock(mu);
      warmed.emplace_back(map, key);
      if (holdNext) {
        holdNext = false;
        held = true;
        changed.notify_all();
        changed.wait(lock, [&] { return !held; });
      }
    };
  }
  ~warmWorld() override { cache->stop(); }

  void holdTheNextKey() {
    std::lock_guard lock(mu);
    holdNext = true;
  }
  void waitUntilHeld() {
    std::unique_lock lock(mu);
    ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return held; }));
  }
  void release() {
    std::lock_guard lock(mu);
    held = false;
    changed.notify_all();
  }
  void waitIdle() {
    for (int k = 0; k < 10000 && cache->running(); ++k) std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(cache->running());
  }
  std::vector<int64_t> mapsWarmed() {
    std::lock_guard lock(mu);
    std::vector<int64_t> out;
    for (const auto& [map, key] : warmed) {
      if (out.empty() || out.back() != map) out.push_back(map);
    }
    return out;
  }
  size_t keysOf(int64_t map) {
    std::lock_guard lock(mu);
    return size_t(std::count_if(warmed.begin(), warmed.end(), [&](const auto& w) { return w.first == map; }));
  }

  testkit::TempDir dir;
  std::unique_ptr<sceneryCache> cache;
  std::mutex mu;
  std::condition_variable changed;
  std::vector<std::pair<int64_t, sceneryKey>> warmed;
  bool holdNext = false;
  bool held = false;
};

TEST_F(warmWorld, WarmsTheFirstFourOtherDestinations) {
  travel::Exits exits{{1, {1, 5}}, {2, {2, 5}}, {3, {2, 6}}, {4, {3, 5}}, {5, {4, 5}}, {6, {5, 5}}, {7, {6, 5}}};
  std::vector<int64_t> want;
  for (const auto& [cell, e] : exits) {
    if (want.size() < 4 && e.Map != 1 && std::find(want.begin(), want.end(), e.Map) == want.end()) {
      want.push_back(e.Map);
    }
  }
  cache->prefetch(1, exits);
  waitIdle();
  EXPECT_EQ(mapsWarmed(), want);
  // Every distinct key of a warmed map is loaded once, with the well's
  // timeline; other props' timelines are not warmed.
  EXPECT_TRUE(cache->lookup("g", testkit::RuntimeGrass, 1));
  EXPECT_TRUE(cache->lookup("o", well, 1));
  EXPECT_TRUE(cache->lookup("timeline", well, 0));
  EXPECT_FALSE(cache->lookup("timeline", testkit::RuntimeBush, 0));
  const size_t keys = keysOf(want.front());
  EXPECT_GE(keys, 4u);
  EXPECT_LE(keys, 6u);
}

TEST_F(warmWorld, APrefetchWithoutDestinationsStartsNothing) {
  cache->prefetch(1, {});
  EXPECT_FALSE(cache->running());
  cache->prefetch(1, {{3, {1, 9}}});
  EXPECT_FALSE(cache->running());
  // stop on an idle cache returns at once.
  cache->stop();
  EXPECT_TRUE(mapsWarmed().empty());
}

TEST_F(warmWorld, ANewerRequestSupersedesTheMapBeingWarmed) {
  holdTheNextKey();
  cache->prefetch(1, {{1, {2, 5}}});
  waitUntilHeld();
  cache->prefetch(1, {{1, {3, 5}}});
  release();
  waitIdle();
  // Map 2 got no further than the key it was loading.
  EXPECT_EQ(keysOf(2), 1u);
  EXPECT_EQ(mapsWarmed(), (std::vector<int64_t>{2, 3}));
  EXPECT_GE(keysOf(3), 4u);

  // The worker left by itself; a later request starts a new one.
  cache->prefetch(1, {{1, {4, 5}}});
  waitIdle();
  EXPECT_EQ(mapsWarmed().back(), 4);
}

TEST_F(warmWorld, StopWaitsForTheKeyBeingLoaded) {
  holdTheNextKey();
  cache->prefetch(1, {{1, {2, 5}}, {2, {3, 5}}});
  waitUntilHeld();
  std::atomic<bool> stopped = false;
  std::thread stopper([&] {
    cache->stop();
    stopped = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(stopped);
  release();
  stopper.join();
  EXPECT_FALSE(cache->running());
  // Whichever map came first got no further than its held key, and the
  // other was never started.
  EXPECT_EQ(mapsWarmed().size(), 1u);
  EXPECT_EQ(keysOf(2) + keysOf(3), 1u);
  // The cache stays usable after stop.
  EXPECT_TRUE(cache->load("g", testkit::RuntimeGrass, 1));
}

TEST_F(warmWorld, AMissingMapIsSkipped) {
  cache->prefetch(1, {{1, {99, 5}}, {2, {2, 5}}});
  waitIdle();
  EXPECT_EQ(keysOf(99), 0u);
  EXPECT_GE(keysOf(2), 4u);
}

TEST_F(warmWorld, AFileBeingReadLeavesTheCacheFree) {
  // The well's offsets come through a pipe that the test fills, so the
  // worker is certainly inside a file read while the window thread uses
  // the cache.
  const std::filesystem::path offsets = testkit::FixtureTree(dir.path()).ArtDir() / "o/7519.txt";
  std::filesystem::remove(offsets);
  if (!testkit::MakeFifo(offsets)) GTEST_SKIP() << "this file system has no named pipes to hold the worker in a read";
  cache->prefetch(1, {{1, {2, 5}}});
  // Opening the writing end succeeds only once the worker has the pipe open.
  int writer = -1;
  for (int k = 0; k < 10000 && writer < 0; ++k) {
    writer = testkit::OpenFifoWriter(offsets);
    if (writer < 0) std::this_thread::sleep_for(1ms);
  }
  ASSERT_GE(writer, 0) << "the worker never read the well's offsets";
  auto window = std::async(std::launch::async, [&] {
    return cache->load("g", testkit::RuntimeGrass, 1).has_value() && cache->used() > 0 && cache->entries() > 0;
  });
  const bool free = window.wait_for(10s) == std::future_status::ready;
  EXPECT_EQ(::write(writer, "-4 -8\n", 6), 6);
  ::close(writer);
  EXPECT_TRUE(free) << "the cache stayed locked while the worker read a file";
  EXPECT_TRUE(window.get());
  waitIdle();
  auto got = cache->lookup("o", well, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->y, -8);
}

}  // namespace

}  // namespace world
