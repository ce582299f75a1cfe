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

namespace {

// What the session's changes leave to the rest of the frame.
struct sessionNews {
  // The server approved a walk this frame (or on a new map).
  bool approvalEdge = false;
  // A window the server opened this frame must not act on its input.
  bool swallow = false;
  // The session failed: the frame is the disconnected one.
  bool lost = false;
};

// 2. What changed in the session: sounds, messages, the walk that ended,
// the automatic end of turn.
sessionNews sessionChanges(game& g, base::Time now) {
  sessionNews news;
  if (!g.session) return news;
  online::State before = std::move(g.state);
  g.state = g.session->Snapshot();
  online::State& state = g.state;
  const fightFacts was = fightFactsOf(before), is = fightFactsOf(state);
  if (state.EmoteRevision != before.EmoteRevision && !is.active) g.ui.popup.Open = true;
  if (state.Map == before.Map) {
    for (const auto& [cell, depleted] : state.DepletedWells) {
      auto old = before.DepletedWells.find(cell);
      if ((old != before.DepletedWells.end() && old->second) != depleted) g.decor.wells.changed[cell] = now;
    }
    for (const auto& [cell, depleted] : before.DepletedWells) {
      if (depleted && !state.DepletedWells.contains(cell)) g.decor.wells.changed[cell] = now;
    }
  }
  news.approvalEdge = state.MoveApproved && (!before.MoveApproved || state.Map != before.Map);
  if (state.Err) {
    news.lost = true;
    return news;
  }
  if ((!state.Moving && !g.coasting) || is.active) {
    g.station.reset();
    g.route.clear();
    g.redirect = g.coasting = false;
  }
  g.interactionSounds(before);
  if (is.active != was.active) g.combatChanged();
  if (is.turn != was.turn && is.turn == state.Self && !g.audio.Preferences().MuteTurn) g.play(effectTurn);
  if (is.inviter != 0 && is.inviter != was.inviter) g.play(effectInvitation);
  if (!is.notice.empty() && is.notice != was.notice) g.message = is.notice;
  const std::string npcNow = npcMessageOf(state);
  if (!npcNow.empty() && npcNow != npcMessageOf(before)) g.message = npcNow;
  std::optional<endTurnLink> turnLink;
  if (g.fightServer) turnLink.emplace(*g.fightServer);
  const world::turnOutcome turned = g.turn.autoEndTurn(
      state,
      {.option = g.menu.general.AutoEndTurn,
       .walking = !g.route.empty(),
       .leaving = g.fight.ConfirmingLeave(),
       .rules = &g.fightRules},
      turnLink ? &*turnLink : nullptr, now);
  if (turned.ended) g.fight.Selected = -1;
  if (turned.sent) g.message = turned.message;
  const bool opened = g.tradeOpened(before.npc());
  news.swallow = (opened && (state.Coop.Invite || state.Coop.Open || state.Auction.Open)) ||
                 state.SoulRevision != before.SoulRevision;
  return news;
}

// 4. Which map: the server's, the start-up map, or offline the arrow keys'
// next one; false when the session has no map for the player yet.
base::Result<bool> wantedMap(game& g, window::Handle h, const window::Input& in) {
  const bool fighting = fightFactsOf(g.state).active;
  int64_t id = 0;
  int cell = g.pos;
  if (g.session) {
    const online::Actor* self = actorOf(g.state, g.state.Self);
    if ((!self && !fighting) || g.state.Map == 0) {
      g.clock->Sleep(std::chrono::milliseconds(10));
      return false;
    }
    id = g.state.Map;
    if (self && self->Cell >= 0) cell = int(self->Cell);
    // The own cell belongs to the map the server put the player on; while
    // that map is not the loaded one, load places the player.
    if (g.route.empty() && !g.state.Moving && (!g.world || g.world->ID == id)) {
      g.pos = cell;
      g.dir = self ? int((self->Direction % 8 + 8) % 8) : 0;
    }
  } else if (!g.world) {
    id = g.opt.map;
    cell = startCell(g.opt);
  } else {
    id = g.world->ID;
    const bool left = in.Pressed.Has(window::key::Left), right = in.Pressed.Has(window::key::Right);
    if ((left || right) && !g.maps.empty()) {
      const int64_t n = int64_t(g.maps.size());
      auto it = std::find(g.maps.begin(), g.maps.end(), id);
      const int64_t at = it == g.maps.end() ? -1 : it - g.maps.begin();
      id = g.maps[size_t(left ? ((at - 1) % n + n) % n : (at + 1) % n)];
    }
  }
  // The start-up map has to load; a later map that cannot is survived.
  if (!g.world) {
    TRY(g.load(h, id, cell));
  } else if (g.world->ID != id) {
    TRY(g.changeMap(h, id, cell));
  } else {
    g.failedMap = 0;
  }
  return true;
}

// 6. The atlas, rebuilt when something lacks art; now moves past the rebuild.
base::Result<> rebuildAtlas(game& g, window::Handle h, base::Time& now) {
  const online::State& state = g.state;
  const hudRecord& ui = g.ui;
  bool need = g.menu.refreshCache || g.looks.needActors(state, int(g.menu.screen.threshold())) ||
              fightFactsOf(state).active != g.packedCombat || g.npc.NeedsPack(state) ||
              (g.atlasMap.Open && g.atlasMap.NeedsPack(state)) || g.effects.Needs(state) ||
              ui.panel.NeedsChatItem() || ui.panel.NeedsRecipePack(state) ||
              hud::needPartyFaces(g.party.faces, state) || g.fight.NeedsPack(state);
  for (const auto& [at, item] : state.GroundItems) need = need || (item > 0 && !ui.items.contains(item));
  for (const online::Item& item : state.Items) need = need || !ui.items.contains(item.Template);
  for (const online::Spell& sp : state.Spells) need = need || !ui.spells.contains(sp.ID);
  if (!need) return {};
  if (g.menu.refreshCache) {
    g.menu.refreshCache = false;
    g.resetArt();
  }
  TRY(g.repack(h));
  now = g.clock->Now();
  return {};
}

// 8. The server approved the own walk: its path becomes the route.
void approvedWalk(game& g, const online::Actor* self) {
  maps::Map& world = *g.world;
  std::vector<int64_t> path;
  if (self) path = self->MovementPath(world.Width, int64_t(world.Cells.size()));
  if (path.size() < 2) {
    // One malformed approval must not end the client: the walk is dropped
    // and acknowledged where the server has the actor, so the session
    // does not wait for it forever.
    g.message = base::Sprintf("invalid movement on map %d", world.ID);
    g.route.clear();
    g.redirect = false;
    if (self && onMap(world, int(self->Cell))) {
      if (auto r = g.session->FinishMove(self->Cell); !r) g.message = r.error().Message();
    }
    g.state.MoveApproved = false;
    return;
  }
  if (g.redirect && !g.route.empty() && g.route.back() == path.front()) {
    g.route.insert(g.route.end(), path.begin() + 1, path.end());
  } else {
    g.pos = int(path.front());
    g.route.assign(path.begin() + 1, path.end());
    g.step = g.clock->Now();
  }
  g.redirect = false;
  if (auto m = g.exits.find(world.ID); m != g.exits.end()) {
    if (auto e = m->second.find(int(path.back())); e != m->second.end() && e->second.Map != world.ID) {
      if (g.decor.frames) g.decor.frames->prefetch(world.ID, travel::Exits{*e});
      g.skinsCache().warmDestination(e->second.Map, g.opt.cache);
    }
  }
}

// The step just taken: the walk's end goes to the session (a map exit or a
// move, then the use that waited for it); offline an exit changes the map.
base::Result<> afterStep(game& g, window::Handle h) {
  const travel::Exit* exit = nullptr;
  if (auto m = g.exits.find(g.world->ID); m != g.exits.end()) {
    if (auto e = m->second.find(g.pos); e != m->second.end()) exit = &e->second;
  }
  if (g.session && g.route.empty() && !g.redirect) {
    if (exit && exit->Map != g.world->ID) {
      TRY(g.session->FinishExit(g.pos));
    } else {
      TRY(g.session->FinishMove(g.pos));
    }
    g.state.MoveApproved = false;
    if (g.station) {
      if (auto r = g.finishStation(); !r) g.message = r.error().Message();
    }
  }
  if (g.route.empty()) g.coasting = false;
  if (!g.session && exit) {
    const travel::Exit to = *exit;
    TRY(g.changeMap(h, to.Map, to.Cell));
  }
  return {};
}

// 9-11. The steps that are due, the exit the last one leads onto, and a
// position off the map (a bad cell from the server) dropped.
base::Result<> walkDue(game& g, window::Handle h, base::Time now, bool ghost) {
  bool stepped = false;
  while (!g.route.empty() && (!g.session || g.state.MoveApproved || g.redirect || g.coasting)) {
    const int next = g.route.front();
    if (!onMap(*g.world, next) || !onMap(*g.world, g.pos)) {
      g.message = base::Sprintf("invalid cell %d", onMap(*g.world, g.pos) ? next : g.pos);
      g.route.clear();
      break;
    }
    const base::Duration d = motion::ExplorationStep(*g.world, g.pos, next, ghost);
    if (now.Sub(g.step) < d) break;
    g.pos = next;
    g.route.erase(g.route.begin());
    if (!stepped) g.play(effectStep);
    stepped = true;
    g.step = g.step.Add(d);
    TRY(afterStep(g, h));
  }
  if (g.session && g.state.MoveApproved && !g.coasting && !g.redirect && !g.station &&
      travel::LastStepLeaves(g.exits, g.world->ID, g.route)) {
    TRY(g.session->FinishExit(g.route.front()));
    g.state.MoveApproved = false;
    g.coasting = true;
  }
  if (!onMap(*g.world, g.pos)) {
    g.message = base::Sprintf("invalid cell %d", g.pos);
    g.route.clear();
    g.pos = std::max(firstWalkable(*g.world), 0);
  }
  return {};
}

// 12. Keys of the world screen.
void worldKeys(game& g, const window::Input& in) {
  if (in.Pressed.Has(menus::keyShowGrid)) g.grid = !g.grid;
  if (in.Pressed.Has(menus::keyTranslucent)) {
    g.menu.screen.TranslucentScenery = !g.menu.screen.TranslucentScenery;
    g.message =
        std::string("Décor transparent hors combat : ") + (g.menu.screen.TranslucentScenery ? "oui" : "non");
  }
  if (in.Pressed.Has(menus::keyRecentre)) {
    g.zoom = 1;
    g.panX = g.panY = 0;
  }
}

// What the map's pointer handling is told of the frame.
struct pointerFrame {
  // The cascade consumed the input.
  bool consumed = false;
  // The click as the cascade saw it, before consuming.
  bool clicked = false;
  bool ghost = false;
  // The map's bottom edge, the banner's top.
  double bottom = 0;
};

// 17-25. The camera, the hovered cell, the autopilot's stop, the figures
// and what the pointer picks, the walk preview and the click.
void pointerOnWorld(game& g, window::Input in, const pointerFrame& p, base::Time now) {
  g.frameMap(double(in.Width), p.bottom);
  g.hover = scene::Pick(*g.world, (double(in.X) - g.x) / g.scale, (double(in.Y) - g.y) / g.scale);
  const bool pointerOnMap = !p.consumed && double(in.Y) < p.bottom && g.insideMap(double(in.X), double(in.Y));
  if (pointerOnMap && in.Clicked && g.state.Compass.Active && !p.ghost) {
    // The click only stops the autopilot.
    if (auto r = g.session->StopAutopilot(); !r) g.message = r.error().Message();
    in.Clicked = false;
  }
  if (!pointerOnMap) g.hover = -1;

  g.actions.update(g.state, g.world ? &*g.world : nullptr, g.effects, g.audio.Preferences().Enabled,
                   [&g](int64_t effect) { g.play(effect); }, now);
  world::figures(g.visible, g.tracker, g.looks, g.actorView(), g.cat, g.menu.general.HideFollowers, now);
  g.target = 0;
  g.object.reset();
  if (g.ui.timelineID != 0) g.timelineInput(g.ui.timelineID, p.clicked, now);
  if (pointerOnMap) {
    world::pickActor(g.hover, g.target, g.batch, g.looks, g.actorView(), g.visible, double(in.X), double(in.Y), now);
    if (!fightFactsOf(g.state).active && g.target == 0 && g.aim.ID == 0) {
      if (int ground = g.pickGround(double(in.X), double(in.Y)); ground >= 0) {
        g.hover = ground;
      } else if (auto o = skillmenu::Pick(g.screenFrame(), g.scenePlace(), g.sprites, g.decor, g.camera())) {
        g.object = *o;
        g.hover = o->Cell;
      }
    }
  }
  g.previewWalk();
  if (in.Clicked && g.hover >= 0) {
    if (g.route.empty() && !g.state.Moving) {
      g.clickWorld(now);
    } else if (g.canRedirect() && g.preview.path.size() > 1) {
      g.redirectWalk();
    }
  }
}

}  // namespace

