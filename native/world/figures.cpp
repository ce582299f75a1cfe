// Picking the actor under the pointer among the figures of the frame.
#include "native/world/actors_map.h"
#include "native/world/scene_common.h"

namespace world {

void pickActor(int& hover, int64_t& target, const view::Batch& b, const actorArt& art, const actorScene& scene,
               const std::vector<figure>& visible, double px, double py, base::Time now) {
  const double scale = scene.scale;
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    if (b.Hit(art.actorTile(scene, now, *it), px - it->at.X, py - it->at.Y, it->sx * scale, it->sy * scale)) {
      hover = it->cell;
      target = it->ID;
      if (scene.state.combat().Active && scene.map) {
        auto a = scene.state.Actors.find(it->ID);
        if (a != scene.state.Actors.end() && onMap(*scene.map, int(a->second.Cell))) hover = int(a->second.Cell);
      }
      return;
    }
    // Pointing at the cell targets its actor even beside the drawn pixels.
    if (it->cell == hover && target == 0) target = it->ID;
  }
}

}  // namespace world
