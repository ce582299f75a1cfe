// The map loader: switching the world to another map, and the atlas
// rebuild that follows it and every change that lacks art. It works on the
// records the program holds (the world screen, the snapshot, the draw batch
// and the renderer, the actors', scenery's and effects' art) through
// references, and asks the interface around the world for its own art
// through atlasHooks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "internal/base/error.h"
#include "native/board/trap_animation.h"
#include "native/bufficons/bufficons.h"
#include "native/gpu/renderer.h"
#include "native/maps/map.h"
#include "native/menus/screen.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/sound/engine.h"
#include "native/vfx/vfx.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/window.h"
#include "native/world/actors_map.h"
#include "native/world/gather_audio.h"
#include "native/world/scenery.h"

struct options;
struct worldScreen;

namespace online {
class Session;
}

// The interface's art in a rebuilt atlas.
class atlasHooks {
 public:
  virtual ~atlasHooks() = default;
  // The art that stays from one rebuild to the next, staged before the fonts.
  virtual base::Result<> fixedArt(view::Batch& b) = 0;
  // The art of what the interface shows now, staged after the spell effects.
  virtual base::Result<> frameArt(view::Batch& b) = 0;
};

struct mapLoader {
  // The world screen the map loads into.
  worldScreen& mapScreen;
  online::State& state;
  // None offline, where the map list and the offline maps are read.
  const std::unique_ptr<online::Session>& session;
  const options& opt;
  // The creature-mode threshold the actors' art follows.
  const menus::ScreenOptions& screen;
  view::Batch& batch;
  std::optional<gpu::Renderer>& renderer;
  view::Fonts& fonts;
  world::actorArt& looks;
  world::sceneryArt& decor;
  vfx::Engine& effects;
  bufficons::Icons& buffs;
  board::trapAnimation& trap;
  // What a new map starts afresh: its sounds, the skill menu, the aimed item.
  sound::Engine& audio;
  world::gatherAudio& gatherAudio;
  skillmenu::Menu& scenery;
  online::Item& aim;
  // The status line.
  std::string& message;
  // The display preferences' file: the atlas size of the last run is kept
  // beside it.
  const std::filesystem::path& prefs;
  atlasHooks& hooks;

  // The fight's art that could not be read; it ends a rebuild in a fight.
  base::Error combatArtErr{};
  int missingScenery = 0;
  // Id of the map whose scenery is in the fixed part of the current atlas.
  std::optional<int64_t> staticWorld{};
  // The atlas holds the fight's art.
  bool packedCombat = false;

  base::Result<> load(window::Handle h, int64_t id, int cell);
  // A change to another map: one that cannot be loaded leaves the player on
  // the current map with the error in the status line, and is not tried
  // again while the same map is wanted.
  base::Result<> changeMap(window::Handle h, int64_t id, int cell);
  // The map movie of id, with the session's date and key when online.
  base::Result<maps::Map> readMap(int64_t id) const;
  // Switches the world to map id, read as m, and rebuilds the atlas.
  base::Result<> enter(window::Handle h, int64_t id, maps::Map m, int cell);
  // A new draw batch with every image the coming frames need, packed into
  // one atlas and handed to the renderer, with the actors' resolution
  // lowered when the images do not fit.
  base::Result<> repack(window::Handle h);
  // Forgets the art of the atlas, so that the next rebuild stages it anew.
  void resetArt();

 private:
  // The art pinned at the bottom of the atlas: the interface's fixed art,
  // the fonts, the buff icons and the fight board's art.
  base::Result<> stageFixed(view::Batch& b);
  // Hands the packed batch to the renderer and keeps it as the frame's.
  base::Result<> upload(window::Handle h, view::Batch& b, bool withActors);
};
