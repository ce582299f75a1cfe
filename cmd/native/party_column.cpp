// The party column: the faces of the members' looks, the list's input in
// stage units and its drawing under the frame's owner.
#include "cmd/native/party_column.h"

#include "native/hud/layout.h"
#include "native/hud/party_faces.h"

namespace {

hud::PartyContext contextOf(const partyView& v) {
  return {.state = v.state, .available = v.available, .typing = v.typing, .batch = v.batch};
}

}  // namespace

void partyColumn::prepareFaces(view::Batch& b, const std::filesystem::path& art, const online::State& s,
                               const world::actorArt& looks) {
  faces = hud::preparePartyFaces(b, art, s, [&looks](const hud::PartyLook& look) -> const view::Tile* {
    auto it = looks.skins.find(world::appearance{look.gfx, look.colors, look.gear});
    if (it == looks.skins.end() || !it->second || !it->second->idle[1]) return nullptr;
    return it->second->idle[1].get();
  });
}

hud::PartyOutcome partyColumn::take(hud::PartyServer& server, const partyView& v, const window::Input& in) {
  const hud::Units at = hud::UnitsOf(v.at, double(in.X), double(in.Y));
  return input(server, contextOf(v), at.U, at.O + 427, in);
}

void partyColumn::draw(view::Batch& b, const partyView& v, const ui::Capture& owner) const {
  const window::Input& in = owner.Raw();
  const hud::Units at = hud::UnitsOf(v.at, double(in.X), double(in.Y));
  // A layer above that holds the pointer leaves the column nothing to hover.
  const bool pointer = owner.Pointer(this);
  Draw(b, v.at, contextOf(v), pointer ? at.U : -999, pointer ? at.O + 427 : -999, double(in.Width));
}
