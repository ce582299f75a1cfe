// Travel: the waypoint window, the compass, the prisms of the world map and
// the cells the server opens, as packets, and the travel requests.
#include <algorithm>

#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// What follows the ";" of a cell change that opens the cell.
constexpr std::string_view openedCell = "HaGaaaaaaa3800;0";

// Adds to OpenCells and never removes from it. Pieces with another suffix, a bad number or a cell
// above MaxCell are skipped one by one.
void openCells(State& t, std::string_view rest) {
  for (std::string_view piece : base::Split(rest, '|')) {
    size_t semi = piece.find(';');
    // Cuts at the first ";" only, since the suffix compared against contains one itself.
    if (semi == std::string_view::npos || piece.substr(semi + 1) != openedCell) continue;
    auto cell = unsignedDecimal(piece.substr(0, semi));
    if (!cell || *cell > MaxCell) continue;
    if (std::find(t.OpenCells.begin(), t.OpenCells.end(), *cell) == t.OpenCells.end()) {
      t.OpenCells.push_back(*cell);
    }
  }
}

// Builds the menu aside and moves it in at the end, so a malformed packet leaves the present
// window alone, while a good one also clears an old Error. "WC12|5;100|7;0" gives Saved 12 and the
// destinations 5 for 100 ducats and 7 for nothing.
void openMenu(State& t, std::string_view packet) {
  std::string_view rest = packet.substr(2);
  size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return;
  PortailMenu menu;
  menu.Open = true;
  menu.Relais = packet[1] == 'c';
  if (std::string_view saved = rest.substr(0, bar); !saved.empty()) {
    auto v = unsignedDecimal(saved);
    if (!v) return;
    menu.Saved = *v;
  }
  for (std::string_view piece : base::Split(rest.substr(bar + 1), '|')) {
    int64_t map = 0, cost = 0;
    // A bad destination is dropped alone, whereas a bad saved map above rejects the whole packet.
    if (parseNumbers(piece, ';', {&map, &cost}) && map >= 1 && cost >= 0) {
      menu.Destinations.push_back({map, cost});
    }
  }
  t.Portail = std::move(menu);
}

}  // namespace

void State::updateTravel(std::string_view packet) {
  if (packet.starts_with("CW")) {
    worldInfos(packet.substr(2));
    return;
  }
  // The exact "IC|" has to be tested before the "IC" prefix below, which would take it for a
  // target without numbers and keep the compass.
  if (packet == "IC|" || packet.starts_with("GJK")) {
    Compass = {};
    if (packet != "IC|") Portail = {};
    return;
  }
  if (packet.starts_with("IC")) {
    int64_t x = 0, y = 0;
    if (parseNumbers(packet.substr(2), '|', {&x, &y})) Compass = {true, x, y};
    return;
  }
  if (packet.starts_with("GDC")) {
    if (!combat().Active) openCells(*this, packet.substr(3));
    return;
  }
  if (packet.starts_with("WC") || packet.starts_with("Wc")) {
    openMenu(*this, packet);
    return;
  }
  if (packet == "WV" || packet == "Wv") {
    Portail = {};
  } else if (packet == "WUE") {
    // Only the text changes: the window stays open with its destinations, so another one can be
    // tried.
    Portail.Error = "Impossible d'utiliser ce portail.";
  } else if (packet == "WuE") {
    Portail.Error = "Impossible d'utiliser cette station.";
  }
}

// In the fourth piece, "1,2,3,7,0" becomes map 7 with alignment 2. Too few pieces leave the old
// list in place; once the fourth exists the list is replaced, even by an empty one.
void State::worldInfos(std::string_view rest) {
  auto pieces = base::Split(rest, '|');
  if (pieces.size() < 4) return;
  Prisms.clear();
  for (std::string_view part : base::Split(pieces[3], ';')) {
    int64_t n[5] = {};
    if (parseNumbers(part, ',', {&n[0], &n[1], &n[2], &n[3], &n[4]}) && n[3] >= 1 && (n[1] == 1 || n[1] == 2)) {
      Prisms.push_back({n[3], n[1]});
    }
  }
}

// Takes no lock itself: callers hold mu.
bool Session::travelReady() const {
  return !loading && !state.Moving && !state.combat().Active && !state.npc().Active() && !state.Portail.Open;
}

// Cell and skill are joined after the action code: cell 30 with skill 114 goes out as
// "GA50030;114".
base::Result<> Session::OpenPortail(int64_t cell, int64_t skill) {
  std::lock_guard lock(mu);
  const bool waypointSkill = skill == 44 || skill == 114 || skill == 157;
  if (!travelReady() || cell < 0 || cell > MaxCell || !waypointSkill) {
    return base::Fail("Transport indisponible");
  }
  return equipmentRequest("GA500" + std::to_string(cell) + ";" + std::to_string(skill));
}

base::Result<> Session::UsePortail(int64_t map) {
  std::lock_guard lock(mu);
  const PortailMenu& menu = state.Portail;
  auto d = std::find_if(menu.Destinations.begin(), menu.Destinations.end(),
                        [&](const Destination& x) { return x.Map == map; });
  // The end check must stand before d->Cost, which reads through the iterator. A cost equal to the
  // ducats held is accepted.
  if (!menu.Open || map == state.Map || d == menu.Destinations.end() || d->Cost > state.Ducats) {
    return base::Fail("Destination inaccessible ou ducats insuffisants");
  }
  return equipmentRequest((menu.Relais ? "Wu" : "WU") + std::to_string(map));
}

// The window is not cleared here; that happens when updateTravel receives "WV" or "Wv".
base::Result<> Session::ClosePortail() {
  std::lock_guard lock(mu);
  if (!state.Portail.Open) return {};
  return equipmentRequest(state.Portail.Relais ? "Wv" : "WV");
}

base::Result<> Session::Autopilot(int64_t x, int64_t y) {
  std::lock_guard lock(mu);
  if (!travelReady()) return base::Fail("Autopilotage indisponible");
  return equipmentRequest("BaP" + std::to_string(x) + "," + std::to_string(y));
}

// "BaP" without coordinates is the stop. Compass stays active until "IC|" or "GJK" arrives.
base::Result<> Session::StopAutopilot() {
  std::lock_guard lock(mu);
  if (!state.Compass.Active) return {};
  // Bypassing the gate means that a failed session must be checked for here.
  TRY(ended());
  // Straight to the connection: stopping must also work during a walk or
  // a map change, which the gate refuses.
  return send("BaP");
}

base::Result<> Session::WorldInfos(bool start) { return sendChatRequest(start ? "CWJ" : "CWV"); }

}  // namespace online
