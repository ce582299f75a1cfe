// The map's scenery in the atlas: every distinct ground and object frame of
// the scene loaded once from the artwork folder and staged as one tile, and
// the scene sprites in drawing order. Also the hooks of the interactive
// objects that the world frame calls.
#include <map>
#include <tuple>

#include "cmd/native/game.h"
#include "internal/base/log.h"
#include "native/assets/frame.h"

namespace {

constexpr int loggedFailures = 4;

}  // namespace

int game::addScenery(view::Batch& b) {
  sprites.clear();
  if (!world) return 0;
  std::map<std::tuple<char, int, int>, view::TileRef> seen;
  int missing = 0;
  for (const scene::Sprite& s : scene::Build(*world)) {
    const char kind = s.Layer == 0 ? 'g' : 'o';
    const auto key = std::make_tuple(kind, s.ID, s.Frame);
    auto it = seen.find(key);
    if (it == seen.end()) {
      view::TileRef tile;
      auto frame = assets::LoadFrame(opt.cache, std::string(1, kind), s.ID, s.Frame);
      if (frame) {
        tile = b.Add(actors::Picture(std::move(frame->Image)), frame->X, frame->Y);
      } else if (++missing <= loggedFailures) {
        base::LogLine(frame.error().Message());
      }
      it = seen.emplace(key, std::move(tile)).first;
    }
    if (it->second) sprites.push_back(sprite{s, it->second});
  }
  return missing;
}

void game::pickScenery() {}

void game::drawScenery() {}

base::Result<> game::finishStation() {
  station.reset();
  return {};
}

void game::stopScenery() {}
