// Tests only: the game record's parts without the game around them: the HUD
// side's records (the HUD's host, the shell, the chat line, the item and
// level dialogs, the overhead labels, the banner circle, the display
// settings, the quick bar, the open windows, the HUD's drawing, the input
// cascade and the menus' side), the scene painter with the interface's
// layers inside the scene, and the click dispatch the open windows hand
// clicks to, bound to the fields they work on as the game binds them
// (game.cpp). The fields keep the game record's names and defaults, so a
// test reads as it would on the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cmd/native/actor_popup.h"
#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/click_dispatch.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/hud_adapters.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/npc_links.h"
#include "cmd/native/open_windows.h"
#include "cmd/native/options.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/quick_bar_game.h"
#include "cmd/native/scene_draw.h"
#include "cmd/native/signin.h"
#include "cmd/native/world_screen.h"
#include "internal/base/clock.h"
#include "native/board/attack.h"
#include "native/board/click.h"
#include "native/board/trap_animation.h"
#include "native/catalog/catalog.h"
#include "native/fightui/cast_preview.h"
#include "native/fightui/fight_screen.h"
#include "native/gpu/renderer.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/vfx/vfx.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"
#include "native/world/actors_map.h"
#include "native/world/combat_animation.h"
#include "native/world/scenery.h"
#include "native/worldmap/world_map.h"

// Wires the HUD, painting, click and menu records to one set of plain fields, so that a change
// made through one record shows in the others that name the same field. Members are built from top
// to bottom: first the fields, then the records bound to them. Where a record needs one declared
// further down, it takes a reference or a lambda that is followed only on a later call, so no
// record should be put to work before the whole struct is built. It starts offline, with no
// session and with fightServer and combatServer null.
struct gameParts {
  gameParts() = default;
  // The records point back into this very object through references and lambdas over this, so a
  // copy would go on working on the source's fields. Deleting the copy constructor also leaves no
  // implicit move, so a test has to build the struct where it is to stay.
  gameParts(const gameParts&) = delete;
  gameParts& operator=(const gameParts&) = delete;

  // --- the fields the records refer to ---
  menus::KeyBindings bindings;
  returnTarget returning = returnTarget::none;
  online::Item aim;
  view::Fonts fonts;
  sound::Engine audio;
  menus::AudioPanel audioUI;
  menus::MainMenu menu;
  fightui::UI fight;
  fightui::CastPreview castForecast;
  npcui::UI npc;
  panelRecipeBook npcRecipes;
  worldmap::Screen atlasMap;
  social::Contacts social;
  int64_t target = 0;
  actorPopup actorMenu;
  std::optional<gpu::Renderer> renderer;
  view::Batch batch;
  catalog::Catalog cat;
  worldScreen screen;
  // These three are aliases into screen, not objects of their own, so screen has to be declared
  // before them.
  mapScene& scene = screen.scene;
  playerWalk& walk = screen.walk;
  worldCamera& camera = screen.camera;
  std::unique_ptr<online::Session> session;
  online::State state;
  int64_t framesDrawn = 0;
  window::Input prev;
  ui::Capture owner;
  std::string message;
  world::actorArt looks;
  vfx::Engine effects;
  world::animationState actions;
  world::sceneryArt decor;
  skillmenu::Menu scenery;
  options opt;
  base::Clock* clock = &base::SystemClock();
  online::FightRequests* fightServer = nullptr;
  std::unique_ptr<panels::Requests> panelRequests;
  // The type is the board's CombatSession, where the game record holds an online::FightRequests
  // pointer, so what a test puts here needs to be no more than that.
  board::CombatSession* combatServer = nullptr;
  board::rules fightRules;
  board::trapAnimation trap;
  uint64_t sessionSerial = 0;

