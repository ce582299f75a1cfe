// Staging tiles and keeping the pinned rows of a previous atlas.
#include "native/view/batch.h"

#include "native/view/layout.h"

namespace view {

TileRef Batch::Add(actors::Picture picture, double x, double y) {
  auto t = std::make_shared<Tile>();
  t->Image = std::move(picture);
  t->X = x;
  t->Y = y;
  tiles.push_back(t);
  return t;
}

TileRef Batch::CopyTile(const Batch& source, const Tile& tile) {
  actors::Picture picture;
  if (tile.dye) {
    // The atlas holds the colours before recolouring: redo it in the new atlas.
    picture = actors::Picture(tile.dye);
  } else if (!tile.Image.None()) {
    picture = tile.Image;  // the source is not packed yet
  } else {
    // A copy, never a view: the new atlas may be written into the source's
    // pixel memory, and a copy does not keep a whole old atlas alive.
    picture = source.Atlas.Copy(tile.rect);
  }
  TileRef t = Add(std::move(picture), tile.X, tile.Y);
  t->Zoom = tile.Zoom;
  return t;
}

int Batch::TakePinned(const Batch& previous, bool sameMap) {
  if (previous.uiRows == 0 || (sameMap && previous.rows == 0)) return 0;
  take = true;
  actorRows = previous.actorRows;
  ui = previous.ui;
  uiRows = previous.uiRows;
  if (!previous.fallbackLetters) {
    letters = previous.letters;
    bold = previous.bold;
  }
  const int keep = sameMap ? previous.fixed : previous.ui;
  tiles.insert(tiles.end(), previous.tiles.begin(), previous.tiles.begin() + keep);
  fixed = reused = keep;
  rows = sameMap ? previous.rows : previous.uiRows;
  prefix = previous.Atlas;
  if (sameMap) {
    previousPlaces = previous.places;
    previousHeight = previous.Atlas.Height();
    laidRows = previous.laidRows;
  }
  return rows;
}

Batch Batch::ActorBatch() const {
  Batch side;
  side.take = take;
  side.prefix = prefix;
  return side;
}

bool Batch::PinActors(Batch& side) {
  if (!take || !side.prefix.SharesMemory(prefix) || uiRows != rows || ui != int(tiles.size()) || side.tiles.empty()) {
    return false;
  }
  const int n = skylineLayout(side.tiles, MaxAtlasSide, uiRows);
  if (n > MaxAtlasSide || actorRows + n - uiRows > 512) return false;
  actorRows += n - uiRows;
  tiles.insert(tiles.end(), side.tiles.begin(), side.tiles.end());
  ui = int(tiles.size());
  uiRows = n;
  return true;
}

}  // namespace view
