// The skin store and its preloader, driven by scripted art sources whose
// decodes can be held back, so that the interleavings that matter (callers
// meeting on one key, a request arriving while a decode runs) happen for
// certain. The same tests run in a ThreadSanitizer build.
#include "native/world/skin_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "native/world/actor_zoom.h"

namespace world {

namespace {

using namespace std::chrono_literals;

constexpr int64_t MiB = int64_t(1) << 20;

// The weapon goes into gear[0], the slot by which the preload task looks up the tool.
appearance look(int64_t gfx, int64_t weapon = 0) { return {gfx, {-1, -1, -1}, {weapon, 0, 0, 0, 0}}; }

// Art sources that decode what the test says: a skin of a given size, none
// for looks marked missing, and a gate that holds chosen decodes until the
// test opens it.
class scriptedArt {
 public:
  // The functions capture this object, so it must outlive each store made from them. No zoom is
  // set, which leaves such a store the 64 MiB budget.
  skinSources sources() {
    skinSources s;
    s.decode = [this](const std::filesystem::path&, const skinKey& key) { return decode(key); };
    s.monsters = [this](int64_t map) {
      std::lock_guard lock(mu);
      auto it = monsters.find(map);
      return it == monsters.end() ? std::vector<appearance>{} : it->second;
    };
    s.tools = [this](const std::filesystem::path&) -> base::Result<std::map<int64_t, int64_t>> {
      std::lock_guard lock(mu);
      if (!toolsReadable) return base::Fail("no tool table");
      return tools;
    };
    return s;
  }

  // Holds every decode of gfx until open(gfx).
  void hold(int64_t gfx) {
    std::lock_guard lock(mu);
    held.insert(gfx);
  }
  void open(int64_t gfx) {
    std::lock_guard lock(mu);
    held.erase(gfx);
    cv.notify_all();
  }
  // Waits until n decodes of gfx have started.
  void waitStarted(int64_t gfx, int n) {
    std::unique_lock lock(mu);
    // A decode counts as started before it reaches the gate, so this returns while the decode is
    // still held.
    cv.wait(lock, [&] { return started[gfx] >= n; });
  }
  // Waits until n decodes in all have finished.
  void waitFinished(size_t n) {
    std::unique_lock lock(mu);
    cv.wait(lock, [&] { return decoded.size() >= n; });
  }
  std::vector<skinKey> log() {
    std::lock_guard lock(mu);
    return decoded;
  }
  std::set<std::thread::id> threads() {
    std::lock_guard lock(mu);
    return workers;
  }

  // One lock guards the settings and the records. Tests fill the settings directly, before
  // starting a thread that reads them.
  std::mutex mu;
  std::map<int64_t, int64_t> sizes;  // gfx to bytes; default 1 KiB
  std::set<int64_t> missing;
  std::map<int64_t, std::vector<appearance>> monsters;
  std::map<int64_t, int64_t> tools;
  bool toolsReadable = true;

 private:
  preparedSkin decode(const skinKey& key) {
    std::unique_lock lock(mu);
    ++started[key.id.gfx];
    workers.insert(std::this_thread::get_id());
    cv.notify_all();
    // Waiting releases mu, so decodes of other looks pass and open can take the lock to lift the
    // gate.
    cv.wait(lock, [&] { return !held.contains(key.id.gfx); });
    preparedSkin out{.key = key};
    // A missing look returns its key with no skin, which is how the store learns that the art
    // could not be loaded.
    if (!missing.contains(key.id.gfx)) {
      auto s = std::make_shared<skin>();
      s->source = key.id;
      out.skin = s;
      auto size = sizes.find(key.id.gfx);
      out.bytes = size == sizes.end() ? 1024 : size->second;
    }
    // Logged after the gate, so the log is in order of finishing, not of starting.
    decoded.push_back(key);
    cv.notify_all();
    return out;
  }

  std::condition_variable cv;
  std::set<int64_t> held;
  std::map<int64_t, int> started;
  std::vector<skinKey> decoded;
  std::set<std::thread::id> workers;
};

class SkinStore : public ::testing::Test {
 protected:
  // The preload thread is detached and uses art, so it has to end before the fixture's members are
  // destroyed.
  void TearDown() override { store->waitIdle(); }

  skinKey key(int64_t gfx) { return {.id = look(gfx), .animated = true}; }
  std::shared_ptr<const skin> get(int64_t gfx) { return store->get("/art", key(gfx)); }
  std::vector<int64_t> storedGfx() {
    std::vector<int64_t> out;
    for (const skinKey& k : store->keys()) out.push_back(k.id.gfx);
    return out;
  }
  std::vector<int64_t> decodedGfx() {
    std::vector<int64_t> out;
    for (const skinKey& k : art.log()) out.push_back(k.id.gfx);
    return out;
  }

