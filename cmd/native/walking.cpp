// Clicks on the map turned into game actions: the ground item under the
// pointer, the path preview that follows it, the dispatch of a click (a
// walk, an NPC window, the actor menu, a fight-board action, an object
// menu, an item use), the walk itself (offline at once, online through the
// session's move request), the redirect of an approved walk and the
// fighters of the timeline.
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "native/world/graveyard.h"
#include "native/world/scene_common.h"

namespace {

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

int game::pickGround(double px, double py) const {
  if (!world) return -1;
  int found = -1;
  // The map is ordered by cell, so the last hit is the item drawn in front.
  for (const auto& [at, item] : state.GroundItems) {
    if (!onMap(*world, int(at))) continue;
    const view::TileRef icon = ui.panel.ShortcutTile(item);
    if (!icon) continue;
    const view::Point f = feet(int(at));
    const view::Fit fit = icon->FitBottom(f.X, f.Y, world::groundIconSize * scale);
    if (batch.Hit(icon, px - fit.X, py - fit.Y, fit.Scale, fit.Scale)) found = int(at);
  }
  return found;
}

bool game::groundDropAt(double px, double py) const {
  if (!world || scale <= 0 || px < 0 || py < 0 || py <= ui.y || !insideMap(px, py)) return false;
  if (fightFactsOf(state).active || state.Moving || state.LoadingMap || state.npc().Active() || state.Portail.Open) {
    return false;
  }
  return scene::Pick(*world, (px - x) / scale, (py - y) / scale) >= 0;
}

void game::previewWalk() {
  if (!world) return preview.clear();
  world::previewWalk(preview, state, *world, exits, pos, route,
                     {.hover = hover,
                      .target = target,
                      .object = bool(object),
                      .aiming = aim.ID != 0,
                      .online = bool(session),
                      .redirect = canRedirect()});
}

void game::overlay() {
  if (!world) return;
  const bool picked = !preview.path.empty() || object || target != 0 || aim.ID != 0;
  world::overlay(batch, *world, exits, route, preview,
                 {.hover = hover, .grid = grid, .showPath = menu.general.ShowPath, .picked = picked, .x = x, .y = y,
                  .scale = scale});
}

void game::clickWorld(base::Time now) {
  message.clear();
  if (const online::Actor* self = actorOf(state, state.Self)) {
    if (self->Tomb) {
      if (session && (hover == pos || target == state.Self)) openActorMenu(*this, state.Self);
      return;
    }
    if (self->SoulReleased) {
      const bool revive = world->ID == world::graveyardMap &&
                          (hover == world::graveyardCell || (object && object->Cell == world::graveyardCell));
      if (revive) {
        walk(skillmenu::Approach(scenePlace(), state, world::graveyardCell, true, 1).first, now);
      } else {
        walk(preview.path, now);
      }
      return;
    }
  }
  if (aim.ID != 0) {
    targetItem();
    return;
  }
  if (fightFactsOf(state).active) {
    if (auto r = board::Click(fightRules, &*world, hover, fight.Selected, combatServer, state); !r) {
      message = r.error().Message();
    } else {
      fight.Selected = -1;
    }
    return;
  }
  if (object) {
    scenery.Open(scenePlace(), state, *object, double(prev.X), double(prev.Y));
    return;
  }
  const online::Actor* a = actorOf(state, target);
  if (!a || !session) {
    walk(preview.path, now);
    return;
  }
  if (a->Kind == online::KindNPC) {
    sessionRequests server(session.get());
    if (auctionNPC(*a)) {
      openActorMenu(*this, a->ID);
    } else if (auto r = npc.Open(&server, *a); !r) {
      message = r.error().Message();
    }
    return;
  }
  if (a->Kind == online::KindMonsterGroup) {
    if (preview.path.size() > 1) skinsCache().warmGroup(state, *a, opt.cache);
    walk(preview.path, now);
    return;
  }
  if (a->ID > 0 && a->ID != state.Self) {
    openActorMenu(*this, a->ID);
    return;
  }
  walk(preview.path, now);
}

void game::walk(const std::vector<int>& path, base::Time now) {
  if (path.empty()) {
    message = "Chemin inaccessible";
    return;
  }
  if (path.size() == 1) return;
  if (session) {
    const std::vector<int64_t> cells(path.begin(), path.end());
    if (auto r = session->MoveAnimated(world->Width, cells); !r) {
      message = r.error().Message();
      return;
    }
    state.Moving = true;
  }
  route.assign(path.begin() + 1, path.end());
  step = now;
}

void game::redirectWalk() {
  const std::vector<int64_t> cells(preview.path.begin(), preview.path.end());
  if (auto r = session->RedirectMove(world->Width, cells); !r) {
    message = r.error().Message();
    return;
  }
  state.MoveApproved = false;
  route.resize(1);
  preview.clear();
  station.reset();
  redirect = true;
}

void game::targetItem() { useAim(targetMode(aim)); }

void game::useAim(const std::string& mode) {
  if (!session || fightFactsOf(state).active || state.npc().Active()) return;
  int64_t actor = 0;
  int64_t cell = -1;
  if (mode == "cell") {
    if (!onMap(*world, hover) || !world->Cells[size_t(hover)].Active) return;
    cell = hover;
  } else if (mode == "player") {
    actor = target;
    if (actor == 0 && hover == pos) actor = state.Self;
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
  const bool onBoard =
      a != state.Actors.end() && a->second.Cell == f->second.Cell && onMap(*world, int(a->second.Cell));
  if (onBoard) {
    hover = int(a->second.Cell);
    target = fighter;
  }
  if (!click) return;
  const fightFacts facts = fightFactsOf(state);
  if (onBoard && fight.Selected >= 0 && !facts.spectator && facts.turn == state.Self) {
    clickWorld(now);
  } else {
    ui.infos.Open(fighter);
  }
}
