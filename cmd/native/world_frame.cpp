// One frame of the game world: react to the session's changes, route the
// input, load maps and rebuild the atlas when needed, advance the player's
// walk, pick what lies under the pointer, turn clicks into actions, draw and
// submit.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "internal/base/format.h"
#include "native/hud/chat_channel.h"
#include "native/motion/timing.h"

namespace {

constexpr int64_t effectTurn = 69;
constexpr int64_t effectFightStart = 81;
constexpr int64_t effectStep = 309;
constexpr int64_t effectInvitation = 696;
constexpr int smokeFrames = 6;

const online::Actor* actorOf(const online::State& s, int64_t id) {
  auto it = s.Actors.find(id);
  return it == s.Actors.end() ? nullptr : &it->second;
}

// The automatic end of turn's request, sent through the fight requests.
class endTurnLink : public world::turnRequests {
 public:
  explicit endTurnLink(fightRequests& fights) : fights_(fights) {}
  base::Result<> EndTurn() override { return fights_.EndTurn(); }

 private:
  fightRequests& fights_;
};

}  // namespace

const base::Error& FinishedSmokeTest() {
  static const base::Error e = base::Error::New("finished smoke test");
  return e;
}

const base::Error& InstalledReleaseExited() {
  static const base::Error e = base::Error::New("installed release exited");
  return e;
}

std::pair<double, double> game::mapSize() const {
  if (!world) return {0, 0};
  return {53.0 * std::max(world->Width - 1, 1), 27.0 * std::max(world->Height - 1, 1)};
}

bool game::insideMap(double px, double py) const {
  auto [w, h] = mapSize();
  return x <= px && px < x + w * scale && y <= py && py < y + h * scale;
}

bool game::canRedirect() const {
  return session && state.MoveApproved && !redirect && route.size() >= 2 && !fightFactsOf(state).active &&
         !state.Compass.Active;
}

