// The game record's making: the world screen first, which both sides refer
// to; the HUD side's records (the HUD's host, the shell, the chat line, the
// item and level dialogs, the overhead labels, the banner circle, the
// display settings, the quick bar, the open windows, the HUD's drawing and
// its input cascade), made together once; the world side's records (the
// map loader, the scene painter, the click dispatch, the release step's
// view), bound to the records of the program they work on and to the HUD's
// parts they ask through their interfaces. Each holds references to the
// game's fields and reads none of them until the game is made, so game.h
// names them without their headers.
#include "cmd/native/game.h"

#include <memory>
#include <string>

#include "cmd/native/actor_popup.h"
#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/click_dispatch.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/hud_adapters.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/map_load.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/npc_links.h"
#include "cmd/native/open_windows.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/quick_bar_game.h"
#include "cmd/native/release_step.h"
#include "cmd/native/scene_draw.h"
#include "cmd/native/session_loss.h"
#include "cmd/native/world_frame.h"
#include "cmd/native/world_screen.h"
#include "native/fightui/cast_preview.h"
#include "native/fightui/fight_screen.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/requests.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/vfx/vfx.h"
#include "native/world/actors_map.h"
#include "native/world/auto_turn.h"
#include "native/world/combat_animation.h"
#include "native/world/gather_audio.h"
#include "native/world/scenery.h"
#include "native/worldmap/world_map.h"

namespace {

// The cascade's menu layer, which the menus' record answers once the game
// has made it.
class menuLayerOf final : public menuLayer {
 public:
  explicit menuLayerOf(game& g) : g_(g) {}
  bool wants() override { return g_.menuSide.menuWants(); }

 private:
  game& g_;
};

}  // namespace

// Each record only binds references to the game's fields (some made after
// it), and reads none of them until the game is made.
struct hudRecords {
  explicit hudRecords(game& g)
      : menuInput(g),
        host({g.owner, g.state, g.batch, g.cat, g.fonts, ui, g.clock, g.message, chat, g.session, g.sessionSerial,
              g.npc}),
        chat{ui, ui.chatShown, g.state, g.cat, g.session, g.npc, g.owner, g.menu, g.message},
        dialogs{ui, g.state, g.prev, g.batch, g.owner, g.npc, g.message, [this] { return host.itemContext(); }},
        labels{g.batch,
               ui,
               ui.popup,
               ui.speeches,
               ui.reveal,
               g.scene,
               g.camera,
               g.walk.hover,
               g.state,
               g.cat,
               g.looks,
               g.menu,
               g.bindings,
               g.prev,
               g.target,
               g.session,
               [&g] { return g.actorView(); }},
        circle{ui,
               g.batch,
               g.state,
               g.prev,
               worldCircleArt(g.atlasMap, g.session),
               [&g](int64_t e) { g.play(e); },
               [this] { display.sync(); }},
        display{g.menu, g.bindings, ui, ui.party, g.camera.grid, g.atlasMap, g.npc, g.fight, g.clock},
        quickBar{host,         ui,    g.state, g.cat,   g.bindings, g.menu,        display,   g.fight,
                 g.fightRules, g.npc, g.batch, g.owner, g.prev,     g.framesDrawn, g.message, g.aim},
        windows{host,          ui,         ui.popup,        g.state,         g.batch,      g.cat,
                g.owner,       g.bindings, g.scene.objects, g.scene.station, g.walk.hover, g.scenery,
                g.actorMenu,   g.atlasMap, g.social,        g.npc,           g.fight,      g.castForecast,
                g.fightServer, g.target,   g.aim,           g.message,       g.audio,      g.clock},
        hudView{host,         ui,          chat,         dialogs,         labels,    circle,        quickBar, g.opt,
                g.state,      g.batch,     g.cat,        g.fonts,         g.owner,   g.prev,        g.menu,   g.fight,
                g.fightRules, g.npc,       g.npcRecipes, g.atlasMap,      g.social,  g.scene.world, g.camera, g.looks,
                g.scenery,    g.actorMenu, g.session,    g.panelRequests, g.message, g.aim},
        cascade{host,        ui,        chat,       dialogs,  circle,          display,       quickBar,
                hudView,     g.state,   g.batch,    g.owner,  g.prev,          g.menu,        menuInput,
                g.fight,     g.npc,     g.atlasMap, g.social, g.scene.objects, g.scene.world, g.scenery,
                g.actorMenu, g.session, g.message,  g.aim,    g.audio,         g.clock} {}