  // Declared before store, whose initialiser calls art.sources(), and so destroyed after it.
  scriptedArt art;
  std::shared_ptr<skinStore> store = std::make_shared<skinStore>(art.sources());
};

TEST_F(SkinStore, CallersOfOneKeyShareOneDecode) {
  art.hold(10);
  constexpr int callers = 6;
  std::vector<std::shared_ptr<const skin>> got(callers);
  std::vector<std::thread> threads;
  for (int i = 0; i < callers; ++i) threads.emplace_back([&, i] { got[size_t(i)] = get(10); });
  // From here one decode is held at the gate. A caller that comes even later than the pause finds
  // the stored skin, so the expected count of one does not depend on timing.
  art.waitStarted(10, 1);
  // Give the other callers time to reach the decode under way.
  std::this_thread::sleep_for(50ms);
  art.open(10);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(art.log().size(), 1u);
  ASSERT_NE(got[0], nullptr);
  for (const auto& s : got) EXPECT_EQ(s, got[0]);
  // Later calls are hits.
  EXPECT_EQ(get(10), got[0]);
  EXPECT_EQ(art.log().size(), 1u);
}

TEST_F(SkinStore, ADecodeUnderWayHoldsBackOnlyItsOwnKey) {
  art.hold(10);
  std::thread first([&] { get(10); });
  art.waitStarted(10, 1);
  // Another key, and the store's own questions, go ahead while 10 decodes.
  auto other = std::async(std::launch::async, [&] { return get(20) != nullptr && store->bytes() == 1024; });
  // The wait is bounded so that a store locked during the decode fails the test instead of hanging
  // it. The gate is opened before the result is checked, so both threads can finish either way.
  const bool free = other.wait_for(10s) == std::future_status::ready;
  art.open(10);
  first.join();
  EXPECT_TRUE(free) << "the store stayed locked during a decode";
  EXPECT_TRUE(other.get());
  // 20 was stored while 10 was still held, so 10 is the newer entry although it was asked for
  // first.
  EXPECT_EQ(storedGfx(), (std::vector<int64_t>{20, 10}));
}

// The base key and six variants, each with one field changed, make seven keys. The first round
// decodes all seven and the second only hits, so the log stays at seven.
TEST_F(SkinStore, KeysDifferingInAnyFieldAreDecodedApart) {
  const skinKey base{.id = look(10), .animated = true};
  std::vector<skinKey> keys{base};
  for (auto change : std::vector<std::function<void(skinKey&)>>{
           [](skinKey& k) { k.id.colors[2] = 0xff; }, [](skinKey& k) { k.id.gear[4] = 7; },
           [](skinKey& k) { k.combat = true; }, [](skinKey& k) { k.animated = false; },
           [](skinKey& k) { k.inventory = true; }, [](skinKey& k) { k.tool = 3; }}) {
    skinKey k = base;
    change(k);
    keys.push_back(k);
  }
  for (const skinKey& k : keys) store->get("/art", k);
  for (const skinKey& k : keys) store->get("/art", k);
  EXPECT_EQ(art.log().size(), keys.size());
}

// Neither call leaves an entry behind, so the second one runs the decoder again instead of
// returning a remembered failure.
TEST_F(SkinStore, MissingArtIsNotKeptAndDecodedAgain) {
  art.missing.insert(30);
  EXPECT_EQ(get(30), nullptr);
  EXPECT_EQ(get(30), nullptr);
  EXPECT_EQ(art.log().size(), 2u);
  EXPECT_TRUE(store->keys().empty());
}

TEST_F(SkinStore, LeastRecentlyUsedGoesFirst) {
  for (int64_t g = 1; g <= 64; ++g) get(g);
  EXPECT_EQ(store->keys().size(), 64u);
  get(1);  // a hit: now the most recently used
  get(65);
  // The hit turned the order 1..64 into 2..64, 1. Storing 65 then dropped 2, which leaves 3 in
  // front and 1 next to last.
  const std::vector<int64_t> kept = storedGfx();
  ASSERT_EQ(kept.size(), 64u);
  EXPECT_EQ(kept.front(), 3);
  EXPECT_EQ(kept[kept.size() - 2], 1);
  EXPECT_EQ(kept.back(), 65);
  EXPECT_EQ(store->bytes(), 64 * 1024);
  // 65 looks were decoded once each; the second call for 1 added nothing.
  EXPECT_EQ(art.log().size(), 65u);
}

TEST_F(SkinStore, ByteBudgetFollowsTheActorZoom) {
  struct row {
    int zoom;
    int64_t bytes;
    bool stored;
  };
  // The rows sit on both sides of the limit: 64 MiB fits at zoom 1 and one byte more does not,
  // while at zoom 2 that same size is well within 128 MiB.
  for (const row& r : std::vector<row>{{1, 64 * MiB, true},
                                       {1, 64 * MiB + 1, false},
                                       {0, 64 * MiB + 1, false},
                                       {2, 64 * MiB + 1, true},
                                       {2, 128 * MiB + 1, false},
                                       {4, 256 * MiB, true},
                                       {8, 512 * MiB + 1, false}}) {
    skinSources sources = art.sources();
    auto zoom = std::make_shared<ActorZoom>();
    zoom->Set(r.zoom);
    sources.zoom = zoom;
    // Each row needs its own store, because the key is the same in all of them and a stored skin
    // would be returned without a decode of the new size.
    auto fresh = std::make_shared<skinStore>(sources);
    art.sizes[100] = r.bytes;
    EXPECT_NE(fresh->get("/art", key(100)), nullptr) << "the caller gets it anyway";
    EXPECT_EQ(fresh->keys().size(), r.stored ? 1u : 0u) << r.zoom << " " << r.bytes;
    EXPECT_EQ(fresh->bytes(), r.stored ? r.bytes : 0);
  }
}

TEST_F(SkinStore, EntriesMakeRoomWithinTheBudget) {
  // The first three add up to exactly 64 MiB. The single byte of 4 pushes out 1, leaving 34 MiB
  // and a byte. Adding 31 MiB for 5 would make 65 MiB and a byte, so 2 leaves as well.
  art.sizes = {{1, 30 * MiB}, {2, 30 * MiB}, {3, 4 * MiB}, {4, 1}, {5, 31 * MiB}};
  for (int64_t g : {1, 2, 3}) get(g);
  // Exactly at the budget: nothing leaves.
  EXPECT_EQ(storedGfx(), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(store->bytes(), 64 * MiB);
  // One byte over: the oldest leaves.
  get(4);
  EXPECT_EQ(storedGfx(), (std::vector<int64_t>{2, 3, 4}));
  // Several of the oldest leave for one large entry.
  get(5);
  EXPECT_EQ(storedGfx(), (std::vector<int64_t>{3, 4, 5}));
  EXPECT_EQ(store->bytes(), 35 * MiB + 1);
}

TEST_F(SkinStore, FightRequestDecodesFightSkinsWithTheirTools) {
  art.tools = {{501, 12}};
  store->request({look(10, 501), look(20, 999), look(30)}, 0, "/art");
  store->waitIdle();
  const std::vector<skinKey> got = art.log();
  ASSERT_EQ(got.size(), 3u);
  // Weapon 501 is in the tool table. 999 is not, and the third look has no weapon, so both fall
  // back to tool 0.
  const int64_t tools[] = {12, 0, 0};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i].combat && got[i].animated && !got[i].inventory) << i;
    EXPECT_EQ(got[i].tool, tools[i]) << i;
    EXPECT_EQ(got[i].id.gear[0], i == 0 ? 501 : i == 1 ? 999 : 0) << "the look keeps its gear";
  }
}

