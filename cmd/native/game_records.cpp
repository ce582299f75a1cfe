// The records of references over the game record's fields, made once with
// the game (game.cpp) before any of those fields is read: the menus', the
// session loss's and the world frame's steps'; and the login flow's host
// over the game.
#include <memory>
#include <utility>

#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/login_host.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/session_loss.h"
#include "cmd/native/world_frame.h"
#include "cmd/native/world_camera.h"

// Hands each part of the program a record of just those game fields it works on, and gives the
// login flow an interface to the game. The records hold no state of their own here: several name
// the same session, state or message, and so meet in the game's single copy. The makers must run
// in the order in which the game declares the owners: the menus' record, then the session loss's,
// then the frame steps, which bind the menus' record as well. The login host instead goes through
// the game at each call, for frames, session and leaving the world.
std::unique_ptr<menuHost> makeMenuHost(game& g) {
  // host, ui, display, camera and several others are themselves references in the game, so they
  // must be bound before this runs; menus_ is declared after them for that reason. Using an
  // unbound one would be undefined behaviour even though its target is not read. Designated
  // initialisers have to follow the order in which menuHost declares its members, so entries
  // cannot be shuffled freely.
  return std::make_unique<menuHost>(menuHost{.host = g.host,
                                             .ui = g.ui,
                                             .top = g.ui.top,
                                             .display = g.display,
                                             .grid = g.camera.grid,
                                             .menu = g.menu,
                                             .audioUI = g.audioUI,
                                             .audio = g.audio,
                                             .bindings = g.bindings,
                                             .state = g.state,
                                             .cat = g.cat,
                                             .fonts = g.fonts,
                                             .batch = g.batch,
                                             .owner = g.owner,
                                             .prev = g.prev,
                                             .message = g.message,
                                             .session = g.session,
                                             .clock = g.clock,
                                             .opt = g.opt,
                                             .returning = g.returning,
                                             .fight = g.fight,
                                             .effects = g.effects,
                                             .renderer = g.renderer,
                                             .looks = g.looks});
}

// Makes the record that loginHostOver::worldFrame turns to, through the game's loss reference,
// when a frame returns an error. It shares returning with the menus' record and the login host, so
// a value written there by one is what the others read.
std::unique_ptr<sessionLoss> makeSessionLoss(game& g) {
  // A unique_ptr cannot be copied, so session here stands for the game's holder and not for the
  // session inside it. A session attached or dropped later is seen without binding again, and the
  // holder may be null.
  return std::make_unique<sessionLoss>(sessionLoss{.state = g.state,
                                                   .session = g.session,
                                                   .returning = g.returning,
                                                   .ui = g.ui,
                                                   .batch = g.batch,
                                                   .renderer = g.renderer});
}

namespace {

// What the start or the end of a fight resets.
combatReset resetOf(game& g) {
  // Returned by value, but what it names stays in the game, so the copy placed in the session step
  // acts on the live fight, walk and interface. turn is included here and also named by the
  // session step itself; both are the same object.
  return {.state = g.state,
          .audio = g.audio,
          .fight = g.fight,
          .ui = g.ui,
          .scene = g.scene,
          .walk = g.walk,
          .atlasMap = g.atlasMap,
          .social = g.social,
          .actorMenu = g.actorMenu,
          .scenery = g.scenery,
          .actions = g.actions,
          .turn = g.turn};
}

// What the frame's picture is drawn from.
drawStep drawOf(game& g) {
  // menuSide is bound here, so the menus' record must exist and its reference be set before this
  // runs. painter, clicks, windows and the HUD records must likewise be bound already.
  return {.painter = g.painter,
          .scene = g.scene,
          .hudView = g.hudView,
          .windows = g.windows,
          .clicks = g.clicks,
          .ui = g.ui,
          .circle = g.circle,
          .owner = g.owner,
          .dialogs = g.dialogs,
          .npc = g.npc,
          .batch = g.batch,
          .menuSide = g.menuSide};
}

}  // namespace

