// One frame of the game world: react to the session's changes, route the
// input, load maps and rebuild the atlas when needed, advance the player's
// walk, pick what lies under the pointer, turn clicks into actions, draw and
// submit.
#include "cmd/native/world_frame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "cmd/native/actor_popup.h"
#include "cmd/native/banner_circle.h"
#include "cmd/native/click_dispatch.h"
#include "cmd/native/frame_picture.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/map_load.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/open_windows.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/run_end.h"
#include "cmd/native/scene_draw.h"
#include "cmd/native/server_dialog.h"
#include "cmd/native/session_loss.h"
#include "cmd/native/skill_menu.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "internal/base/format.h"
#include "native/hud/chat_channel.h"
#include "native/motion/timing.h"
#include "native/online/requests.h"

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
  explicit endTurnLink(world::fightRequests& fights) : fights_(fights) {}
  base::Result<> EndTurn() override { return fights_.EndTurn(); }

 private:
  world::fightRequests& fights_;
};

// The interface sounds of what changed since the previous snapshot.
void interactionSounds(const online::State& before, const online::State& state, sound::Engine& audio,
                       const hudShell& ui) {
  const int guild = hud::chatChannel("%");
  world::interactionSounds(before, state, audio.Preferences(), guild >= 0 && ui.muted[size_t(guild)],
                           [&audio](int64_t effect) { audio.Play(effect); });
}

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
sessionNews sessionChanges(const sessionStep& g, base::Time now) {
  sessionNews news;
  if (!g.session) return news;
  online::State before = std::move(g.state);
  g.state = g.session->Snapshot();
  online::State& state = g.state;
  const world::fightFacts was = world::fightFactsOf(before), is = world::fightFactsOf(state);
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
  if ((!state.Moving && !g.walk.coasting) || is.active) {
    g.walk.stopWalk(g.scene);
  }
  interactionSounds(before, state, g.audio, g.ui);
  if (is.active != was.active) combatChanged(g.reset);
  if (is.turn != was.turn && is.turn == state.Self && !g.audio.Preferences().MuteTurn) g.audio.Play(effectTurn);
  if (is.inviter != 0 && is.inviter != was.inviter) g.audio.Play(effectInvitation);
  if (!is.notice.empty() && is.notice != was.notice) g.message = is.notice;
  const std::string npcNow = world::npcMessageOf(state);
  if (!npcNow.empty() && npcNow != world::npcMessageOf(before)) g.message = npcNow;
  std::optional<endTurnLink> turnLink;
  if (g.fightServer) turnLink.emplace(*g.fightServer);
  const world::turnOutcome turned = g.turn.autoEndTurn(state,
                                                       {.option = g.general.AutoEndTurn,
                                                        .walking = !g.walk.route.empty(),
                                                        .leaving = g.fight.ConfirmingLeave(),
                                                        .rules = &g.fightRules},
                                                       turnLink ? &*turnLink : nullptr, now);
  if (turned.ended) g.fight.Selected = -1;
  if (turned.sent) g.message = turned.message;
  const bool opened = tradeOpened(g.windows, before.npc());
  news.swallow = (opened && (state.Coop.Invite || state.Coop.Open || state.Auction.Open)) ||
                 state.SoulRevision != before.SoulRevision;
  return news;
}

// 4. Which map: the server's, the start-up map, or offline the arrow keys'
// next one; false when the session has no map for the player yet.
base::Result<bool> wantedMap(const mapStep& g, window::Handle h, const window::Input& in) {
  const bool fighting = world::fightFactsOf(g.state).active;
  int64_t id = 0;
  int cell = g.walk.pos;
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
    if (g.walk.route.empty() && !g.state.Moving && (!g.scene.world || g.scene.world->ID == id)) {
      g.walk.pos = cell;
      g.walk.dir = self ? int((self->Direction % 8 + 8) % 8) : 0;
    }
  } else if (!g.scene.world) {
    id = g.opt.map;
    cell = startCell(g.opt);
  } else {
    id = g.scene.world->ID;
    const bool left = in.Pressed.Has(window::key::Left), right = in.Pressed.Has(window::key::Right);
    if ((left || right) && !g.scene.maps.empty()) {
      const int64_t n = int64_t(g.scene.maps.size());
      auto it = std::find(g.scene.maps.begin(), g.scene.maps.end(), id);
      const int64_t at = it == g.scene.maps.end() ? -1 : it - g.scene.maps.begin();
      id = g.scene.maps[size_t(left ? ((at - 1) % n + n) % n : (at + 1) % n)];
    }
  }
  // The start-up map has to load; a later map that cannot is survived.
  if (!g.scene.world) {
    TRY(g.loader.load(h, id, cell));
  } else if (g.scene.world->ID != id) {
    TRY(g.loader.changeMap(h, id, cell));
  } else {
    g.walk.failedMap = 0;
  }
  return true;
}

