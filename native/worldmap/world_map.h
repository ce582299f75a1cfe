// The world map with its waypoint travel window as the world screen holds
// them. The windows themselves fill it in.
#pragma once

#include <cstdint>

#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"

namespace worldmap {

// What the world map and the travel window ask of the session.
class Requests : public online::TravelRequests {};

// What the travel window was set up for.
struct TravelView {
  // A destination is located on the world map.
  bool located = false;
  // The map the waypoint window was opened on; 0 none.
  int64_t origin = 0;
  // The window is a town station's rather than a world waypoint's.
  bool relais = false;
  int64_t city = 0;
};

struct Screen {
  bool Open = false;
  TravelView travel;

  // The shown hint categories 1 to 6 as bits 1 to 6; categories 1 and 3
  // until the player or the saved preferences set them.
  uint8_t MapFilters() const { return filters; }
  void SetMapFilters(uint8_t shown) {
    filters = uint8_t(shown & 0x7E);
    filtersSet = true;
  }
  bool FiltersSet() const { return filtersSet; }
  uint8_t filters = 0b1010;
  bool filtersSet = false;

  bool NeedsPack(const online::State&) const { return false; }
  void SyncConquest(Requests&) {}
  // Whether a waypoint window is open. A closed one forgets the travel view
  // (and closes the map when it showed a located destination); one opened
  // on another map or of the other kind closes the map and starts a new view.
  bool TravelOpen(const online::State& s);
  // The map or the travel window is up: it takes the pointer and the keys.
  ui::Want Wants(const ui::Frame& f) const { return Open || f.State.Portail.Open ? ui::Everything : ui::Want{}; }
  // The travel window while a waypoint is open, else the map.
  ui::Outcome Frame(ui::Frame& f, Requests& r);
};

}  // namespace worldmap
