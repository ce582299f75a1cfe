// The texts over the map: auras, smiley bubbles, speech balloons and the
// found item in the scene, the hover and group labels over the banner
// drawing, and the hold-to-reveal keys with the resource diamonds. The
// record reads the map through the map scene and the camera, and is handed
// the banner, the parts of the HUD shell it reads (the popup's smileys, the
// speeches, the reveal keys) and the rest it draws with.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "internal/base/clock.h"
#include "native/catalog/catalog.h"
#include "native/hud/overhead.h"
#include "native/menus/menus.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/world/actors_map.h"

namespace emote {
struct Popup;
}
namespace hud {
struct Banner;
struct MapReveal;
}  // namespace hud
struct mapScene;
struct worldCamera;

struct overheadLabels {
  view::Batch& batch;
  hud::Banner& ui;
  // The emote popup's smileys in the bubbles.
  const emote::Popup& popup;
  // Every actor's speech as wrapped, kept while it lasts.
  hud::Speeches& speeches;
  // What the hold-to-reveal keys show.
  hud::MapReveal& reveal;
  const mapScene& scene;
  const worldCamera& camera;
  // The cell under the pointer.
  const int& hover;
  const online::State& state;
  const catalog::Catalog& cat;
  const world::actorArt& looks;
  // The screen options (auras) and general options (labels, filter).
  const menus::MainMenu& menu;
  const menus::KeyBindings& bindings;
  // The previous frame's input: the client width.
  const window::Input& prev;
  // The fighter the player aims at; 0 none.
  const int64_t& target;
  // The live session the labels' requests go to; none offline.
  const std::unique_ptr<online::Session>& session;
  // What the actors of this frame are drawn and picked with.
  std::function<world::actorScene()> actors;

  // Where the map sits under the banner at the interface scale.
  hud::MapPlace mapPlace() const;
  // The aura, smiley and speech over actor, whose feet are at (x, y).
  void overhead(int64_t actor, base::Time now, double x, double y);
  void itemFound(base::Time now, double x, double y);
  // The hovered figure's label and buffs.
  void actorLabel(base::Time now);
  // The monster groups' labels while the reveal key holds.
  void groupLabels(base::Time now);
  void resourceMarkers();
  // What the hold-to-reveal keys show this frame; consumed: another layer
  // took the input.
  void updateReveal(bool consumed, const window::Input& in);
};
