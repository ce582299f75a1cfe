// Switching the world to another map, and the atlas rebuild: a new draw
// batch with every image the coming frames need, packed into one atlas and
// handed to the renderer, with the actors' resolution lowered when the
// images do not fit.
#include "cmd/native/map_load.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "cmd/native/options.h"
#include "cmd/native/world_screen.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "native/board/draw.h"
#include "native/maps/maps.h"
#include "native/view/atlas_size.h"
#include "native/world/actor_zoom.h"
#include "native/world/fight_facts.h"

base::Result<maps::Map> mapLoader::readMap(int64_t id) const {
  return session ? maps::LoadGDM(opt.client, id, state.Date, state.Key) : maps::Load(opt.client, id);
}

// A failed read goes back to the caller as an error, unlike in changeMap, which turns it into a
// status line. The saved atlas sizes are prepared before the read, so that work can overlap with
// the loading.
base::Result<> mapLoader::load(window::Handle h, int64_t id, int cell) {
  view::RunAtlasSizes(prefs).Prepare();  // the last run's atlas, while the map loads
  TRY_ASSIGN(maps::Map m, readMap(id));
  return enter(h, id, std::move(m), cell);
}

base::Result<> mapLoader::changeMap(window::Handle h, int64_t id, int cell) {
  // The last id that failed counts as done and returns success without touching the disk. Only one
  // id is remembered: a failure on another map replaces it, and a successful read sets it back to
  // 0.
  if (id == mapScreen.walk.failedMap) return {};
  base::Result<maps::Map> m = readMap(id);
  if (!m) {
    mapScreen.walk.failedMap = id;
    message = m.error().Message();
    base::Logf("%v", m.error());
    // The read comes before enter, so at this point the world, the scenery and the atlas are still
    // those of the current map. Errors from enter itself are not absorbed and reach the caller.
    return {};
  }
  mapScreen.walk.failedMap = 0;
  return enter(h, id, std::move(*m), cell);
}

base::Result<> mapLoader::enter(window::Handle h, int64_t id, maps::Map m, int cell) {
  // The open cells in the snapshot belong to the map it names, so they are applied only when that
  // map is the one entered. This has to happen before m is moved into the world screen below.
  if (session && id == state.Map) {
    std::vector<int> open(state.OpenCells.begin(), state.OpenCells.end());
    m.ApplyOpenCells(open);
  }
  if (!session) state.Map = id;
  mapScreen.enter(std::move(m), cell, session != nullptr);
  scenery = {};
  aim = {};
  audio.SetMap(id);
  gatherAudio = {};
  // Cleared before the rebuild, because repack and upload may set a message of their own that the
  // player should see.
  message.clear();
  return repack(h);
}

void mapLoader::resetArt() {
  decor.stopScenery();
  decor.frames.reset();
  // With no static map recorded, the next repack takes nothing from the old batch and stages the
  // fixed art and the scenery from scratch.
  staticWorld.reset();
  looks.skins.clear();
  fonts = view::Fonts{};
}

base::Result<> mapLoader::stageFixed(view::Batch& b) {
  looks.resident.clear();
  TRY(hooks.fixedArt(b));
  TRY(fonts.Stage(b, opt.cache));
  // Unreadable fight art is remembered instead of returned, so exploration goes on without it.
  // Only a rebuild during a fight ends on it.
  combatArtErr = {};
  if (auto r = buffs.Prepare(b, opt.cache); !r) {
    combatArtErr = r.error();
  } else if (auto t = board::Prepare(b, opt.cache); !t) {
    trap = {};
    combatArtErr = t.error();
  } else {
    trap = std::move(*t);
  }
  b.PinUI();
  return {};
}

