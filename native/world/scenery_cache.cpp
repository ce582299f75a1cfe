// The scenery cache's table, its eviction and the warm worker.
#include "native/world/scenery_cache.h"

#include <algorithm>
#include <set>

#include "internal/harvest/harvest.h"
#include "native/maps/maps.h"
#include "native/props/props.h"
#include "native/scene/scene.h"

namespace world {

namespace {

constexpr size_t warmedMaps = 4;
constexpr int64_t imageOverhead = 8192;
constexpr int64_t timelineOverhead = 256;
constexpr int64_t frameSlot = 32;
constexpr int wellGraphic = 7519;

const char* kindOf(const scene::Sprite& s) { return s.Layer == 0 ? "g" : "o"; }

}  // namespace

size_t sceneryKeyHash::operator()(const sceneryKey& k) const {
  size_t h = std::hash<std::string>()(k.kind);
  // Multiplying before each xor makes the order of the fields count, so id 1 with frame 2 and id 2
  // with frame 1 mix differently. Overflow simply wraps, as size_t is unsigned.
  h = h * 1000003u ^ std::hash<int>()(k.id);
  return h * 1000003u ^ std::hash<int>()(k.frame);
}

int64_t sceneryImageSize(const imaging::Image& img) {
  // Widened before multiplying, so a large picture cannot overflow int. A 10 x 4 picture counts
  // 320 + 8192 = 8512.
  return int64_t(img.Width()) * int64_t(img.Height()) * 8 + imageOverhead;
}

// Pictures are told apart by the address of their pixels, not by content. The result points into
// the argument, so it is valid only while that list lives unchanged.
std::vector<const actors::Frame*> distinctFrames(const std::vector<actors::Frame>& frames) {
  std::vector<const actors::Frame*> out;
  std::set<const uint8_t*> seen;
  for (const actors::Frame& f : frames) {
    if (seen.insert(f.Image.Base().Data()).second) out.push_back(&f);
  }
  return out;
}

int64_t sceneryTimelineSize(const std::vector<actors::Frame>& frames) {
  int64_t size = frameSlot * int64_t(frames.size()) + timelineOverhead;
  for (const actors::Frame* f : distinctFrames(frames)) size += sceneryImageSize(f->Image.Base());
  return size;
}

sceneryCache::sceneryCache(std::filesystem::path root, std::filesystem::path dir, int64_t limit)
    : root_(std::move(root)), dir_(std::move(dir)), limit_(limit) {}

// Destroying a std::thread that is still joinable would end the program.
sceneryCache::~sceneryCache() { stop(); }

std::optional<sceneryFrame> sceneryCache::lookup(std::string_view kind, int id, int frame) {
  std::lock_guard lock(mu_);
  auto it = entries_.find(sceneryKey{std::string(kind), id, frame});
  if (it == entries_.end()) return std::nullopt;
  // splice moves the node without copying it, so the iterators held in the table stay valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  // A copy made under the lock, which a later eviction cannot take from the caller.
  return *it->second;
}

base::Result<assets::Placed> sceneryCache::load(std::string_view kind, int id, int frame) {
  if (auto hit = lookup(kind, id, frame)) return assets::Placed{hit->img, hit->x, hit->y};
  // An error returns here, before remember, so the next call tries the file again.
  TRY_ASSIGN(assets::Placed p, assets::LoadFrame(dir_, kind, id, frame));
  remember(sceneryFrame{sceneryKey{std::string(kind), id, frame}, p.Image, {}, p.X, p.Y, sceneryImageSize(p.Image)});
  return p;
}

base::Result<std::vector<actors::Frame>> sceneryCache::timeline(int id) {
  if (auto hit = lookup("timeline", id, 0)) return hit->frames;
  TRY_ASSIGN(std::vector<actors::Frame> frames, props::Load(dir_, id));
  const int64_t size = sceneryTimelineSize(frames);
  // The list is copied into the entry because the caller gets it too. An empty list is kept as
  // well, at 256 bytes.
  remember(sceneryFrame{sceneryKey{"timeline", id, 0}, {}, frames, 0, 0, size});
  return frames;
}

void sceneryCache::remember(sceneryFrame e) {
  std::lock_guard lock(mu_);
  // Checked before evicting, so that an entry too large to fit does not empty the cache first.
  if (e.size > limit_ || entries_.contains(e.key)) return;
  // With a limit of 100 and two entries of 40, a third of 40 evicts one and leaves 80 in use.
  while (!lru_.empty() && used_ + e.size > limit_) {
    used_ -= lru_.back().size;
    // The table entry goes first, while the list node that holds its key still exists.
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
  used_ += e.size;
  lru_.push_front(std::move(e));
  // e has been moved from, so the key is read from the stored node.
  entries_.emplace(lru_.front().key, lru_.begin());
}

void sceneryCache::prefetch(int64_t mapID, const travel::Exits& exits) {
  std::vector<int64_t> maps;
  for (const auto& [cell, exit] : exits) {
    if (maps.size() == warmedMaps) break;
    if (exit.Map != mapID && std::find(maps.begin(), maps.end(), exit.Map) == maps.end()) maps.push_back(exit.Map);
  }
  std::lock_guard lock(mu_);
  pending_ = std::move(maps);
  // Counted up even for an empty request: this is what makes warmMap give up the map in progress.
  ++generation_;
  // A running worker finds the new list by itself once it leaves its current map.
  if (pending_.empty() || running_) return;
  // A worker that left by itself has nothing more to do once it cleared
  // running, so joining it here is immediate.
  if (worker_.joinable()) worker_.join();
  // Set under the lock before the thread starts, so no second worker can be started beside it.
  running_ = true;
  worker_ = std::thread([this] { warm(); });
}

void sceneryCache::stop() {
  // An empty request clears the pending maps and supersedes the current one; the worker then
  // finishes at most the key it is loading.
  prefetch(0, {});
  // Joined without holding mu_, which the worker needs in order to leave.
  if (worker_.joinable()) worker_.join();
}

int64_t sceneryCache::used() {
  std::lock_guard lock(mu_);
  return used_;
}

size_t sceneryCache::entries() {
  std::lock_guard lock(mu_);
  return entries_.size();
}

bool sceneryCache::running() {
  std::lock_guard lock(mu_);
  return running_;
}

void sceneryCache::warm() {
  for (;;) {
    int64_t id = 0;
    uint64_t generation = 0;
    {
      std::lock_guard lock(mu_);
      if (pending_.empty()) {
        // Cleared under the same lock as the test for pending maps, so a new request either
        // reaches this worker or sees that it must start another.
        running_ = false;
        return;
      }
      id = pending_.front();
      generation = generation_;
      pending_.erase(pending_.begin());
    }
    warmMap(id, generation);
  }
}

void sceneryCache::warmMap(int64_t id, uint64_t generation) {
  auto m = maps::Load(root_, id);
  // An unreadable map is skipped and the worker goes on with the next.
  if (!m) return;
  std::set<std::tuple<bool, int, int>> seen;
  for (const scene::Sprite& s : scene::Build(*m)) {
    const bool object = s.Layer != 0;
    if (!seen.emplace(object, s.ID, s.Frame).second) continue;
    {
      std::lock_guard lock(mu_);
      // Asked again before each key, since a request may arrive during any load.
      if (generation_ != generation) return;
    }
    const sceneryKey key{kindOf(s), s.ID, s.Frame};
    if (beforeWarmKey) beforeWarmKey(id, key);
    (void)load(key.kind, s.ID, s.Frame);
    // Results and errors are dropped: the point is to fill the cache, and a failed key is read
    // again when a build asks for it.
    if (object && (s.ID == wellGraphic || (harvest::Resource(s.ID) && !harvest::Fish(s.ID)))) (void)timeline(s.ID);
  }
}

base::Result<std::vector<actors::Frame>> sceneryTimeline(sceneryCache* cache, const std::filesystem::path& art,
                                                         int id) {
  if (cache) return cache->timeline(id);
  return props::Load(art, id);
}

}  // namespace world
