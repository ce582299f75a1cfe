// The scene painter: the map part of the frame's picture, the scene of the
// world module with the world screen's own layers between its layers (the
// walking overlay, the own character, the fight flag, the cues). It reads
// the records the program holds through references; what the interface
// draws inside the scene (labels, tooltips, markers, hints) it asks through
// sceneLayers. Only the camera and the own character's direction are kept
// between frames, in the world screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "internal/base/clock.h"
#include "native/board/attack.h"
#include "native/board/trap_animation.h"
#include "native/catalog/catalog.h"
#include "native/fightui/fight_screen.h"
#include "native/menus/general.h"
#include "native/menus/screen.h"
#include "native/online/state.h"
#include "native/vfx/vfx.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/world/actors_map.h"
#include "native/world/combat_animation.h"
#include "native/world/scenery.h"

struct mapScene;
struct playerWalk;
struct worldCamera;

namespace online {
class Session;
}

// What the interface draws inside the scene.
class sceneLayers {
 public:
  virtual ~sceneLayers() = default;
  // Over the walking overlay: the markers of the revealed resources.
  virtual void markers() = 0;
  // The revealed resources are drawn in front.
  virtual bool revealResources() const = 0;
  // The icon of a dropped item; none without art.
  virtual view::TileRef groundIcon(int64_t item) = 0;
  virtual void tooltip(const std::string& text, double x, double y) = 0;
  virtual void overhead(int64_t actor, base::Time now, double x, double y) = 0;
  virtual void itemFound(base::Time now, double x, double y) = 0;
  // Under the cues: the screen options' hints.
  virtual void hints(base::Time now) = 0;
};

struct scenePainter {
  view::Batch& batch;
  const mapScene& scene;
  playerWalk& walk;
  const worldCamera& camera;
  const online::State& state;
  // None offline, where the own walk is never waiting for the server.
  const std::unique_ptr<online::Session>& session;
  const world::actorArt& looks;
  const world::sceneryArt& decor;
  const catalog::Catalog& cat;
  vfx::Engine& effects;
  world::animationState& actions;
  const menus::GeneralOptions& general;
  const menus::ScreenOptions& screen;
  const fightui::UI& fight;
  // The actor under the pointer (0 none) and the item aimed at a cell.
  const int64_t& target;
  const online::Item& aim;
  const board::rules& rules;
  const board::trapAnimation& trap;
  // The frame's input as the world keeps it; its width frames the cues.
  const window::Input& prev;
  sceneLayers& layers;

  // What the actors of this frame are drawn and picked with.
  world::actorScene actors() const;
  // The scene for a scene area of width x height; nothing without a map.
  void draw(base::Time now, double width, double height);
  // The walking overlay: exits, the route and the preview, the hovered cell.
  void overlay();
  // Draws the own character; its feet.
  view::Point player(base::Time now);
  void fightFlag(base::Time now);
  void cues(base::Time now);
};