// The request is taken out before the table is read, so the task finds nothing pending on its next
// round and ends; without that, waitIdle would never return.
TEST_F(SkinStore, UnreadableToolTableDropsTheFightRequest) {
  art.toolsReadable = false;
  store->request({look(10), look(20)}, 0, "/art");
  store->waitIdle();
  EXPECT_TRUE(art.log().empty());
}

TEST_F(SkinStore, DestinationPreloadsTheFirstEightMonsterLooks) {
  // Twelve looks with gfx 10 to 120, of which 10 to 80 are expected. Each has its own first
  // colour, so the comparison below also covers the colours handed on.
  for (int64_t g = 1; g <= 12; ++g) art.monsters[7].push_back({g * 10, {g, -1, 3}, {}});
  art.monsters[8] = {};
  store->request({}, 8, "/art");  // a map without monster looks ends at once
  store->waitIdle();
  EXPECT_TRUE(art.log().empty());
  store->request({}, 7, "/art");
  store->waitIdle();
  const std::vector<skinKey> got = art.log();
  ASSERT_EQ(got.size(), 8u);
  for (size_t i = 0; i < got.size(); ++i) {
    // Destination looks are keyed as plain animated skins: combat stays false and tool 0, unlike
    // those of a fight request.
    const skinKey want{.id = {int64_t(i + 1) * 10, {int64_t(i + 1), -1, 3}, {}}, .animated = true};
    EXPECT_EQ(got[i], want) << i;
  }
}

