/*
 * Keeps the travel view in step with the session's waypoint state, starting it afresh when its map
 * or kind changes.
 */
#include "cmd/native/world_map.h"

bool worldMapUI::TravelOpen(const online::State& s) {
  if (!s.Portail.Open) {
    if (travel.located) Open = false;
    travel = {};
    return false;
  }
  // A reset view has origin 0, so the first call after opening on map 10340 also enters here.
  if (travel.origin != s.Map || travel.relais != s.Portail.Relais) {
    Open = false;
    travel = {};
    travel.origin = s.Map;
    travel.relais = s.Portail.Relais;
  }
  return true;
}

void worldMapUI::DrawTravel(view::Batch&, const catalog::Catalog&, online::Session*, const window::Input&,
                            const online::State&) {}

void worldMapUI::Draw(view::Batch&, const catalog::Catalog&, const window::Input&, const online::State&) {}

void contactsUI::Draw(view::Batch&, online::Session*, const window::Input&, const online::State&) {}
