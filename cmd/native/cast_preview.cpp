// The game's side of the cast preview: the preview's frame over the live
// fight requests; offline nothing is asked.
#include "cmd/native/game.h"
#include "cmd/native/world_screen.h"

void game::castPreview() {
  if (!fightServer) return;
  ui::Frame f = screenFrame();
  apply(castForecast.Frame(f, *fightServer, fight, scene.hover));
}