base::Result<> mapLoader::repack(window::Handle h) {
  mapScene& scene = mapScreen.scene;
  // Each failed pack lowers the demand before the next try. Starting at zoom 8 the tries run at 8,
  // 4, 2 and 1, then once more without actors, and a failure there is returned.
  for (bool withActors = true;;) {
    view::Batch b;
    b.EnableDyes();
    packedCombat = world::fightFactsOf(state).active;
    const bool sameMap = staticWorld && scene.world && *staticWorld == scene.world->ID;
    // Three cases follow. On the same map the pinned art is carried over whole; on another map the
    // fixed art is kept and only the scenery is staged again; when nothing could be taken, both
    // are staged.
    const int taken = staticWorld ? b.TakePinned(batch, sameMap) : 0;
    if (taken == 0) TRY(stageFixed(b));
    if (taken == 0 || !sameMap) {
      if (staticWorld) looks.pinExplorationSkins(b, batch, state, int(screen.threshold()));
      missingScenery = decor.addScenery(b, scene.sprites, scene.world ? &*scene.world : nullptr, scene.exits,
                                        scene.objects, opt.client, opt.cache);
      // Pinned after the scenery and before the actors, effects and frame art, so what changes
      // from one rebuild to the next stays out of the pinned part.
      b.Pin();
    }
    if (packedCombat) TRY(looks.loadToolAnimations(opt.cache));
    if (withActors)
      TRY(looks.addActors(b, batch, state, opt.cache, opt.client, int(screen.threshold()), bool(session)));
    // Spell effect art that cannot be read ends the build, as the rest of
    // the HUD's art does.
    TRY(effects.Prepare(b, opt.cache, state));
    TRY(hooks.frameArt(b));
    if (packedCombat && combatArtErr) return base::Fail(combatArtErr);

    if (auto packed = b.Pack(); !packed) {
      const int old = looks.cache.zoom->Get();
      if (old > 1) {
        looks.cache.zoom->Set(old / 2);
        base::Logf("actor zoom x%d: %v", old, packed.error());
        message = base::Sprintf("Mémoire graphique pleine : personnages en x%d", old / 2);
        resetArt();
        continue;
      }
      if (!withActors) return base::Fail(packed.error());
      // At the lowest zoom the actors go: they are drawn as missing art
      // rather than ending the run.
      base::Logf("actors left out of the atlas: %v", packed.error());
      message = packed.error().Message();
      withActors = false;
      resetArt();
      continue;
    }
    return upload(h, b, withActors);
  }
}

base::Result<> mapLoader::upload(window::Handle h, view::Batch& b, bool withActors) {
  const mapScene& scene = mapScreen.scene;
  const gpu::Atlas atlas = gpu::AtlasOf(b.Atlas);
  if (renderer) {
    TRY(renderer->ReplaceColored(atlas, b.KeptRows(), b.Dyes, b.Patches()));
  } else {
    TRY_ASSIGN(gpu::Renderer r,
               gpu::Renderer::NewColored(uint64_t(reinterpret_cast<uintptr_t>(h.system)), atlas, b.Dyes));
    renderer.emplace(std::move(r));
  }
  // The dyes may be freed only after the renderer call above, which reads them. The same holds for
  // the atlas pixels, whose reader comes from the renderer that now exists.
  b.Dyes.clear();
  b.Dyes.shrink_to_fit();
  b.Atlas.Drop(renderer->AtlasReader());  // the device has the pixels now
  if (!withActors) looks.leaveOut(state);
  // Reached only once the renderer has accepted the atlas; on an error above, batch is still the
  // earlier one.
  staticWorld = scene.world ? std::optional<int64_t>(scene.world->ID) : std::nullopt;
  batch = std::move(b);
  if (auto kept = view::RunAtlasSizes(prefs).Keep(batch.Atlas.Height()); !kept)
    base::Logf("atlas size: %v", kept.error());
  // This replaces a zoom message set by repack. The count is kept while the scenery is carried
  // over, so the notice returns after such a rebuild too.
  if (missingScenery > 0) message = base::Sprintf("%d missing sprites", missingScenery);
  base::Logf("map %d, cell %d, %d sprites, %d missing, atlas %v", scene.world ? scene.world->ID : 0, mapScreen.walk.pos,
             int64_t(scene.sprites.size()), missingScenery,
             base::Rectangle::Rect(0, 0, batch.Atlas.Width(), batch.Atlas.Height()));
  base::Logf("actors %d, graphics %d, spells %d, HP %d/%d", int64_t(state.Actors.size()), int64_t(looks.skins.size()),
             int64_t(state.Spells.size()), state.HP, state.MaxHP);
  return {};
}
