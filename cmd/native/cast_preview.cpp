// The cast preview's frame over the live fight requests; offline nothing is
// asked.
#include "cmd/native/cast_preview.h"

#include "cmd/native/hud_host.h"

void castPreview(hudHost& host, fightui::CastPreview& preview, online::FightRequests* server, fightui::UI& fight,
                 int64_t hover) {
  if (!server) return;
  ui::Frame f = host.screenFrame();
  host.apply(preview.Frame(f, *server, fight, hover));
}