// 6. The atlas, rebuilt when something lacks art; now moves past the rebuild.
base::Result<> rebuildAtlas(const atlasStep& g, window::Handle h, base::Time& now) {
  const online::State& state = g.state;
  const hudShell& ui = g.ui;
  bool need = g.menu.refreshCache || g.looks.needActors(state, int(g.menu.screen.threshold())) ||
              world::fightFactsOf(state).active != g.loader.packedCombat || g.npc.NeedsPack(state) ||
              (g.atlasMap.Open && g.atlasMap.NeedsPack(state)) || g.effects.Needs(state) || ui.panel.NeedsChatItem() ||
              ui.panel.NeedsRecipePack(state) || hud::needPartyFaces(ui.party.faces, state) || g.fight.NeedsPack(state);
  for (const auto& [at, item] : state.GroundItems) need = need || (item > 0 && !ui.items.contains(item));
  for (const online::Item& item : state.Items) need = need || !ui.items.contains(item.Template);
  for (const online::Spell& sp : state.Spells) need = need || !ui.spells.contains(sp.ID);
  if (!need) return {};
  if (g.menu.refreshCache) {
    g.menu.refreshCache = false;
    g.loader.resetArt();
  }
  TRY(g.loader.repack(h));
  now = g.clock->Now();
  return {};
}

// What the walk tells the frame: the step sound, the status line, the use
// that waited for the walk, and offline the map an exit leads to.
class frameWalk final : public walkHooks {
 public:
  frameWalk(const walkStep& g, window::Handle h) : g_(g), h_(h) {}
  void stepped() override { g_.audio.Play(effectStep); }
  void notice(const std::string& text) override { g_.message = text; }
  base::Result<> stationReached() override { return finishStation(g_.host, g_.scene, g_.walk); }
  base::Result<> exitReached(const travel::Exit& to) override { return g_.loader.changeMap(h_, to.Map, to.Cell); }

 private:
  const walkStep& g_;
  window::Handle h_;
};

// 8. The server approved the own walk: its path becomes the route, and the
// map its exit leads to is read ahead.
void approvedWalk(const walkStep& g, const online::Actor* self, window::Handle h) {
  online::AllRequests& server = online::RequestSets(g.session.get());
  frameWalk hooks(g, h);
  g.walk.approvedWalk(g.scene, self, server, g.state, g.clock->Now(), hooks);
  if (const travel::Exit* e = g.walk.routeExit(g.scene)) {
    if (g.decor.frames) g.decor.frames->prefetch(g.scene.world->ID, travel::Exits{{g.walk.route.back(), *e}});
    g.looks.cache.withClient(g.opt.client).warmDestination(e->Map, g.opt.cache);
  }
}

// 9-11. The steps that are due.
base::Result<> walkDue(const walkStep& g, window::Handle h, base::Time now, bool ghost) {
  online::AllRequests& server = online::RequestSets(g.session.get());
  frameWalk hooks(g, h);
  return g.walk.walkDue(g.scene, now, ghost, g.session ? &server : nullptr, g.state, hooks);
}

