// The actor menu's rows, input and drawing for the actor it is open on.
#include "cmd/native/actor_popup.h"

namespace {

// The rows of the actor the menu is open on; none when it left the map.
std::vector<hud::ActorAction> rowsOf(const online::State& s, const online::Actor* a,
                                     const interactive::Catalog& objects) {
  if (!a) return {};
  return hud::actorActions(s, *a, objects.Skills.empty() ? nullptr : &objects);
}

const online::Actor* actorOf(const online::State& s, int64_t id) {
  auto it = s.Actors.find(id);
  return it == s.Actors.end() ? nullptr : &it->second;
}

}  // namespace

actorPopup::taken actorPopup::take(online::AllRequests* sets, const online::State& s,
                                   const interactive::Catalog& objects, const view::Batch& b, double z,
                                   double bannerTop, const window::Input& in) {
  const online::Actor* a = actorOf(s, actor);
  const std::vector<hud::ActorAction> rows = rowsOf(s, a, objects);
  std::optional<hud::ActorRequests> r;
  if (sets) r.emplace(hud::ActorRequests{*sets, *sets, *sets, *sets, *sets, *sets});
  const hud::PopupBox box = bounds(b, rows, z, double(in.Width), bannerTop);
  return {.out = input(r ? &*r : nullptr, a, rows, box, in), .actor = a};
}

void actorPopup::draw(view::Batch& b, const online::State& s, const interactive::Catalog& objects, double z,
                      double bannerTop, const window::Input& in) const {
  const online::Actor* a = actorOf(s, actor);
  if (!a) return;
  const std::vector<hud::ActorAction> rows = rowsOf(s, a, objects);
  hud::ActorMenu::draw(b, z, rows, bounds(b, rows, z, double(in.Width), bannerTop), double(in.X), double(in.Y));
}