  // --- the records, each binding references only ---
  struct menuLayerOf final : menuLayer {
    explicit menuLayerOf(gameParts& s) : s_(s) {}
    // menuSide is the last member, so it is looked up when the call comes and not when this layer
    // is built. A call during construction would reach a menuSide that does not exist yet.
    bool wants() override { return s_.menuSide.menuWants(); }
    gameParts& s_;
  } menuInput{*this};
  hudShell ui;
  // chat is declared below and not built yet, so here it can be bound but not read.
  hudHostOf host{{owner, state, batch, cat, fonts, ui, clock, message, chat, session, sessionSerial, npc}};
  chatLine chat{ui, ui.chatShown, state, cat, session, npc, owner, menu, message};
  // The item context is asked of host at each call and not kept, so the dialogs get the one that
  // holds at that moment.
  itemDialogs dialogs{ui, state, prev, batch, owner, npc, message, [this] { return host.itemContext(); }};
  // The lambda puts off the use of painter, which is built further down: actors() runs when the
  // labels ask for it.
  overheadLabels labels{batch,
                        ui,
                        ui.popup,
                        ui.speeches,
                        ui.reveal,
                        scene,
                        camera,
                        walk.hover,
                        state,
                        cat,
                        looks,
                        menu,
                        bindings,
                        prev,
                        target,
                        session,
                        [this] { return painter.actors(); }};
  // worldCircleArt runs here, during construction, so atlasMap and session must stand above; the
  // session is still null at this point. display is built after the circle, so its sync is wrapped
  // in a lambda and reached only when the circle calls it.
  bannerCircle circle{ui,
                      batch,
                      state,
                      prev,
                      worldCircleArt(atlasMap, session),
                      [this](int64_t e) { audio.Play(e); },
                      [this] { display.sync(); }};
  displaySettings display{menu, bindings, ui, ui.party, camera.grid, atlasMap, npc, fight, clock};
  quickBarGame quickBar{host,       ui,  state, cat,   bindings, menu,        display, fight,
                        fightRules, npc, batch, owner, prev,     framesDrawn, message, aim};
  openWindows windows{host,          ui,         ui.popup, state,     batch,    cat,    owner, bindings, scene.objects,
                      scene.station, walk.hover, scenery,  actorMenu, atlasMap, social, npc,   fight,    castForecast,
                      fightServer,   target,     aim,      message,   audio,    clock};
  hudScreen hudView{host,       ui,        chat,       dialogs,       labels,  circle,      quickBar, opt,
                    state,      batch,     cat,        fonts,         owner,   prev,        menu,     fight,
                    fightRules, npc,       npcRecipes, atlasMap,      social,  scene.world, camera,   looks,
                    scenery,    actorMenu, session,    panelRequests, message, aim};
  // Takes menuInput where the menu side is needed, because menuSide itself is built later. The HUD
  // records it names, from chat to hudView, stand above it.
  cascadeGame cascade{host,          ui,          chat,    dialogs,   circle,    display, quickBar, hudView,  state,
                      batch,         owner,       prev,    menu,      menuInput, fight,   npc,      atlasMap, social,
                      scene.objects, scene.world, scenery, actorMenu, session,   message, aim,      audio,    clock};
  // The interface's layers inside the scene the painter draws.
  hudSceneLayers layers{labels, ui, batch, prev, [this](base::Time now) { menuSide.drawScreenHints(now); }};
  // Takes layers, which must therefore be built first; layers in turn reaches menuSide through a
  // lambda, since that comes after both.
  scenePainter painter{batch,   scene,        walk,        camera, state,  session, looks,      decor, cat,  effects,
                       actions, menu.general, menu.screen, fight,  target, aim,     fightRules, trap,  prev, layers};
  // Both lambdas read their fields when they are called: the actor menu opens at the pointer
  // position then held in prev, and the skin cache gets opt.client and opt.cache as they stand by
  // then. For these two calls a test may still fill opt after the struct is built.
  clickDispatch clicks{
      scene,
      walk,
      state,
      session,
      target,
      aim,
      message,
      fight,
      fightRules,
      combatServer,
      scenery,
      npc,
      ui,
      prev,
      [this](int64_t actor) { actorMenu.open(actor, double(prev.X), double(prev.Y)); },
      [this](const online::Actor& group) { looks.cache.withClient(opt.client).warmGroup(state, group, opt.cache); }};
  // Built last and so destroyed first, while everything it names is still alive. The entries match
  // those of makeMenuHost in game_records.cpp, so a member added to menuHost has to be filled in
  // both places.
  menuHost menuSide{.host = host,
                    .ui = ui,
                    .top = ui.top,
                    .display = display,
                    .grid = camera.grid,
                    .menu = menu,
                    .audioUI = audioUI,
                    .audio = audio,
                    .bindings = bindings,
                    .state = state,
                    .cat = cat,
                    .fonts = fonts,
                    .batch = batch,
                    .owner = owner,
                    .prev = prev,
                    .message = message,
                    .session = session,
                    .clock = clock,
                    .opt = opt,
                    .returning = returning,
                    .fight = fight,
                    .effects = effects,
                    .renderer = renderer,
                    .looks = looks};
};
