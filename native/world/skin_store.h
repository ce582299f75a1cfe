// The store of decoded skins and its background preloader. Decoding a look
// reads and rasterises pictures and can take long, so decoded skins are kept
// in a store bounded by count and bytes, and the looks the player is about
// to need (the fight skins of the own look and the monsters around, the
// monsters of the map a walk leads to) are decoded ahead by one preload
// task per store. The window thread's atlas rebuilds and the preload task
// share the store; one lock guards all of it and is never held while a
// look is decoded.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "native/world/skins.h"
#include "internal/base/error.h"
#include "native/online/state.h"

namespace world {

// Most entries the store keeps.
inline constexpr size_t maxStoredSkins = 64;

// The byte budget of the store at the actor zoom (1 without one): 64 MiB a
// zoom step.
int64_t skinBytes(const ActorZoom* zoom);

// What the store needs of the art. Given as functions so that the store
// runs on its own; clientSkinSources gives the client's real ones.
struct skinSources {
  // Decodes one look (decodeSkin with the client folder).
  std::function<preparedSkin(const std::filesystem::path& art, const skinKey& key)> decode;
  // The distinct monster looks of a map, in the monster table's order.
  std::function<std::vector<appearance>(int64_t map)> monsters;
  // Tool item id to battle animation number, read from the artwork folder.
  std::function<base::Result<std::map<int64_t, int64_t>>(const std::filesystem::path& art)> tools;
  // The actor zoom the decoding and the byte budget follow; none reads as 1.
  std::shared_ptr<const ActorZoom> zoom;
};

// The client's sources: decodeSkin with the client folder at the zoom, the
// monster looks of <data>/sql/donnees/08_monstres.sql read at their first
// use by these sources (none with an empty data folder), the tool table.
skinSources clientSkinSources(const std::filesystem::path& client, const std::filesystem::path& data,
                              std::shared_ptr<const ActorZoom> zoom);

class skinStore : public std::enable_shared_from_this<skinStore> {
 public:
  explicit skinStore(skinSources sources) : sources_(std::move(sources)) {}

  // The skin of the key, decoded at most once at a time per key; none when
  // its art cannot be loaded. Blocks while another caller decodes the key.
  std::shared_ptr<const skin> get(const std::filesystem::path& art, const skinKey& key);
  // Replaces the preload request and starts the preload task when none
  // runs. art must be absolute.
  void request(std::vector<appearance> looks, int64_t destination, const std::filesystem::path& art);
  // Waits until no preload task runs.
  void waitIdle();

  // What the store holds, oldest first, and their bytes.
  std::vector<skinKey> keys();
  int64_t bytes();

 private:
  struct decodeOnce {
    std::once_flag once;
    preparedSkin result;
  };

  // The lock is held.
  void remember(preparedSkin entry);
  bool superseded();
  void runPreload(const std::filesystem::path& art);

  const skinSources sources_;
  std::mutex mu_;
  std::vector<preparedSkin> entries_;
  int64_t bytes_ = 0;
  std::unique_ptr<std::map<skinKey, std::shared_ptr<decodeOnce>>> loading_;
  // A preload task runs; idle_ is signalled when it ends.
  bool running_ = false;
  std::condition_variable idle_;
  std::vector<appearance> pending_;
  int64_t destination_ = 0;
};

// The holder of the store in the game record; the store is made on first
// use and dropped by clearing bank (a preload task still running on a
// dropped store finishes its current request on it and ends).
struct skinCache {
  std::shared_ptr<skinStore> bank;
  // What a new store decodes with; empty until withClient or the caller
  // sets it.
  skinSources sources;
  // The actor zoom of the client's sources.
  std::shared_ptr<ActorZoom> zoom = std::make_shared<ActorZoom>();
  // The folder of sql/donnees, where the client's sources read the monster
  // looks; empty for none.
  std::filesystem::path data;

  // This holder, its sources set to the client's own unless already set.
  skinCache& withClient(const std::filesystem::path& client);
  skinStore& store();
  // Replaces the preload request with looks and a destination map (0 for
  // none); nothing when the artwork folder cannot be made absolute.
  void queue(std::vector<appearance> looks, int64_t destination, const std::filesystem::path& art);
  void preload(std::vector<appearance> looks, const std::filesystem::path& art) { queue(std::move(looks), 0, art); }

  // The monsters of the map a walk leads to; nothing for map 0.
  void warmDestination(int64_t map, const std::filesystem::path& art);
  // The fight skins of the own look and the monsters of the state.
  void warmCombatSkins(const online::State& state, const std::filesystem::path& art);
  // The fight skins of the own look and one monster group.
  void warmGroup(const online::State& state, const online::Actor& group, const std::filesystem::path& art);
};

// looks with the actor's look and then each member's look appended,
// skipping looks already listed and adding nothing once 4 are listed.
std::vector<appearance> appendGroup(std::vector<appearance> looks, const appearance& leader,
                                    const std::vector<appearance>& members);

}  // namespace world
