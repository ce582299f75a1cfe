// The game record's making: the world side's records (the world screen,
// the map loader, the scene painter, the click dispatch, the release step's
// view), bound to the records of the program they work on, and the HUD's
// parts they ask through their interfaces.
#include "cmd/native/game.h"

#include <memory>
#include <string>

#include "cmd/native/click_dispatch.h"
#include "cmd/native/map_load.h"
#include "cmd/native/release_step.h"
#include "cmd/native/scene_draw.h"
#include "cmd/native/world_screen.h"

namespace {

// The HUD's art in the atlas the map loader rebuilds.
class hudArt final : public atlasHooks {
 public:
  explicit hudArt(game& g) : g_(g) {}
  base::Result<> fixedArt(view::Batch& b) override { return g_.addStaticHUD(b); }
  base::Result<> frameArt(view::Batch& b) override { return g_.addHUD(b); }

 private:
  game& g_;
};

// The interface's layers inside the scene the painter draws.
class hudSceneLayers final : public sceneLayers {
 public:
  explicit hudSceneLayers(game& g) : g_(g) {}
  void markers() override { g_.labels.resourceMarkers(); }
  bool revealResources() const override { return g_.ui.reveal.resources; }
  view::TileRef groundIcon(int64_t item) override { return g_.ui.panel.ShortcutTile(item); }
  void tooltip(const std::string& text, double x, double y) override {
    g_.ui.tooltip(g_.batch, double(g_.prev.Width), {text}, x, y);
  }
  void overhead(int64_t actor, base::Time now, double x, double y) override { g_.labels.overhead(actor, now, x, y); }
  void itemFound(base::Time now, double x, double y) override { g_.labels.itemFound(now, x, y); }
  void hints(base::Time now) override { g_.drawScreenHints(now); }

 private:
  game& g_;
};

}  // namespace

// Made before the members declared after it: it binds references to them
// and reads none.
struct game::worldParts {
  explicit worldParts(game& g)
      : art(g),
        layers(g),
        loader{scene,     g.state,   g.session, g.opt,         g.menu.screen, g.batch, g.renderer,
               g.fonts,   g.looks,   g.decor,   g.effects,     g.ui.buffs,    g.trap,  g.audio,
               g.gatherAudio, g.scenery, g.aim, g.message,     g.menu.display.path, art},
        painter{g.batch, scene,   g.state,      g.session, g.looks, g.decor, g.cat,        g.effects, g.actions,
                g.menu.general, g.menu.screen, g.fight, g.target, g.aim,  g.fightRules, g.trap,   g.prev, layers},
        clicks{scene,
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
               [&g](int64_t actor) {
                 g.duelID = actor;
                 g.actorPress = {};
                 g.duelX = double(g.prev.X);
                 g.duelY = double(g.prev.Y);
               },
               [&g](const online::Actor& group) { g.skinsCache().warmGroup(g.state, group, g.opt.cache); }},
        release{g.link, g.framesDrawn, g.clock, g.state, scene, g.opt} {}

  worldScreen scene;
  hudArt art;
  hudSceneLayers layers;
  mapLoader loader;
  scenePainter painter;
  clickDispatch clicks;
  releaseWorld release;
};

game::game()
    : world_(std::make_unique<worldParts>(*this)),
      scene(world_->scene),
      loader(world_->loader),
      painter(world_->painter),
      clicks(world_->clicks),
      release(world_->release) {}

game::~game() = default;

world::actorScene game::actorView() const { return painter.actors(); }

skillmenu::Place game::scenePlace() const { return scene.place(session != nullptr); }
