// Travel records: prisms of the world map, the waypoint window and the
// compass target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace online {

struct Prism {
  int64_t Map = 0;
  // 1 or 2.
  int64_t Alignment = 0;
  friend bool operator==(const Prism&, const Prism&) = default;
};

struct Destination {
  int64_t Map = 0;
  // Ducats.
  int64_t Cost = 0;
  friend bool operator==(const Destination&, const Destination&) = default;
};

struct PortailMenu {
  bool Open = false;
  // A town station's window rather than a world waypoint's.
  bool Relais = false;
  // Map of the saved waypoint; 0 when the server gave none.
  int64_t Saved = 0;
  std::vector<Destination> Destinations;
  // Refusal text of the last use.
  std::string Error;
};

struct Compass {
  bool Active = false;
  int64_t X = 0, Y = 0;
};

}  // namespace online