base::Result<> game::frame(window::Handle h, const window::Input& raw) {
  // 1. Key bindings and the frame time.
  window::Input in = remapInput(raw);
  base::Time now = clock->Now();

  // 2. What changed in the session.
  const sessionNews news = sessionChanges(*this, now);
  if (news.lost) return disconnectedFrame(h, in);
  owner = ui::Capture(in);
  if (news.swallow) {
    owner.Swallow();
    in = owner.For(this);
  }

  // 3. The HUD's input cascade.
  TRY_ASSIGN(const hudTake took, input(in));
  const bool consumed = took.consumed;
  const window::Input full = in;
  if (consumed) {
    in.Wheel = 0;
    in.Right = false;
    in.Clicked = false;
    in.Pressed.Clear();
  }

  // 4. Which map.
  TRY_ASSIGN(const bool onMapNow, wantedMap(*this, h, in));
  if (!onMapNow) return {};

  // 5-6. Option notices, the atlas.
  optionNotices(now, in);
  TRY(rebuildAtlas(*this, h, now));

  // 7. Conquest information while the world map is open.
  sessionRequests requests(session.get());
  atlasMap.SyncConquest(requests);

  // 8-11. The approved walk, the steps that are due.
  const bool fighting = fightFactsOf(state).active;
  const online::Actor* self = actorOf(state, state.Self);
  if (news.approvalEdge && !fighting) approvedWalk(*this, self);
  const bool ghost = self && self->SoulReleased;
  TRY(walkDue(*this, h, now, ghost));

  // 12. Keys of the world screen.
  worldKeys(*this, in);

  // 13-16. Reveal keys, pan, the input kept for the next frame, zoom.
  updateReveal(consumed, full);
  if (in.Right && prev.Right) {
    panX += double(in.X - prev.X);
    panY += double(in.Y - prev.Y);
  }
  prev = owner.For(this);
  zoom = std::clamp(zoom * std::pow(1.12, double(in.Wheel)), 1.0, 4.0);

  // 17-25. Camera, hovered cell, pointer on the map, figures, picking, the
  // walk preview and the click.
  const double bottom = std::max(ui.y + 5 * ui.z, 1.0);
  pointerOnWorld(*this, in, {.consumed = consumed, .clicked = full.Clicked, .ghost = ghost, .bottom = bottom}, now);

  // 26-28. Draw, submit, count.
  TRY(draw(now, double(in.Width), bottom));
  world::playGatherAudio(gatherAudio, looks, state, world ? &*world : nullptr, audio.Preferences().Enabled,
                         [this](int64_t effect) { play(effect); }, now);
  TRY(renderer->Draw(int(in.Width), int(in.Height), batch.Vertices, sceneBackground(), batch.Still));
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
