/*
 * Keeps the travel view in step with the waypoint menu in the online state.
 */
#include "native/worldmap/world_map.h"

namespace worldmap {

bool Screen::TravelOpen(const online::State& s) {
  if (!s.Portail.Open) {
    // Tested before the reset below, which clears located.
    if (travel.located) Open = false;
    travel = {};
    return false;
  }
  if (travel.origin != s.Map || travel.relais != s.Portail.Relais) {
    Open = false;
    travel = {};
    travel.origin = s.Map;
    travel.relais = s.Portail.Relais;
  }
  return true;
}

ui::Outcome Screen::Frame(ui::Frame&, Requests&) {
  return {};
}

}  // namespace worldmap
