// Resources and wells of the map, fireworks, and drawing water: the
// dispatch step that reads the ground items, the resource states and the
// fireworks, and the well request.
#include "internal/base/parse.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr int64_t maxInt32 = 2147483647;

// The firework of a "GA" rest; consumed is false when the action is not a
// firework at all, fw empty when it is one but malformed.
struct fireworkAction {
  bool consumed = false;
  std::optional<Firework> fw;
  int64_t actionID = 0;
};

// Expects "id;228;actor;cell,effect,11,8,value". With "5;228;42;150,7,11,8,1", actionID is 5, the
// actor 42, the cell 150 (if within MaxCell), the effect 7 and the value 1.
fireworkAction readFirework(std::string_view rest, base::Time at) {
  size_t semi = rest.find(';');
  if (semi == std::string_view::npos) return {};
  std::string_view action = rest.substr(semi + 1);
  if (!action.starts_with("228;")) return {};
  fireworkAction out;
  // Set before the remaining checks, so a malformed firework is still claimed by this step and
  // simply dropped.
  out.consumed = true;
  auto id = base::ParseInt8(rest.substr(0, semi));
  action.remove_prefix(4);
  size_t actorEnd = action.find(';');
  if (!id || actorEnd == std::string_view::npos) return out;
  auto actor = unsignedDecimal(action.substr(0, actorEnd));
  auto v = base::Split(action.substr(actorEnd + 1), ',');
  if (!actor || *actor < 1 || v.size() != 5 || v[2] != "11" || v[3] != "8") return out;
  auto cell = unsignedDecimal(v[0]), effect = unsignedDecimal(v[1]), value = unsignedDecimal(v[4]);
  if (!cell || *cell > MaxCell || !effect || *effect > maxInt32 || !value || *value > maxInt32) return out;
  out.actionID = *id;
  out.fw = Firework{*actor, *cell, *effect, *value, at};
  return out;
}

}  // namespace

// Ground packets are read even in a fight; resource and firework packets are left unconsumed while
// one is active.
consumed Session::interactivePacket(State& t, std::string_view packet) {
  if (t.groundPacket(packet)) return {true, {}};
  if (t.combat().Active) return {};
  if (packet.starts_with("GDF|")) {
    t.updateResources(packet.substr(4), now());
    return {true, {}};
  }
  if (!packet.starts_with("GA")) return {};
  fireworkAction a = readFirework(packet.substr(2), now());
  if (!a.consumed || !a.fw) return {a.consumed, {}};
  // Drops the oldest firework, at the front, to keep the list within MaxFireworks.
  if (t.Fireworks.size() >= MaxFireworks) t.Fireworks.erase(t.Fireworks.begin());
  t.Fireworks.push_back(*a.fw);
  // Only the own character's firework is acknowledged, with the action id it came with.
  if (a.fw->Actor != t.Self) return {true, {}};
  return {true, send("GKK" + std::to_string(a.actionID))};
}

// Reads "cell;frame;..." entries split by '|'; a bad entry is skipped and the others still apply.
// "120;4;0" erases the frame of cell 120 and marks its well depleted.
void State::updateResources(std::string_view rest, base::Time now) {
  for (std::string_view entry : base::Split(rest, '|')) {
    size_t semi = entry.find(';');
    if (semi == std::string_view::npos) continue;
    auto cell = unsignedDecimal(entry.substr(0, semi));
    if (!cell || *cell > MaxCell) continue;
    const std::string_view fields = entry.substr(semi + 1);
    const std::string_view frame = fields.substr(0, fields.find(';'));
    if (frame == "1" || frame == "4") {
      ResourceFrames.erase(*cell);
    } else if (frame == "2" || frame == "3") {
      // The digit becomes the frame number, '3' giving 3, kept with its arrival time.
      ResourceFrames[*cell] = ResourceFrame{frame[0] - '0', now};
    }
    // Compares everything after the cell, so "1;0" clears the frame above but leaves a depleted
    // well depleted.
    if (fields == "1;1") {
      DepletedWells.erase(*cell);
    } else if (fields == "4;0") {
      DepletedWells[*cell] = true;
      // Ends any gathering already started on the well that just ran dry.
      for (auto& [id, a] : Actors) {
        if (a.GatherCell == *cell && !a.GatherStart.IsZero()) a.stopGathering();
      }
    }
  }
}

base::Result<> Session::GatherWater(int64_t cell) {
  std::lock_guard lock(mu);
  // A depleted well is refused until a "1;1" entry clears its mark.
  if (!travelReady() || state.Compass.Active || cell < 0 || cell > MaxCell || state.DepletedWells.contains(cell)) {
    return base::Fail("Puits indisponible");
  }
  // Cell 120 gives "GA500120;102".
  return equipmentRequest("GA500" + std::to_string(cell) + ";102");
}

}  // namespace online
