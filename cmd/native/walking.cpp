// Clicks on the map turned into game actions: the path preview that
// follows the pointer, the dispatch of a click (a walk, an NPC window, the
// actor menu, a fight-board action, an object menu, an item use) and the
// fighters of the timeline. The walk itself and the ground under the
// pointer are the world screen's (world_walk.cpp, world_screen.cpp).
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "native/world/graveyard.h"
#include "native/world/scene_common.h"

namespace {

// Id 0 stands for no actor and gives null, even if the map had such a key. The pointer refers into
// s.Actors and holds only as long as that entry does.
const online::Actor* actorOf(const online::State& s, int64_t id) {
  auto it = s.Actors.find(id);
  return id == 0 || it == s.Actors.end() ? nullptr : &it->second;
}

// The actor menu, anchored at the pointer.
void openActorMenu(game& g, int64_t actor) {
  g.duelID = actor;
  g.actorPress = {};
  g.duelX = double(g.prev.X);
  g.duelY = double(g.prev.Y);
}

}  // namespace

void game::previewWalk() {
  // Without a map the old path has to go, because a click walks whatever the preview holds.
  if (!scene.world) return scene.preview.clear();
  world::previewWalk(scene.preview, state, *scene.world, scene.exits, scene.pos, scene.route,
                     {.hover = scene.hover,
                      .target = target,
                      .object = bool(scene.object),
                      .aiming = aim.ID != 0,
                      .online = bool(session),
                      .redirect = scene.canRedirect(state, bool(session))});
}

void game::overlay() {
  if (!scene.world) return;
  // True when a click has something to act on. An object, an actor or an aimed item counts even
  // when the preview has no path.
  const bool picked = !scene.preview.path.empty() || scene.object || target != 0 || aim.ID != 0;
  world::overlay(batch, *scene.world, scene.exits, scene.route, scene.preview,
                 {.hover = scene.hover,
                  .grid = scene.grid,
                  .showPath = menu.general.ShowPath,
                  .picked = picked,
                  .x = scene.x,
                  .y = scene.y,
                  .scale = scene.scale});
}

// The first case that matches takes the click: tomb, released soul, aimed item, fight, object,
// actor, and at last a plain walk. Moving a case changes what a click means. The soul and fight
// cases dereference scene.world, so a map must be loaded.
void game::clickWorld(base::Time now) {
  message.clear();
  if (const online::Actor* self = actorOf(state, state.Self)) {
    // A tomb cannot walk: a click on itself opens its own menu when online, and any other click is
    // swallowed.
    if (self->Tomb) {
      if (session && (scene.hover == scene.pos || target == state.Self)) openActorMenu(*this, state.Self);
      return;
    }
    if (self->SoulReleased) {
      // Clicking the object that stands on the graveyard cell counts as clicking the cell, since
      // the pointer may be over another cell then.
      const bool revive =
          scene.world->ID == world::graveyardMap &&
          (scene.hover == world::graveyardCell || (scene.object && scene.object->Cell == world::graveyardCell));
      if (revive) {
        walk(skillmenu::Approach(scenePlace(), state, world::graveyardCell, true, 1).first, now);
      } else {
        walk(scene.preview.path, now);
      }
      return;
    }
  }
  // Tested before the fight, so while an item is aimed the click ends here even if useAim turns it
  // down.
  if (aim.ID != 0) {
    targetItem();
    return;
  }
  if (fightFactsOf(state).active) {
    if (auto r = board::Click(fightRules, &*scene.world, scene.hover, fight.Selected, combatServer, state); !r) {
      message = r.error().Message();
    } else {
      // Cleared only on success: after a refused action the selection stays and the player can
      // click another cell.
      fight.Selected = -1;
    }
    return;
  }
  if (scene.object) {
    scenery.Open(scenePlace(), state, *scene.object, double(prev.X), double(prev.Y));
    return;
  }
  const online::Actor* a = actorOf(state, target);
  if (!a || !session) {
    walk(scene.preview.path, now);
    return;
  }
  if (a->Kind == online::KindNPC) {
    online::AllRequests& sets = requestSets(session.get());
    // One request object fills every member of Requests.
    npcui::Requests server{sets, sets, sets, sets, sets, sets, sets, sets, sets, sets};
    if (auctionNPC(*a)) {
      openActorMenu(*this, a->ID);
    } else if (auto r = npc.Open(&server, *a); !r) {
      message = r.error().Message();
    }
    return;
  }
  if (a->Kind == online::KindMonsterGroup) {
    if (scene.preview.path.size() > 1) skinsCache().warmGroup(state, *a, opt.cache);
    walk(scene.preview.path, now);
    return;
  }
  // The player's own actor and ids of zero or below open no menu and fall through to the walk.
  if (a->ID > 0 && a->ID != state.Self) {
    openActorMenu(*this, a->ID);
    return;
  }
  walk(scene.preview.path, now);
}

void game::walk(const std::vector<int>& path, base::Time now) {
  online::AllRequests& server = requestSets(session.get());
  // Without a session the scene gets a null server. A refusal is shown to the player through
  // message.
  if (auto r = scene.walk(path, now, session ? &server : nullptr, state); !r) message = r.error().Message();
}

void game::targetItem() { useAim(targetMode(aim)); }

// Exactly one of actor and cell is filled in, according to mode; the other keeps its 0 or -1. The
// early returns keep the aim, so the player can choose again, but once the request is made the aim
// is dropped, whether it succeeded or not.
void game::useAim(const std::string& mode) {
  if (!session || fightFactsOf(state).active || state.npc().Active()) return;
  int64_t actor = 0;
  int64_t cell = -1;
  if (mode == "cell") {
    if (!onMap(*scene.world, scene.hover) || !scene.world->Cells[size_t(scene.hover)].Active) return;
    cell = scene.hover;
  } else if (mode == "player") {
    actor = target;
    // With no actor under the pointer, the player's own cell stands for the player.
    if (actor == 0 && scene.hover == scene.pos) actor = state.Self;
    const online::Actor* a = actorOf(state, actor);
    if (!a || a->Kind <= 0) {
      message = "Choisissez un personnage.";
      return;
    }
  } else {
    return;
  }
  if (auto r = session->UseItemAt(aim.ID, actor, cell); !r) message = r.error().Message();
  aim = {};
}

void game::timelineInput(int64_t fighter, bool click, base::Time now) {
  const auto& fighters = state.combat().Fighters;
  auto f = fighters.find(fighter);
  if (f == fighters.end() || f->second.Dead) return;
  auto a = state.Actors.find(fighter);
  // The actor and its fight record must agree on the cell, and the cell must be on this map.
  // Otherwise hover and target stay as they were.
  const bool onBoard =
      a != state.Actors.end() && a->second.Cell == f->second.Cell && onMap(*scene.world, int(a->second.Cell));
  if (onBoard) {
    scene.hover = int(a->second.Cell);
    target = fighter;
  }
  if (!click) return;
  const fightFacts facts = fightFactsOf(state);
  // Hover and target were set above, so clickWorld acts on the fighter's cell as if it had been
  // clicked. Without a selected action, out of turn or as a spectator, the click opens the
  // fighter's information instead.
  if (onBoard && fight.Selected >= 0 && !facts.spectator && facts.turn == state.Self) {
    clickWorld(now);
  } else {
    ui.infos.Open(fighter);
  }
}
