// The records of references over the game record's fields, made once with
// the game (game.cpp) before any of those fields is read: the menus' and
// the session loss's; and the login flow's host over the game.
#include <memory>
#include <utility>

#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/login_host.h"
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

namespace {

// The game as the login flow reaches it. Each call reads the record anew:
// leaving the world makes it again in place.
class loginHostOver final : public loginHost {
 public:
  explicit loginHostOver(game& g) : g_(g) {}
  const options& opt() const override { return g_.opt; }
  view::Batch& batch() override { return g_.batch; }
  view::Fonts& fonts() override { return g_.fonts; }
  online::State& state() override { return g_.state; }
  catalog::Catalog& cat() override { return g_.cat; }
  base::Clock& clock() override { return *g_.clock; }
  std::optional<gpu::Renderer>& renderer() override { return g_.renderer; }
  hud::TopControls& top() override { return g_.ui.top; }
  menuHost& menus() override { return g_.menuSide; }
  const signinServices& signin() const override { return g_.signin; }
  const base::Secret& userSecret() const override { return g_.userSecret; }
  returnTarget& returning() override { return g_.returning; }
  bool online() const override { return g_.session != nullptr; }
  void attachSession(std::unique_ptr<online::Session> s) override { g_.attachSession(std::move(s)); }
  base::Result<> worldFrame(window::Handle h, const window::Input& in) override {
    if (auto r = g_.frame(h, in); !r) return g_.loss.handleFrameError(r.error());
    return {};
  }
  void leaveWorld() override { g_.leaveWorld(); }

 private:
  game& g_;
};

}  // namespace

std::unique_ptr<loginHost> loginHostOf(game& g) { return std::make_unique<loginHostOver>(g); }