base::Result<> game::frame(window::Handle h, const window::Input& raw) {
  // 1. Key bindings and the frame time.
  window::Input in = remapInput(raw);
  base::Time now = clock->Now();

  // 2. What changed in the session.
  bool approvalEdge = false;
  bool swallow = false;
  if (session) {
    online::State before = std::move(state);
    state = session->Snapshot();
    const fightFacts was = fightFactsOf(before), is = fightFactsOf(state);
    if (state.EmoteRevision != before.EmoteRevision && !is.active) ui.popup.Open = true;
    if (state.Map == before.Map) {
      for (const auto& [cell, depleted] : state.DepletedWells) {
        auto old = before.DepletedWells.find(cell);
        if ((old != before.DepletedWells.end() && old->second) != depleted) decor.wells.changed[cell] = now;
      }
      for (const auto& [cell, depleted] : before.DepletedWells) {
        if (depleted && !state.DepletedWells.contains(cell)) decor.wells.changed[cell] = now;
      }
    }
    approvalEdge = state.MoveApproved && (!before.MoveApproved || state.Map != before.Map);
    if (state.Err) return disconnectedFrame(h, in);
    if ((!state.Moving && !coasting) || is.active) {
      station.reset();
      route.clear();
      redirect = coasting = false;
    }
    interactionSounds(before);
    if (is.active != was.active) combatChanged();
    if (is.turn != was.turn && is.turn == state.Self && !audio.Preferences().MuteTurn) play(effectTurn);
    if (is.inviter != 0 && is.inviter != was.inviter) play(effectInvitation);
    if (!is.notice.empty() && is.notice != was.notice) message = is.notice;
    const std::string npcNow = npcMessageOf(state);
    if (!npcNow.empty() && npcNow != npcMessageOf(before)) message = npcNow;
    std::optional<endTurnLink> turnLink;
    if (fightServer) turnLink.emplace(*fightServer);
    const world::turnOutcome turned = turn.autoEndTurn(
        state,
        {.option = menu.general.AutoEndTurn,
         .walking = !route.empty(),
         .leaving = fight.ConfirmingLeave(),
         .rules = &fightRules},
        turnLink ? &*turnLink : nullptr, now);
    if (turned.ended) fight.Selected = -1;
    if (turned.sent) message = turned.message;
    const bool opened = tradeOpened(before.npc());
    if ((opened && (state.Coop.Invite || state.Coop.Open || state.Auction.Open)) ||
        state.SoulRevision != before.SoulRevision) {
      swallow = true;
    }
  }
  owner = ui::Capture(in);
  if (swallow) {
    owner.Swallow();
    in = owner.For(this);
  }

  // 3. The HUD's input cascade.
  TRY_ASSIGN(const bool consumed, input(in));
  const window::Input full = in;
  if (consumed) {
    in.Wheel = 0;
    in.Right = false;
    in.Clicked = false;
    in.Pressed.Clear();
  }

  // 4. Which map.
  const bool fighting = fightFactsOf(state).active;
  int64_t id = 0;
  int cell = pos;
  if (session) {
    const online::Actor* self = actorOf(state, state.Self);
    if ((!self && !fighting) || state.Map == 0) {
      clock->Sleep(std::chrono::milliseconds(10));
      return {};
    }
    id = state.Map;
    if (self && self->Cell >= 0) cell = int(self->Cell);
    // The own cell belongs to the map the server put the player on; while
    // that map is not the loaded one, load places the player.
    if (route.empty() && !state.Moving && (!world || world->ID == id)) {
      pos = cell;
      dir = self ? int((self->Direction % 8 + 8) % 8) : 0;
    }
  } else if (!world) {
    id = opt.map;
    cell = startCell(opt);
  } else {
    id = world->ID;
    const bool left = in.Pressed.Has(window::key::Left), right = in.Pressed.Has(window::key::Right);
    if ((left || right) && !maps.empty()) {
      const int64_t n = int64_t(maps.size());
      auto it = std::find(maps.begin(), maps.end(), id);
      const int64_t at = it == maps.end() ? -1 : it - maps.begin();
      id = maps[size_t(left ? ((at - 1) % n + n) % n : (at + 1) % n)];
    }
  }
  // The start-up map has to load; a later map that cannot is survived.
  if (!world) {
    TRY(load(h, id, cell));
  } else if (world->ID != id) {
    TRY(changeMap(h, id, cell));
  } else {
    failedMap = 0;
  }

  // 5. Option notices.
  optionNotices(now, in);

  // 6. The atlas, rebuilt when something lacks art.
  bool need = menu.refreshCache || looks.needActors(state, int(menu.screen.threshold())) || fighting != packedCombat ||
              npc.NeedsPack(state) || (atlasMap.Open && atlasMap.NeedsPack(state)) || effects.Needs(state) ||
              ui.panel.NeedsChatItem() || ui.panel.NeedsRecipePack(state) || hud::needPartyFaces(party.faces, state) ||
              fight.NeedsPack(state);
  for (const auto& [at, item] : state.GroundItems) need = need || (item > 0 && !ui.items.contains(item));
  for (const online::Item& item : state.Items) need = need || !ui.items.contains(item.Template);
  for (const online::Spell& sp : state.Spells) need = need || !ui.spells.contains(sp.ID);
  if (need) {
    if (menu.refreshCache) {
      menu.refreshCache = false;
      resetArt();
    }
    TRY(repack(h));
    now = clock->Now();
  }

  // 7. Conquest information while the world map is open.
  sessionRequests requests(session.get());
  atlasMap.SyncConquest(requests);

  // 8. The server approved the own walk: its path becomes the route.
  const online::Actor* self = actorOf(state, state.Self);
  if (approvalEdge && !fighting) {
    std::vector<int64_t> path;
    if (self) path = self->MovementPath(world->Width, int64_t(world->Cells.size()));
    if (path.size() < 2) {
      // One malformed approval must not end the client: the walk is dropped
      // and acknowledged where the server has the actor, so the session
      // does not wait for it forever.
      message = base::Sprintf("invalid movement on map %d", world->ID);
      route.clear();
      redirect = false;
      if (self && onMap(*world, int(self->Cell))) {
        if (auto r = session->FinishMove(self->Cell); !r) message = r.error().Message();
      }
      state.MoveApproved = false;
    } else {
      if (redirect && !route.empty() && route.back() == path.front()) {
        route.insert(route.end(), path.begin() + 1, path.end());
      } else {
        pos = int(path.front());
        route.assign(path.begin() + 1, path.end());
        step = clock->Now();
      }
      redirect = false;
      if (auto m = exits.find(world->ID); m != exits.end()) {
        if (auto e = m->second.find(int(path.back())); e != m->second.end() && e->second.Map != world->ID) {
          if (decor.frames) decor.frames->prefetch(world->ID, travel::Exits{*e});
          skinsCache().warmDestination(e->second.Map, opt.cache);
        }
      }
    }
  }

  // 9. Walk the steps that are due.
  const bool ghost = self && self->SoulReleased;
  bool stepped = false;
  while (!route.empty() && (!session || state.MoveApproved || redirect || coasting)) {
    const int next = route.front();
    if (!onMap(*world, next) || !onMap(*world, pos)) {
      message = base::Sprintf("invalid cell %d", onMap(*world, pos) ? next : pos);
      route.clear();
      break;
    }
    const base::Duration d = motion::ExplorationStep(*world, pos, next, ghost);
    if (now.Sub(step) < d) break;
    pos = next;
    route.erase(route.begin());
    if (!stepped) play(effectStep);
    stepped = true;
    step = step.Add(d);
    const travel::Exit* exit = nullptr;
    if (auto m = exits.find(world->ID); m != exits.end()) {
      if (auto e = m->second.find(pos); e != m->second.end()) exit = &e->second;
    }
    if (session && route.empty() && !redirect) {
      if (exit && exit->Map != world->ID) {
        TRY(session->FinishExit(pos));
      } else {
        TRY(session->FinishMove(pos));
      }
      state.MoveApproved = false;
      if (station) {
        if (auto r = finishStation(); !r) message = r.error().Message();
      }
    }
    if (route.empty()) coasting = false;
    if (!session && exit) {
      const travel::Exit to = *exit;
      TRY(changeMap(h, to.Map, to.Cell));
    }
  }

  // 10. The last step leads onto an exit: acknowledge with the map exit now.
  if (session && state.MoveApproved && !coasting && !redirect && !station &&
      travel::LastStepLeaves(exits, world->ID, route)) {
    TRY(session->FinishExit(route.front()));
    state.MoveApproved = false;
    coasting = true;
  }

  // 11. A position off the map (a bad cell from the server) is dropped.
  if (!onMap(*world, pos)) {
    message = base::Sprintf("invalid cell %d", pos);
    route.clear();
    pos = std::max(firstWalkable(*world), 0);
  }

  // 12. Keys of the world screen.
  if (in.Pressed.Has(menus::keyShowGrid)) grid = !grid;
  if (in.Pressed.Has(menus::keyTranslucent)) {
    menu.screen.TranslucentScenery = !menu.screen.TranslucentScenery;
    message = std::string("Décor transparent hors combat : ") + (menu.screen.TranslucentScenery ? "oui" : "non");
  }
  if (in.Pressed.Has(menus::keyRecentre)) {
    zoom = 1;
    panX = panY = 0;
  }

  // 13-16. Reveal keys, pan, the input kept for the next frame, zoom.
  updateReveal(consumed, full);
  if (in.Right && prev.Right) {
    panX += double(in.X - prev.X);
    panY += double(in.Y - prev.Y);
  }
  prev = owner.For(this);
  zoom = std::clamp(zoom * std::pow(1.12, double(in.Wheel)), 1.0, 4.0);

  // 17-20. Camera, hovered cell, pointer on the map.
  const double bottom = std::max(ui.y + 5 * ui.z, 1.0);
  frameMap(double(in.Width), bottom);
  hover = scene::Pick(*world, (double(in.X) - x) / scale, (double(in.Y) - y) / scale);
  const bool pointerOnMap = !consumed && double(in.Y) < bottom && insideMap(double(in.X), double(in.Y));
  if (pointerOnMap && in.Clicked && state.Compass.Active && !ghost) {
    // The click only stops the autopilot.
    if (auto r = session->StopAutopilot(); !r) message = r.error().Message();
    in.Clicked = false;
  }
  if (!pointerOnMap) hover = -1;

  // 21-25. Figures, picking, the walk preview and the click.
  actions.update(state, world ? &*world : nullptr, effects, audio.Preferences().Enabled,
                 [this](int64_t effect) { play(effect); }, now);
  world::figures(visible, tracker, looks, actorView(), cat, menu.general.HideFollowers, now);
  target = 0;
  object.reset();
  if (ui.timelineID != 0) timelineInput(ui.timelineID, full.Clicked, now);
  if (pointerOnMap) {
    world::pickActor(hover, target, batch, looks, actorView(), visible, double(in.X), double(in.Y), now);
    if (!fighting && target == 0 && aim.ID == 0) {
      if (int g = pickGround(double(in.X), double(in.Y)); g >= 0) {
        hover = g;
      } else if (auto o = skillmenu::Pick(screenFrame(), scenePlace(), sprites, decor, camera())) {
        object = *o;
        hover = o->Cell;
      }
    }
  }
  previewWalk();
  if (in.Clicked && hover >= 0) {
    if (route.empty() && !state.Moving) {
      clickWorld(now);
    } else if (canRedirect() && preview.path.size() > 1) {
      redirectWalk();
    }
  }

  // 26-28. Draw, submit, count.
  draw(now, double(in.Width), bottom);
  world::playGatherAudio(gatherAudio, looks, state, world ? &*world : nullptr, audio.Preferences().Enabled,
                         [this](int64_t effect) { play(effect); }, now);
  TRY(renderer->Draw(int(in.Width), int(in.Height), batch.Vertices, sceneBackground()));
  ++framesDrawn;
  if (opt.smoke && framesDrawn == smokeFrames) return base::Fail(FinishedSmokeTest());
  return {};
}

void game::interactionSounds(const online::State& before) {
  const int guild = hud::chatChannel("%");
  world::interactionSounds(before, state, audio.Preferences(), guild >= 0 && ui.muted[size_t(guild)],
                           [this](int64_t effect) { play(effect); });
}

void game::combatChanged() {
  const bool on = fightFactsOf(state).active;
  audio.SetCombat(on);
  fight.ItemBar = false;
  ui.quick = {};
  if (on) play(effectFightStart);
  route.clear();
  ui.panel.Close();
  ui.popup.Open = false;
  ui.typing = false;
  atlasMap.Open = false;
  social.Open = false;
  duelID = 0;
  scenery = {};
  fight.Selected = -1;
  tracker = motion::Tracker{};
  actions = {};
  turn = {};
}
