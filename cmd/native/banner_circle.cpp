// The banner circle's pictures, hit test and menu.
#include "cmd/native/banner_circle.h"

#include <string>
#include <vector>

#include "cmd/native/session_requests.h"
#include "native/hud/hud.h"

namespace {

constexpr int64_t effectCircleMode = 627;

// The world map's pictures, asked with the session's requests.
class worldCircle final : public hud::CircleArt {
 public:
  // Keeps a reference to the owning pointer rather than the session itself, so a session opened,
  // replaced or closed later is seen at the next call. Both the map and that pointer must outlive
  // this object.
  worldCircle(worldmap::Screen& map, const std::unique_ptr<online::Session>& session) : map_(map), session_(session) {}
  bool DrawMiniMap(view::Batch& b, double x, double y, double z, const online::State& s, base::Time now) override {
    online::AllRequests& sets = requestSets(session_.get());
    // The request set is fetched even without a session; the third field tells the map whether
    // there is one.
    worldmap::Requests r{sets, sets, session_ != nullptr};
    return map_.DrawMiniMap(b, x, y, z, s, now, r);
  }
  bool DrawCompass(view::Batch& b, base::Time now, double x, double y, double z, const online::State& s) override {
    online::AllRequests& sets = requestSets(session_.get());
    worldmap::Requests r{sets, sets, session_ != nullptr};
    return map_.DrawCompass(b, now, x, y, z, s, r);
  }
  bool DrawIdleCompass(view::Batch& b, double x, double y, double z) override {
    return map_.DrawIdleCompass(b, x, y, z);
  }
  bool MiniMapHit(double u, double o, const online::State& s) const override { return map_.MiniMapHit(u, o, s); }
  std::string MiniMapTip(double u, double o, const online::State& s) const override { return map_.MiniMapTip(u, o, s); }
  std::vector<std::string> CompassTip(const online::State& s) const override { return map_.CompassTip(s); }

 private:
  worldmap::Screen& map_;
  const std::unique_ptr<online::Session>& session_;
};

}  // namespace

std::unique_ptr<hud::CircleArt> worldCircleArt(worldmap::Screen& map, const std::unique_ptr<online::Session>& session) {
  return std::make_unique<worldCircle>(map, session);
}

bool bannerCircle::hit(double u, double o) const { return ui.circle.hit(art.get(), u, o, state); }

// The previous frame's right button is passed along so that a press is told from a hold. The sound
// and the save run only when a new mode was chosen, and both callbacks must be set by then, since
// calling an empty std::function throws.
bool bannerCircle::menuInput(const window::Input& in) {
  if (!ui.circle.menuInput(batch, ui.placement(), in, prev.Right, state.npc().Active())) return false;
  play(effectCircleMode);
  save();
  return true;
}

// Uses the same placement as menuInput, so the menu is drawn where its input is tested.
void bannerCircle::drawMenu(const ui::Capture& owner) { ui.circle.drawMenu(batch, ui.placement(), owner.Raw()); }
