// The scenery cache: decoded ground and object pictures and prop timelines
// kept in memory across map changes, bounded by a byte estimate and evicting
// the least recently used entry first; and the warm worker, one background
// task that decodes the scenery of the neighbouring maps ahead of time.
//
// Two tasks share it: the window thread (loads, prefetch, stop) and the warm
// worker. mu guards the table, the LRU list, the byte count and the warm
// request; it is never held while a file is read or decoded, so both tasks
// may decode one key at once and the first stored entry wins. Stored
// pictures and frame lists are never changed afterwards and are shared
// read-only with their callers.
//
// The cache needs only the map, scene and artwork readers, so that it can be
// built and tested on its own.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/actors/frame.h"
#include "native/assets/frame.h"
#include "native/travel/exits.h"

namespace world {

struct sceneryKey {
  // "g" ground picture, "o" object picture, "timeline" prop timeline.
  std::string kind;
  int id = 0;
  // The picture's frame; 0 for timelines.
  int frame = 0;
  friend bool operator==(const sceneryKey&, const sceneryKey&) = default;
};

struct sceneryKeyHash {
  size_t operator()(const sceneryKey& k) const;
};

// One cached entry: a picture with its offsets, or a timeline's frames.
struct sceneryFrame {
  sceneryKey key;
  imaging::Image img;
  std::vector<actors::Frame> frames;
  double x = 0;
  double y = 0;
  // The entry's byte estimate.
  int64_t size = 0;
};

// The byte estimate of one decoded picture: 8 bytes a pixel plus a fixed
// overhead.
int64_t sceneryImageSize(const imaging::Image& img);
// The byte estimate of a timeline: its frame slots, a fixed overhead and
// each distinct picture once.
int64_t sceneryTimelineSize(const std::vector<actors::Frame>& frames);
// The distinct pictures of a timeline, in first-use order: repeated frame
// numbers share one picture.
std::vector<const actors::Frame*> distinctFrames(const std::vector<actors::Frame>& frames);

inline constexpr int64_t sceneryLimit = 64 << 20;

class sceneryCache {
 public:
  // root is the client folder (maps), dir the artwork folder.
  sceneryCache(std::filesystem::path root, std::filesystem::path dir, int64_t limit = sceneryLimit);
  // Stops warming and waits for the worker.
  ~sceneryCache();
  sceneryCache(const sceneryCache&) = delete;
  sceneryCache& operator=(const sceneryCache&) = delete;

  // The entry of a key, moved to the front of the LRU order on a hit.
  std::optional<sceneryFrame> lookup(std::string_view kind, int id, int frame);
  // A ground ("g") or object ("o") picture with its offsets, read and kept
  // on a miss. Errors are returned and nothing is kept.
  base::Result<assets::Placed> load(std::string_view kind, int id, int frame);
  // The frames of a prop timeline (empty for a graphic without one), read
  // and kept on a miss.
  base::Result<std::vector<actors::Frame>> timeline(int id);
  // Stores an entry unless it alone exceeds the limit or its key is already
  // there (the older entry stays where it is), evicting from the back.
  void remember(sceneryFrame e);
  // Replaces the warm request with the distinct destinations of exits other
  // than mapID, at most four, and starts the worker when it is idle.
  void prefetch(int64_t mapID, const travel::Exits& exits);
  // Cancels warming and waits until the worker has left; the cache stays
  // usable.
  void stop();

  int64_t used();
  size_t entries();
  // Whether a worker task runs.
  bool running();
  // Called by the worker before it loads each key of a map it warms; tests
  // use it to hold the worker at a known point.
  std::function<void(int64_t map, const sceneryKey&)> beforeWarmKey;

 private:
  void warm();
  // Warms one map until done or superseded by a newer request.
  void warmMap(int64_t id, uint64_t generation);

  const std::filesystem::path root_;
  const std::filesystem::path dir_;
  const int64_t limit_;

  std::mutex mu_;
  std::unordered_map<sceneryKey, std::list<sceneryFrame>::iterator, sceneryKeyHash> entries_;
  std::list<sceneryFrame> lru_;
  int64_t used_ = 0;
  std::vector<int64_t> pending_;
  uint64_t generation_ = 0;
  bool running_ = false;
  // Touched by the window thread only.
  std::thread worker_;
};

// The timeline of a graphic through the cache, or straight from the artwork
// folder when there is no cache.
base::Result<std::vector<actors::Frame>> sceneryTimeline(sceneryCache* cache, const std::filesystem::path& art, int id);

}  // namespace world