// 12. Keys of the world screen.
void worldKeys(worldCamera& camera, menus::ScreenOptions& screen, std::string& message, const window::Input& in) {
  if (in.Pressed.Has(menus::keyShowGrid)) camera.grid = !camera.grid;
  if (in.Pressed.Has(menus::keyTranslucent)) {
    screen.TranslucentScenery = !screen.TranslucentScenery;
    message = std::string("Décor transparent hors combat : ") + (screen.TranslucentScenery ? "oui" : "non");
  }
  if (in.Pressed.Has(menus::keyRecentre)) {
    camera.zoom = 1;
    camera.panX = camera.panY = 0;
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
void pointerOnWorld(const pointerStep& g, window::Input in, const pointerFrame& p, base::Time now) {
  g.camera.frameMap(g.scene.world, double(in.Width), p.bottom);
  g.walk.hover = scene::Pick(*g.scene.world, (double(in.X) - g.camera.x) / g.camera.scale,
                             (double(in.Y) - g.camera.y) / g.camera.scale);
  const bool pointerOnMap =
      !p.consumed && double(in.Y) < p.bottom && g.camera.insideMap(g.scene.world, double(in.X), double(in.Y));
  if (pointerOnMap && in.Clicked && g.state.Compass.Active && !p.ghost) {
    // The click only stops the autopilot.
    if (auto r = g.session->StopAutopilot(); !r) g.message = r.error().Message();
    in.Clicked = false;
  }
  if (!pointerOnMap) g.walk.hover = -1;

  g.actions.update(
      g.state, g.scene.world ? &*g.scene.world : nullptr, g.effects, g.audio.Preferences().Enabled,
      [&g](int64_t effect) { g.audio.Play(effect); }, now);
  world::figures(g.scene.visible, g.scene.tracker, g.looks, g.painter.actors(), g.cat, g.general.HideFollowers, now);
  g.target = 0;
  g.scene.object.reset();
  if (g.ui.timelineID != 0) g.clicks.timeline(g.ui.timelineID, p.clicked, now);
  if (pointerOnMap) {
    world::pickActor(g.walk.hover, g.target, g.batch, g.looks, g.painter.actors(), g.scene.visible, double(in.X),
                     double(in.Y), now);
    if (!world::fightFactsOf(g.state).active && g.target == 0 && g.aim.ID == 0) {
      const auto icon = [&g](int64_t item) { return g.ui.panel.ShortcutTile(item); };
      if (int ground = g.camera.pickGround(g.scene.world, double(in.X), double(in.Y), g.batch, g.state, icon);
          ground >= 0) {
        g.walk.hover = ground;
      } else if (auto o = skillmenu::Pick(g.host.screenFrame(), g.scene.place(g.walk, g.session != nullptr),
                                          g.scene.sprites, g.decor, g.camera.camera())) {
        g.scene.object = *o;
        g.walk.hover = o->Cell;
      }
    }
  }
  g.clicks.previewWalk();
  if (in.Clicked && g.walk.hover >= 0) {
    if (g.walk.route.empty() && !g.state.Moving) {
      g.clicks.click(now);
    } else if (g.walk.canRedirect(g.state, bool(g.session)) && g.walk.preview.path.size() > 1) {
      online::AllRequests& server = online::RequestSets(g.session.get());
      if (auto r = g.walk.redirectWalk(g.scene, server, g.state); !r) g.message = r.error().Message();
    }
  }
}

}  // namespace

base::Result<> drawFrame(const drawStep& d, base::Time now, double width, double height) {
  d.painter.draw(now, width, height);
  if (!d.scene.world) return {};
  const ui::Capture& owner = d.owner;
  hudShell& ui = d.ui;
  drawHUD(d.hudView, now);
  drawWindows(d.windows, d.clicks, !ui.panel.Kind.empty() || ui.popup.Open);
  d.circle.drawMenu(owner);
  drawChatItem(d.windows);
  d.dialogs.drawConfirmation();
  d.npc.DrawQuantity(d.batch, ui.quantity, owner.For(&ui.quantity));
  ui.party.draw(d.batch, partyScreen(d.hudView), owner);
  TRY(d.menuSide.drawMenu());
  d.menuSide.drawAudio();
  d.dialogs.drawLevel();
  drawServerDialog(ui.serverDialog, ui.panel, d.batch, owner.Raw());
  return {};
}

base::Result<> game::draw(base::Time now, double width, double height) {
  return drawFrame(steps.draw, now, width, height);
}

base::Result<> game::frame(window::Handle h, const window::Input& raw) {
  // 1. Key bindings and the frame time.
  window::Input in = menuSide.remapInput(raw);
  base::Time now = clock->Now();

  // 2. What changed in the session.
  const sessionNews news = sessionChanges(steps.session, now);
  if (news.lost) return loss.disconnectedFrame(h, in);
  owner = ui::Capture(in);
  if (news.swallow) {
    owner.Swallow();
    in = owner.For(this);
  }

  // 3. The HUD's input cascade.
  TRY_ASSIGN(const hudTake took, cascadeInput(cascade, in));
  const bool consumed = took.consumed;
  const window::Input full = in;
  if (consumed) {
    in.Wheel = 0;
    in.Right = false;
    in.Clicked = false;
    in.Pressed.Clear();
  }

  // 4. Which map.
  TRY_ASSIGN(const bool onMapNow, wantedMap(steps.map, h, in));
  if (!onMapNow) return {};

  // 5-6. Option notices, the atlas.
  menuSide.optionNotices(now, in);
  TRY(rebuildAtlas(steps.atlas, h, now));

  // 7. Conquest information while the world map is open.
  online::AllRequests& sets = online::RequestSets(session.get());
  worldmap::Requests requests{sets, sets, session != nullptr};
  atlasMap.SyncConquest(requests);

  // 8-11. The approved walk, the steps that are due.
  const bool fighting = world::fightFactsOf(state).active;
  const online::Actor* self = actorOf(state, state.Self);
  if (news.approvalEdge && !fighting) approvedWalk(steps.walk, self, h);
  const bool ghost = self && self->SoulReleased;
  TRY(walkDue(steps.walk, h, now, ghost));

  // 12. Keys of the world screen.
  worldKeys(camera, menu.screen, message, in);

  // 13-16. Reveal keys, pan, the input kept for the next frame, zoom.
  labels.updateReveal(consumed, full);
  if (in.Right && prev.Right) {
    camera.panX += double(in.X - prev.X);
    camera.panY += double(in.Y - prev.Y);
  }
  prev = owner.For(this);
  camera.zoom = std::clamp(camera.zoom * std::pow(1.12, double(in.Wheel)), 1.0, 4.0);

  // 17-25. Camera, hovered cell, pointer on the map, figures, picking, the
  // walk preview and the click.
  const double bottom = std::max(ui.y + 5 * ui.z, 1.0);
  pointerOnWorld(steps.pointer, in, {.consumed = consumed, .clicked = full.Clicked, .ghost = ghost, .bottom = bottom},
                 now);

  // 26-28. Draw, submit, count.
  TRY(draw(now, double(in.Width), bottom));
  world::playGatherAudio(
      gatherAudio, looks, state, scene.world ? &*scene.world : nullptr, audio.Preferences().Enabled,
      [this](int64_t effect) { play(effect); }, now);
  TRY(renderer->Draw(int(in.Width), int(in.Height), batch.Vertices, sceneBackground(), batch.Still));
  ++framesDrawn;
  if (opt.smoke && framesDrawn == smokeFrames) return base::Fail(FinishedSmokeTest());
  return {};
}

void combatChanged(const combatReset& r) {
  const bool on = world::fightFactsOf(r.state).active;
  r.audio.SetCombat(on);
  r.fight.ItemBar = false;
  r.ui.quick = {};
  if (on) r.audio.Play(effectFightStart);
  r.walk.route.clear();
  r.ui.panel.Close();
  r.ui.popup.Open = false;
  r.ui.typing = false;
  r.atlasMap.Open = false;
  r.social.Open = false;
  r.actorMenu.actor = 0;
  r.scenery = {};
  r.fight.Selected = -1;
  r.scene.tracker = motion::Tracker{};
  r.actions = {};
  r.turn = {};
}

void game::combatChanged() { ::combatChanged(steps.session.reset); }
