// The party faces' source in the game record.
#include "cmd/native/party_faces.h"

#include "cmd/native/game.h"

const view::Tile* loadedPose(const game& g, const hud::PartyLook& look) {
  auto it = g.looks.skins.find(world::appearance{look.gfx, look.colors, look.gear});
  if (it == g.looks.skins.end() || !it->second || !it->second->idle[1]) return nullptr;
  return it->second->idle[1].get();
}
