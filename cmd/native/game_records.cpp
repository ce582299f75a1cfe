// The records of references over the game record's fields, made once with
// the game (game.cpp) before any of those fields is read: the menus' and
// the session loss's.
#include <memory>

#include "cmd/native/game.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/session_loss.h"
#include "cmd/native/world_screen.h"

std::unique_ptr<menuHost> makeMenuHost(game& g) {
  return std::make_unique<menuHost>(menuHost{.host = g.host,
                                             .ui = g.ui,
                                             .display = g.display,
                                             .grid = g.scene.grid,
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

std::unique_ptr<sessionLoss> makeSessionLoss(game& g) {
  return std::make_unique<sessionLoss>(sessionLoss{.state = g.state,
                                                   .session = g.session,
                                                   .returning = g.returning,
                                                   .ui = g.ui,
                                                   .batch = g.batch,
                                                   .renderer = g.renderer});
}