TEST_F(SkinStore, NewRequestCutsTheRunningOneShort) {
  art.hold(10);
  art.monsters[7] = {look(70), look(71)};
  store->request({look(10), look(20), look(30), look(40)}, 0, "/art");
  // The first decode must be under way before the second request is made; otherwise the task could
  // take the destination straight away and never decode 10.
  art.waitStarted(10, 1);
  store->request({}, 7, "/art");
  art.open(10);
  store->waitIdle();
  // The fight request stops before its next look and is not resumed.
  EXPECT_EQ(decodedGfx(), (std::vector<int64_t>{10, 70, 71}));
  // The task that was cut short picked up the new request itself, so all decodes ran on one
  // thread.
  EXPECT_EQ(art.threads().size(), 1u);
}

TEST_F(SkinStore, OneTaskServesRequestsThatArriveWhileItRuns) {
  art.hold(10);
  store->request({look(10)}, 0, "/art");
  art.waitStarted(10, 1);
  // All three arrive while 10 is held, so each overwrites the pending looks of the one before, and
  // 20 and 30 are never decoded.
  for (int64_t g : {20, 30, 40}) store->request({look(g)}, 0, "/art");
  art.open(10);
  store->waitIdle();
  // Each request replaced the one before whole; the last one ran.
  EXPECT_EQ(decodedGfx(), (std::vector<int64_t>{10, 40}));
  // Checked before the next request, which starts a new thread that may have another id.
  EXPECT_EQ(art.threads().size(), 1u);
  // Once idle, a new request starts a task again.
  store->request({look(50)}, 0, "/art");
  store->waitIdle();
  EXPECT_EQ(decodedGfx(), (std::vector<int64_t>{10, 40, 50}));
}

TEST_F(SkinStore, WindowThreadWaitsForTheLookThePreloaderDecodes) {
  art.hold(10);
  store->request({look(10)}, 0, "/art");
  art.waitStarted(10, 1);
  // Must equal the key the preload task builds, or the two would not meet. The tool table is empty
  // here, so the tool is 0 in both.
  const skinKey fight{.id = look(10), .combat = true, .animated = true};
  std::shared_ptr<const skin> got;
  std::thread window([&] { got = store->get("/art", fight); });
  std::this_thread::sleep_for(30ms);
  art.open(10);
  window.join();
  store->waitIdle();
  EXPECT_NE(got, nullptr);
  EXPECT_EQ(art.log().size(), 1u);
}

TEST_F(SkinStore, DroppedStoreFinishesItsRequestAlone) {
  skinCache cache;
  cache.sources = art.sources();
  art.hold(10);
  cache.queue({look(10), look(20)}, 0, "art");
  // A weak reference, so that the test can watch the store go without keeping it alive.
  std::weak_ptr<skinStore> old = cache.bank;
  art.waitStarted(10, 1);
  cache.bank.reset();
  // The held decode keeps the old store alive at this point, so the new one cannot have been given
  // the same address.
  EXPECT_NE(&cache.store(), old.lock().get()) << "a new store replaces the dropped one";
  art.open(10);
  // The second decode has finished, but the task may still be using the store. TearDown waits only
  // for the fixture's store, so the loop below waits for this one to be destroyed.
  art.waitFinished(2);
  while (!old.expired()) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(decodedGfx(), (std::vector<int64_t>{10, 20}));
}

TEST_F(SkinStore, QueueMakesTheArtworkFolderAbsolute) {
  skinCache cache;
  std::filesystem::path seen;
  cache.sources = art.sources();
  cache.sources.decode = [&](const std::filesystem::path& folder, const skinKey& k) {
    seen = folder;
    // No skin is needed, since only the folder passed to the decoder matters.
    return preparedSkin{.key = k};
  };
  cache.queue({look(10)}, 0, "relative/art");
  // The task writes seen on its own thread; waiting for it to end makes the reads below well
  // ordered.
  cache.store().waitIdle();
  EXPECT_TRUE(seen.is_absolute());
  EXPECT_EQ(seen.filename(), "art");
}

TEST(AppendGroup, AddsDistinctLooksUpToFour) {
  const appearance own = look(10), a = look(20), b = look(30), c = look(40), d = look(50);
  struct row {
    std::vector<appearance> before;
    appearance leader;
    std::vector<appearance> members;
    std::vector<appearance> want;
  };
  // In the first row the repeated a is skipped and d finds the list full at four. The second skips
  // a repeated member and the own look. In the third the list is full beforehand, so even the
  // leader is left out.
  for (const row& r : std::vector<row>{
           {{own}, a, {a, b, c, d, a}, {own, a, b, c}},
           {{own}, a, {b, b, own}, {own, a, b}},
           {{own, a, b, c}, d, {d}, {own, a, b, c}},
           {{}, a, {}, {a}},
       }) {
    EXPECT_EQ(appendGroup(r.before, r.leader, r.members), r.want);
  }
}

}  // namespace

}  // namespace world
