// The game's side of the banner circle: the world map's compass and
// minimap as the circle's pictures, and the circle's steps of the input
// cascade and of the world drawing.
#include "cmd/native/game.h"
#include "cmd/native/hud_steps.h"
#include "cmd/native/session_requests.h"

namespace {

constexpr int64_t effectCircleMode = 627;

// The world map's pictures, asked with the session's requests.
class worldCircle final : public hud::CircleArt {
 public:
  explicit worldCircle(game& g) : g_(g) {}
  bool DrawMiniMap(view::Batch& b, double x, double y, double z, const online::State& s, base::Time now) override {
    online::AllRequests& sets = requestSets(g_.session.get());
    worldmap::Requests r{sets, sets, g_.session != nullptr};
    return g_.atlasMap.DrawMiniMap(b, x, y, z, s, now, r);
  }
  bool DrawCompass(view::Batch& b, base::Time now, double x, double y, double z, const online::State& s) override {
    online::AllRequests& sets = requestSets(g_.session.get());
    worldmap::Requests r{sets, sets, g_.session != nullptr};
    return g_.atlasMap.DrawCompass(b, now, x, y, z, s, r);
  }
  bool DrawIdleCompass(view::Batch& b, double x, double y, double z) override {
    return g_.atlasMap.DrawIdleCompass(b, x, y, z);
  }
  bool MiniMapHit(double u, double o, const online::State& s) const override { return g_.atlasMap.MiniMapHit(u, o, s); }
  std::string MiniMapTip(double u, double o, const online::State& s) const override {
    return g_.atlasMap.MiniMapTip(u, o, s);
  }
  std::vector<std::string> CompassTip(const online::State& s) const override { return g_.atlasMap.CompassTip(s); }

 private:
  game& g_;
};

}  // namespace

std::unique_ptr<hud::CircleArt> worldCircleArt(game& g) { return std::make_unique<worldCircle>(g); }

bool circleHit(const game& g, double u, double o) { return g.ui.circle.hit(g.circleArt.get(), u, o, g.state); }

bool circleMenuInput(game& g, const window::Input& in) {
  if (!g.ui.circle.menuInput(g.batch, g.ui.placement(), in, g.prev.Right, g.state.npc().Active())) return false;
  g.play(effectCircleMode);
  g.syncDisplay();
  return true;
}

void game::drawCircleMenu() { ui.circle.drawMenu(batch, ui.placement(), owner.Raw()); }
