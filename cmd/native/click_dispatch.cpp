// The dispatch of clicks on the map.
#include "cmd/native/click_dispatch.h"

#include "cmd/native/map_scene.h"
#include "cmd/native/world_walk.h"

#include "native/hud/actor_menu.h"
#include "native/hud/hud.h"
#include "native/online/requests.h"
#include "native/panels/panels.h"
#include "native/world/fight_facts.h"
#include "native/world/graveyard.h"
#include "native/world/scene_common.h"

namespace {

// Id 0 stands for no actor and gives null, as does an unknown id. The result points into the
// state's own map, so it is good only while that entry stays there.
const online::Actor* actorOf(const online::State& s, int64_t id) {
  auto it = s.Actors.find(id);
  return id == 0 || it == s.Actors.end() ? nullptr : &it->second;
}

}  // namespace

void clickDispatch::previewWalk() {
  // Without a map the preview is emptied, so click finds no old path to walk.
  if (!scene.world) return player.preview.clear();
  world::previewWalk(player.preview, state, *scene.world, scene.exits, player.pos, player.route,
                     {.hover = player.hover,
                      .target = target,
                      .object = bool(scene.object),
                      .aiming = aim.ID != 0,
                      .online = bool(session),
                      .redirect = player.canRedirect(state, bool(session))});
}

// The first case that matches takes the click: tomb, released soul, aimed item, fight, object,
// then the actor under the pointer, with a plain walk last. Reordering the cases changes what a
// click means.
void clickDispatch::click(base::Time now) {
  message.clear();
  if (const online::Actor* self = actorOf(state, state.Self)) {
    // As a tomb the player can only open their own menu, by a click on their cell or figure; other
    // clicks end here.
    if (self->Tomb) {
      if (session && (player.hover == player.pos || target == state.Self)) openActorMenu(state.Self);
      return;
    }
    if (self->SoulReleased) {
      // On the graveyard map, the cell itself or an object standing on it counts as the goal and
      // gets an approach path; elsewhere the previewed path is walked.
      const bool revive =
          scene.world->ID == world::graveyardMap &&
          (player.hover == world::graveyardCell || (scene.object && scene.object->Cell == world::graveyardCell));
      if (revive) {
        walk(skillmenu::Approach(scene.place(player, session != nullptr), state, world::graveyardCell, true, 1).first,
             now);
      } else {
        walk(player.preview.path, now);
      }
      return;
    }
  }
  if (aim.ID != 0) {
    useAim(panels::TargetMode(aim));
    return;
  }
  if (world::fightFactsOf(state).active) {
    if (auto r = board::Click(fightRules, &*scene.world, player.hover, fight.Selected, combatServer, state); !r) {
      message = r.error().Message();
    } else {
      // Only an accepted action drops the chosen spell (-1); after a refusal it stays selected for
      // another cell.
      fight.Selected = -1;
    }
    return;
  }
  if (scene.object) {
    scenery.Open(scene.place(player, session != nullptr), state, *scene.object, double(prev.X), double(prev.Y));
    return;
  }
  const online::Actor* a = actorOf(state, target);
  // Past this point the session is live and the actor exists, which the cases below rely on.
  if (!a || !session) {
    walk(player.preview.path, now);
    return;
  }
  if (a->Kind == online::KindNPC) {
    online::AllRequests& sets = online::RequestSets(session.get());
    npcui::Requests server{sets, sets, sets, sets, sets, sets, sets, sets, sets, sets};
    // An auction NPC gets the actor menu instead of having its window opened directly.
    if (hud::auctionNPC(state, *a)) {
      openActorMenu(a->ID);
    } else if (auto r = npc.Open(&server, *a); !r) {
      message = r.error().Message();
    }
    return;
  }
  if (a->Kind == online::KindMonsterGroup) {
    // The skins are readied only when the preview holds at least two cells; the walk is asked for
    // either way.
    if (player.preview.path.size() > 1) warmGroup(*a);
    walk(player.preview.path, now);
    return;
  }
  if (a->ID > 0 && a->ID != state.Self) {
    openActorMenu(a->ID);
    return;
  }
  walk(player.preview.path, now);
}

void clickDispatch::walk(const std::vector<int>& path, base::Time now) {
  online::AllRequests& server = online::RequestSets(session.get());
  // Offline the walk gets null in place of the request set.
  if (auto r = player.walk(scene, path, now, session ? &server : nullptr, state); !r) message = r.error().Message();
}

void clickDispatch::useAim(const std::string& mode) {
  if (!session || world::fightFactsOf(state).active || state.npc().Active()) return;
  // Actor 0 and cell -1 mean none; each mode fills in just one of them.
  int64_t actor = 0;
  int64_t cell = -1;
  if (mode == "cell") {
    // The map check must come first, since hover can be off the board and would then index outside
    // Cells.
    if (!world::onMap(*scene.world, player.hover) || !scene.world->Cells[size_t(player.hover)].Active) return;
    cell = player.hover;
  } else if (mode == "player") {
    actor = target;
    // With no actor under the pointer, hovering the player's own cell aims at the player.
    if (actor == 0 && player.hover == player.pos) actor = state.Self;
    const online::Actor* a = actorOf(state, actor);
    if (!a || a->Kind <= 0) {
      message = "Choisissez un personnage.";
      return;
    }
  } else {
    return;
  }
  if (auto r = session->UseItemAt(aim.ID, actor, cell); !r) message = r.error().Message();
  // The aim ends even when the request is refused, while the returns above keep it for another
  // click.
  aim = {};
}

void clickDispatch::timeline(int64_t fighter, bool clicked, base::Time now) {
  const auto& fighters = state.combat().Fighters;
  auto f = fighters.find(fighter);
  if (f == fighters.end() || f->second.Dead) return;
  auto a = state.Actors.find(fighter);
  // The figure must stand where the fight places the fighter: with the actor on cell 300 and the
  // fighter on 314, hover and target stay unchanged.
  const bool onBoard =
      a != state.Actors.end() && a->second.Cell == f->second.Cell && world::onMap(*scene.world, int(a->second.Cell));
  if (onBoard) {
    // Hover and target are set before click runs, so it acts as if the pointer were on the
    // fighter's cell.
    player.hover = int(a->second.Cell);
    target = fighter;
  }
  if (!clicked) return;
  const world::fightFacts facts = world::fightFactsOf(state);
  // A click casts only with a spell chosen in the player's own turn; otherwise it opens the
  // fighter's infos.
  if (onBoard && fight.Selected >= 0 && !facts.spectator && facts.turn == state.Self) {
    click(now);
  } else {
    ui.infos.Open(fighter);
  }
}
