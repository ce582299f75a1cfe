// The skin store's entries, its decode-once table and the preload task.
#include "native/world/skin_store.h"

#include <algorithm>
#include <thread>

#include "native/world/actor_zoom.h"

namespace world {

namespace {

// Most looks one fight request and one destination request decode.
constexpr size_t fightLooks = 4;
// A destination request is cut to this many looks, so a map with 12 monster looks has its first 8
// decoded ahead; the others wait until something asks for them.
constexpr size_t destinationLooks = 8;

}  // namespace

// The widening to 64 bits comes before the shift, so the product cannot overflow an int. Zoom 2
// gives 2 << 26, which is 128 MiB.
int64_t skinBytes(const ActorZoom* zoom) { return int64_t(zoom ? zoom->Get() : 1) << 26; }

std::shared_ptr<const skin> skinStore::get(const std::filesystem::path& art, const skinKey& key) {
  std::shared_ptr<decodeOnce> job;
  {
    std::lock_guard lock(mu_);
    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const preparedSkin& e) { return e.key == key; });
    if (hit != entries_.end()) {
      // A hit moves to the back and the others keep their order, so the front is always the least
      // recently used entry and the first that remember drops.
      std::rotate(hit, hit + 1, entries_.end());
      return entries_.back().skin;
    }
    if (!loading_) loading_ = std::make_unique<std::map<skinKey, std::shared_ptr<decodeOnce>>>();
    auto [it, fresh] = loading_->try_emplace(key);
    if (fresh) it->second = std::make_shared<decodeOnce>();
    job = it->second;
  }
  // Runs with mu_ released, so other keys go on during a decode. Callers holding the same job
  // block here until the first one has filled job->result, which they can then read without the
  // lock.
  std::call_once(job->once, [&] {
    preparedSkin made = sources_.decode(art, key);
    std::lock_guard lock(mu_);
    // Leaving loading_ and entering entries_ happen under one lock, so no caller can find a kept
    // key in neither and decode it twice. A result without a skin is not kept, so a later call
    // decodes it again.
    loading_->erase(key);
    job->result = made;
    remember(std::move(made));
  });
  return job->result.skin;
}

void skinStore::remember(preparedSkin entry) {
  if (!entry.skin) return;
  const int64_t budget = skinBytes(sources_.zoom.get());
  if (entry.bytes > budget) return;
  size_t drop = 0;
  int64_t kept = bytes_;
  // Counts how many of the oldest entries must go before anything is erased. With 30, 30 and 4 MiB
  // held at zoom 1, one more byte drops the first 30 MiB. With 64 entries held, one leaves
  // whatever its size.
  while (drop < entries_.size() && (kept + entry.bytes > budget || entries_.size() - drop >= maxStoredSkins)) {
    kept -= entries_[drop++].bytes;
  }
  entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(drop));
  bytes_ = kept + entry.bytes;
  entries_.push_back(std::move(entry));
}

void skinStore::request(std::vector<appearance> looks, int64_t destination, const std::filesystem::path& art) {
  std::lock_guard lock(mu_);
  pending_ = std::move(looks);
  destination_ = destination;
  if (running_) return;
  running_ = true;
  // The task owns a reference to the store, so the store outlives its other holders until the task
  // ends. The store must therefore be owned by a shared_ptr.
  std::thread([self = shared_from_this(), art] { self->runPreload(art); }).detach();
}

void skinStore::waitIdle() {
  std::unique_lock lock(mu_);
  idle_.wait(lock, [&] { return !running_; });
}

// Takes mu_ itself, so it must be called without the lock. The task empties the request before
// working on it, so anything found here arrived since.
bool skinStore::superseded() {
  std::lock_guard lock(mu_);
  return destination_ != 0 || !pending_.empty();
}

void skinStore::runPreload(const std::filesystem::path& art) {
  for (;;) {
    std::vector<appearance> looks;
    int64_t destination = 0;
    {
      std::lock_guard lock(mu_);
      // The check and the clearing of running_ share one lock: a request is either seen here or
      // finds running_ false and starts a new task.
      if (destination_ == 0 && pending_.empty()) {
        running_ = false;
        idle_.notify_all();
        return;
      }
      looks.swap(pending_);
      destination = destination_;
      destination_ = 0;
    }
    // A destination takes precedence: looks given in the same request are dropped.
    if (destination != 0) {
      std::vector<appearance> monsters = sources_.monsters(destination);
      if (monsters.size() > destinationLooks) monsters.resize(destinationLooks);
      for (const appearance& look : monsters) {
        if (superseded()) break;
        get(art, {.id = {look.gfx, look.colors, {}}, .animated = true});
      }
      continue;
    }
    auto tools = sources_.tools(art);
    if (!tools) continue;
    for (const appearance& look : looks) {
      if (superseded()) break;
      auto tool = tools->find(look.gear[0]);
      get(art, {.id = look, .combat = true, .animated = true, .tool = tool == tools->end() ? 0 : tool->second});
    }
  }
}

std::vector<skinKey> skinStore::keys() {
  std::lock_guard lock(mu_);
  std::vector<skinKey> out;
  for (const preparedSkin& e : entries_) out.push_back(e.key);
  return out;
}

int64_t skinStore::bytes() {
  std::lock_guard lock(mu_);
  return bytes_;
}

skinStore& skinCache::store() {
  // The store copies sources when it is made, so changing them later affects only a store made
  // after bank is cleared.
  if (!bank) bank = std::make_shared<skinStore>(sources);
  return *bank;
}

void skinCache::queue(std::vector<appearance> looks, int64_t destination, const std::filesystem::path& art) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(art, ec);
  if (ec) return;
  store().request(std::move(looks), destination, absolute);
}

std::vector<appearance> appendGroup(std::vector<appearance> looks, const appearance& leader,
                                    const std::vector<appearance>& members) {
  const auto add = [&](const appearance& a) {
    if (looks.size() >= fightLooks) return;
    if (std::find(looks.begin(), looks.end(), a) == looks.end()) looks.push_back(a);
  };
  add(leader);
  for (const appearance& m : members) add(m);
  return looks;
}

}  // namespace world
