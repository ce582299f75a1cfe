// The per-frame release step: where the world loop meets the release
// updater on the window thread. A hand-over child signals its parent after
// its first drawn frame and takes over the connection; any other process
// shows the updater's notices and, once a release is staged and the game is
// idle, hands its session over to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/online/state.h"
#include "native/world/scenery.h"

namespace online {
class Session;
}
struct options;
struct updates;

// What the release step does with the live session.
class releaseLink {
 public:
  virtual ~releaseLink() = default;
  // Announces a taken-over connection and starts its tasks.
  virtual base::Result<> startRestored() = 0;
  // A "[System] " line on the chat's information channel.
  virtual void notice(const std::string& text) = 0;
  // Hands the session over to the staged release in dir (see handover.h).
  virtual base::Result<> switchGame(const std::string& dir, const options& opt) = 0;
};

// The link over a real session.
class sessionLink : public releaseLink {
 public:
  explicit sessionLink(online::Session& s) : s_(s) {}
  base::Result<> startRestored() override;
  void notice(const std::string& text) override;
  base::Result<> switchGame(const std::string& dir, const options& opt) override;

 private:
  online::Session& s_;
};

// What the release step reads of the world loop; its owners keep the
// records, which the step sees as they are at each call.
struct releaseWorld {
  // The release step's hold on the session; none offline.
  const std::unique_ptr<releaseLink>& link;
  // The frames submitted so far.
  const int64_t& framesDrawn;
  base::Clock* const& clock;
  const online::State& state;
  // The player's route and the use that waits for its end.
  const std::vector<int>& route;
  const std::optional<world::pendingStation>& station;
  const options& opt;
};

// Runs after every successful frame callback; nothing without an updater,
// without a session link or before the first submitted frame.
base::Result<> afterFrame(updates* u, const releaseWorld& g);

// Whether folder may be removed as a superseded staged release: a
// "release-*" folder directly inside the update folder, and neither the
// release this process runs as nor the one the "current" file names.
bool removableRelease(const std::filesystem::path& updateDir, const std::filesystem::path& folder,
                      const std::string& generation);