// Builds the steps of a world frame as one object, a nested record for each step, so that a step
// can reach only what is listed for it. A step that needs another field gets it by a new member in
// its own record and a new entry here, in the order the record declares them.
std::unique_ptr<frameSteps> makeFrameSteps(game& g) {
  // The steps pass results to one another through shared fields and not through arguments: the
  // session, map, walk and pointer steps all name the same scene and walk, and the map, atlas and
  // walk steps the same loader. What one step changes there is what a later one finds.
  return std::make_unique<frameSteps>(frameSteps{.session = {.session = g.session,
                                                             .state = g.state,
                                                             .scene = g.scene,
                                                             .walk = g.walk,
                                                             .ui = g.ui,
                                                             .decor = g.decor,
                                                             .audio = g.audio,
                                                             .message = g.message,
                                                             .fightServer = g.fightServer,
                                                             .turn = g.turn,
                                                             .general = g.menu.general,
                                                             .fight = g.fight,
                                                             .fightRules = g.fightRules,
                                                             .windows = g.windows,
                                                             .reset = resetOf(g)},
                                                 .map = {.state = g.state,
                                                         .scene = g.scene,
                                                         .walk = g.walk,
                                                         .session = g.session,
                                                         .clock = g.clock,
                                                         .opt = g.opt,
                                                         .loader = g.loader},
                                                 .atlas = {.state = g.state,
                                                           .ui = g.ui,
                                                           .menu = g.menu,
                                                           .looks = g.looks,
                                                           .loader = g.loader,
                                                           .npc = g.npc,
                                                           .atlasMap = g.atlasMap,
                                                           .effects = g.effects,
                                                           .fight = g.fight,
                                                           .clock = g.clock},
                                                 .walk = {.session = g.session,
                                                          .scene = g.scene,
                                                          .walk = g.walk,
                                                          .state = g.state,
                                                          .clock = g.clock,
                                                          .audio = g.audio,
                                                          .message = g.message,
                                                          .host = g.host,
                                                          .loader = g.loader,
                                                          .decor = g.decor,
                                                          .looks = g.looks,
                                                          .opt = g.opt},
                                                 .pointer = {.scene = g.scene,
                                                             .walk = g.walk,
                                                             .camera = g.camera,
                                                             .state = g.state,
                                                             .session = g.session,
                                                             .message = g.message,
                                                             .actions = g.actions,
                                                             .effects = g.effects,
                                                             .audio = g.audio,
                                                             .looks = g.looks,
                                                             .painter = g.painter,
                                                             .cat = g.cat,
                                                             .general = g.menu.general,
                                                             .target = g.target,
                                                             .ui = g.ui,
                                                             .clicks = g.clicks,
                                                             .batch = g.batch,
                                                             .aim = g.aim,
                                                             .host = g.host,
                                                             .decor = g.decor},
                                                 .draw = drawOf(g)});
}

namespace {

// The game as the login flow reaches it. Each call reads the record anew:
// leaving the world makes it again in place.
class loginHostOver final : public loginHost {
 public:
  // Keeps a plain reference and owns nothing, so the game must outlive this host.
  explicit loginHostOver(game& g) : g_(g) {}
  const options& opt() const override { return g_.opt; }
  view::Batch& batch() override { return g_.batch; }
  view::Fonts& fonts() override { return g_.fonts; }
  online::State& state() override { return g_.state; }
  catalog::Catalog& cat() override { return g_.cat; }
  // Follows the pointer at each call, so a clock set in the game later is picked up at the next
  // one. The pointer must not be null; the game starts it at the system clock.
  base::Clock& clock() override { return *g_.clock; }
  // Gives out the optional and not the renderer, so the caller can find it empty and can fill or
  // clear it. The menus' and session loss's records are bound to the same optional.
  std::optional<gpu::Renderer>& renderer() override { return g_.renderer; }
  // The top controls lie inside the HUD shell, which the game owns through a pointer. A reference
  // kept across leaveWorld could outlive that shell, so ask for it again afterwards.
  hud::TopControls& top() override { return g_.ui.top; }
  menuHost& menus() override { return g_.menuSide; }
  const signinServices& signin() const override { return g_.signin; }
  const base::Secret& userSecret() const override { return g_.userSecret; }
  returnTarget& returning() override { return g_.returning; }
  // Tells only that a session is attached, not that its connection still works; a failed session
  // counts as online until the holder is emptied.
  bool online() const override { return g_.session != nullptr; }
  // Ownership passes on to the game, and the caller's pointer is left null. Going through the
  // game's own attachSession, and not setting g_.session directly, matters because that method
  // also hands the session to the release step and the fight requests.
  void attachSession(std::unique_ptr<online::Session> s) override { g_.attachSession(std::move(s)); }
  base::Result<> worldFrame(window::Handle h, const window::Input& in) override {
    // A frame error does not go straight to the caller: handleFrameError decides, and its result
    // is returned in place of the error. The caller therefore sees a failure only when that call
    // returns one, and a frame without error gives an empty success.
    if (auto r = g_.frame(h, in); !r) return g_.loss.handleFrameError(r.error());
    return {};
  }
  // The record is made again by this call, so references taken from the other methods before it
  // should not be used after it.
  void leaveWorld() override { g_.leaveWorld(); }

 private:
  game& g_;
};

}  // namespace

// The class is local to this file, so callers hold it as a loginHost. Each call makes a separate
// host over the same game, and hosts share whatever the game holds.
std::unique_ptr<loginHost> loginHostOf(game& g) { return std::make_unique<loginHostOver>(g); }