  menuLayerOf menuInput;
  // Made before the records that hold its banner or its parts.
  hudShell ui;
  hudHostOf host;
  chatLine chat;
  itemDialogs dialogs;
  overheadLabels labels;
  bannerCircle circle;
  displaySettings display;
  quickBarGame quickBar;
  openWindows windows;
  hudScreen hudView;
  cascadeGame cascade;
};

// Made after the HUD side's records, before the members declared after it.
struct game::worldParts {
  explicit worldParts(game& g)
      : art(g.hudSide->hudView),
        layers(g.hudSide->labels, g.hudSide->ui, g.batch, g.prev,
               [&g](base::Time now) { g.menuSide.drawScreenHints(now); }),
        loader{*g.screen_,    g.state,   g.session, g.opt,     g.menu.screen,       g.batch, g.renderer,
               g.fonts,       g.looks,   g.decor,   g.effects, g.ui.buffs,          g.trap,  g.audio,
               g.gatherAudio, g.scenery, g.aim,     g.message, g.menu.display.path, art},
        painter{g.batch,  g.scene, g.walk,       g.camera,  g.state,        g.session,     g.looks,
                g.decor,  g.cat,   g.effects,    g.actions, g.menu.general, g.menu.screen, g.fight,
                g.target, g.aim,   g.fightRules, g.trap,    g.prev,         layers},
        clicks{g.scene,
               g.walk,
               g.state,
               g.session,
               g.target,
               g.aim,
               g.message,
               g.fight,
               g.fightRules,
               g.combatServer,
               g.scenery,
               g.npc,
               g.ui,
               g.prev,
               [&g](int64_t actor) { g.actorMenu.open(actor, double(g.prev.X), double(g.prev.Y)); },
               [&g](const online::Actor& group) { g.skinsCache().warmGroup(g.state, group, g.opt.cache); }},
        release{g.link, g.framesDrawn, g.clock, g.state, g.walk.route, g.scene.station, g.opt} {}

  hudArtOf art;
  hudSceneLayers layers;
  mapLoader loader;
  scenePainter painter;
  clickDispatch clicks;
  releaseWorld release;
};

// Made first, in the order the game held them: each is made empty, and the
// records of both sides bind references to them.
struct game::screenParts {
  menus::AudioPanel audioUI;
  menus::MainMenu menu;
  fightui::UI fight;
  fightui::CastPreview castForecast;
  npcui::UI npc;
  panelRecipeBook npcRecipes;
  worldmap::Screen atlasMap;
  social::Contacts social;
  world::autoTurn turn;
  actorPopup actorMenu;
  world::actorArt looks;
  vfx::Engine effects;
  world::animationState actions;
  world::gatherAudio gatherAudio;
  world::sceneryArt decor;
  skillmenu::Menu scenery;
};

game::game()
    : screens_(std::make_unique<screenParts>()),
      audioUI(screens_->audioUI),
      menu(screens_->menu),
      fight(screens_->fight),
      castForecast(screens_->castForecast),
      npc(screens_->npc),
      npcRecipes(screens_->npcRecipes),
      atlasMap(screens_->atlasMap),
      social(screens_->social),
      turn(screens_->turn),
      actorMenu(screens_->actorMenu),
      looks(screens_->looks),
      effects(screens_->effects),
      actions(screens_->actions),
      gatherAudio(screens_->gatherAudio),
      decor(screens_->decor),
      scenery(screens_->scenery),
      screen_(std::make_unique<worldScreen>()),
      scene(screen_->scene),
      walk(screen_->walk),
      camera(screen_->camera),
      hudSide(std::make_unique<hudRecords>(*this)),
      ui(hudSide->ui),
      host(hudSide->host),
      world_(std::make_unique<worldParts>(*this)),
      loader(world_->loader),
      painter(world_->painter),
      clicks(world_->clicks),
      release(world_->release),
      chat(hudSide->chat),
      dialogs(hudSide->dialogs),
      windows(hudSide->windows),
      cascade(hudSide->cascade),
      hudView(hudSide->hudView),
      labels(hudSide->labels),
      circle(hudSide->circle),
      display(hudSide->display),
      quickBar(hudSide->quickBar),
      menus_(makeMenuHost(*this)),
      menuSide(*menus_),
      loss_(makeSessionLoss(*this)),
      loss(*loss_),
      steps_(makeFrameSteps(*this)),
      steps(*steps_) {}

game::~game() = default;

world::actorScene game::actorView() const { return painter.actors(); }

world::skinCache& game::skinsCache() { return looks.cache.withClient(opt.client); }
