// The actors of the map as the world loop keeps and draws them: the look
// each actor is drawn with (light creature looks on crowded maps), the skins
// of the atlas and where they come from (carried over from the previous
// atlas, pinned, or decoded by the skin store), the gathering poses taken
// from the tool table, the image an actor shows in a frame, the figure list
// of a frame, and the drawing and picking of figures and of dying fighters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/maps/map.h"
#include "native/motion/tracker.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/world/combat_animation.h"
#include "native/world/skin_store.h"
#include "native/world/skins.h"

namespace world {

// The body drawn for the own look when it has no art or no actor.
inline constexpr int64_t fallbackGFX = 10;

// The creature-mode option that never switches the mode on.
inline constexpr int creaturesNever = 101;

// The creature-mode threshold a display option gives; an unset or
// out-of-range option reads as 50.
int creatureThreshold(int option);

// What a frame draws and picks its actors with: the state snapshot, the
// loaded map (null before the first load), the combat poses and the camera
// that puts map point p at p * scale + (x, y).
struct actorScene {
  const online::State& state;
  const maps::Map* map = nullptr;
  const animationState& actions;
  double x = 0;
  double y = 0;
  double scale = 0;
};

// The skins of the actors on the map and the records they come from.
struct actorArt {
  // The skin store's holder.
  skinCache cache;
  // Skins pinned in the fixed part of the atlas, kept across rebuilds of
  // one map.
  std::map<skinKey, skin> resident;
  // The skins of the current atlas; a key without skin: the look was tried
  // and its art is missing.
  std::map<appearance, std::optional<skin>> skins;
  // Tool item id to battle animation number; none until read.
  std::optional<std::map<int64_t, int64_t>> toolAnimations;
  // Creature mode is in force: players show as light creature looks.
  bool creatures = false;

  // Switches creature mode by the number of players on the map and the
  // display option (creatureThreshold), one player of hysteresis; never in
  // a fight.
  void updateCreatures(const online::State& state, int creatureOption);
  // The look an actor is drawn with.
  appearance mapSkin(const online::Actor& a) const;
  // The own look; the plain body without an own actor.
  appearance selfSkin(const online::State& state) const;
  // The own character as a figure on cell.
  figure ownFigure(const online::State& state, int cell, int direction, bool moving, bool running) const;
  // Whether an actor of the state lacks its skin (or, outside fights, its
  // emote clip), so that the atlas must be rebuilt.
  bool needActors(const online::State& state, int creatureOption);
  // Records every look the state's actors need as tried without art, for
  // an atlas that had to leave the actors out: needActors then asks again
  // only when the actors change.
  void leaveOut(const online::State& state);

  // Gives every look the state needs its skin in the new batch b: carried
  // over from the previous atlas when it still matches, taken from the
  // pinned skins, or fetched from the skin store (art and client are the
  // artwork and client folders). Online, the fight skins are preloaded.
  // Fails when not even the plain body has art.
  base::Result<> addActors(view::Batch& b, const view::Batch& previous, const online::State& state,
                           const std::filesystem::path& art, const std::filesystem::path& client, int creatureOption,
                           bool online);
  // Pins the exploration looks of the map (the own look and the first
  // monster groups' looks) into b's fixed part, so later rebuilds of the map
  // keep them; nothing in a fight or when the previous atlas pinned nothing.
  void pinExplorationSkins(view::Batch& b, const view::Batch& previous, const online::State& state, int creatureOption);

  // Reads the artwork folder's tool table into toolAnimations unless it is
  // already loaded.
  base::Result<> loadToolAnimations(const std::filesystem::path& art);
  // The battle animation a tool item plays; 0 while the table is not loaded
  // or lacks the item.
  int64_t toolAnimation(int64_t item) const;
  // Appends the gathering pose of look, dressed with its gear, to the
  // skin's gather lists; the skin stays without it when the art is missing.
  void addGather(skin& s, const tileMaker& tile, const appearance& look, const std::filesystem::path& art);
  // The gathering frame of a figure at now, facing the gathered cell; none
  // when it is not gathering.
  view::TileRef gatherTile(const skin& s, const actorScene& scene, base::Time now, const figure& f) const;
  // The image a figure shows at now: its combat clip while one plays, else
  // out of a fight its emote, gathering or sitting pose, else its plain
  // walk, run or standing frame; none without a skin.
  view::TileRef actorTile(const actorScene& scene, base::Time now, const figure& f) const;
};

// The figures of the frame into visible, sorted by cell and then by id:
// each tracked actor (the own one only in a fight, dead fighters never)
// with its name and, unless hideFollowers, the followers of its group.
void figures(std::vector<figure>& visible, motion::Tracker& tracker, const actorArt& art, const actorScene& scene,
             const catalog::Catalog& cat, bool hideFollowers, base::Time now);

// One figure into b: its image shaken by its cues, the highlighted target,
// other players half see-through when transparency is on; a question mark
// without art.
void drawFigure(view::Batch& b, const actorArt& art, const actorScene& scene, int64_t target, bool transparency,
                base::Time now, const figure& f);

// The actor under the pointer (px, py): the front-most figure whose drawn
// pixels are hit sets hover to its cell (its actor's cell in a fight) and
// target to its id; failing that, a figure on the hovered cell is targeted.
void pickActor(int& hover, int64_t& target, const view::Batch& b, const actorArt& art, const actorScene& scene,
               const std::vector<figure>& visible, double px, double py, base::Time now);

// Dying fighters: the death clip plays where the fighter fell, drawn apart
// from the figures (which leave dead fighters out) until it has played out.
void drawDeaths(view::Batch& b, const actorArt& art, const actorScene& scene, base::Time now);

}  // namespace world
