// The banner compass: the targets it points at (a followed party member,
// the server's destination, the player's flags or the dungeon pin), the
// distance and direction of each, the needle's damped swing and the dial
// drawn in the banner's circle.
#include <chrono>
#include <cmath>
#include <numbers>

#include "internal/base/format.h"
#include "native/hudart/hudart.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

constexpr double pi = std::numbers::pi;
// Clockwise from east, because y grows downwards on the map and a positive angle therefore turns
// south.
constexpr const char* octants[8] = {"E", "SE", "S", "SO", "O", "NO", "N", "NE"};

}  // namespace

// Distance is counted in steps along x and y, so a diagonal neighbour is 2 away. From (0,0) to
// (3,-3) gives distance 6 and -45 degrees, which rounds to -1 and becomes index 7, "NE". The
// worlds are not compared here; callers do that.
bearingTo bearing(const location& from, const location& to) {
  const int64_t dx = to.x - from.x, dy = to.y - from.y;
  const int64_t distance = std::abs(dx) + std::abs(dy);
  if (distance == 0) return {};
  const double angle = std::atan2(double(dy), double(dx));
  const int64_t index = (int64_t(std::round(angle / (pi / 4))) + 8) % 8;
  return {distance, octants[index], angle};
}

// angle is the target and offset is how far the needle still stands from it; the sum is what is
// drawn. The first call, or another member, puts the needle straight on the target without a
// swing.
double compassDial::rotate(int64_t who, base::Time now, double to) {
  if (!tick.IsZero() && who == member) {
    if (to != angle) {
      // The new offset keeps the needle where it is drawn now, and the remainder makes it swing
      // the shorter way: from 170 to -170 degrees it starts 20 degrees off, not 340.
      offset = std::remainder(angle + offset - to, 2 * pi);
      angle = to;
      // The loop below runs only while speed is not zero, so a small push is needed to start the
      // swing.
      speed = pi / 180;
      tick = now;
    }
  } else {
    member = who;
    angle = to;
    offset = 0;
    speed = 0;
    tick = now;
  }
  // The swing advances in fixed steps of 50 ms and catches up on those missed, so its course does
  // not depend on the frame rate. Once speed drops to a hundredth of a degree per step, the needle
  // is set on the target.
  while (speed != 0 && !now.Before(tick)) {
    offset += speed;
    speed = 0.7 * speed - 0.2 * offset;
    if (std::abs(speed) <= pi / 18000) offset = speed = 0;
    tick = tick.Add(std::chrono::milliseconds(50));
  }
  return angle + offset;
}

location Screen::compassOrigin(const online::State& state) const {
  location at = placeOf(state.Map);
  if (dungeonPin(state.Map)) {
    // Room coordinates replace the map's, so distances to a pin or member in the dungeon count
    // rooms.
    const dungeonRoom& room = roomOf(state.Map);
    at.x = room.x;
    at.y = room.y;
  }
  return at;
}

// Order matters: DrawCompass points at the first target only, and CompassTip gives its coordinates
// a line of their own. The followed member comes first; then either the dungeon pin alone, or the
// server's destination and the flags.
std::vector<compassTarget> Screen::compassTargets(const location& origin, const online::State& state) const {
  std::vector<compassTarget> out;
  const bool pinned = dungeonPin(state.Map);
  if (state.Party.Following != 0) {
    for (const online::PartyMember& m : state.Party.Members) {
      if (m.ID != state.Party.Following || m.ID == state.Self) continue;
      compassTarget t;
      t.member = m.ID;
      t.name = m.Name;
      if (pinned) {
        if (dungeonPin(m.Map)) {
          const dungeonRoom& room = roomOf(m.Map);
          static_cast<location&>(t) = {dungeonIndex.pin->world, room.x, room.y};
        } else {
          t.unknown = true;
        }
      } else if (places && places->contains(m.Map)) {
        static_cast<location&>(t) = places->at(m.Map);
      } else {
        // The member stays in the list without a place: the tip still names them and the needle
        // stays idle.
        t.unknown = true;
      }
      out.push_back(std::move(t));
      break;
    }
  }
  if (pinned) {
    compassTarget t;
    static_cast<location&>(t) = *dungeonIndex.pin;
    t.name = "Drapeau";
    out.push_back(std::move(t));
    return out;
  }
  if (state.Compass.Active) {
    compassTarget t;
    static_cast<location&>(t) = {origin.world, state.Compass.X, state.Compass.Y};
    t.name = "Destination";
    out.push_back(std::move(t));
  }
  // Walked backwards, so the last entry of marks comes first.
  for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
    compassTarget t;
    static_cast<location&>(t) = *m;
    t.name = "Drapeau";
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<std::string> Screen::CompassTip(const online::State& state) const {
  const location origin = compassOrigin(state);
  std::vector<std::string> lines;
  const std::vector<compassTarget> targets = compassTargets(origin, state);
  for (size_t k = 0; k < targets.size(); ++k) {
    const compassTarget& t = targets[k];
    if (t.unknown) {
      lines.push_back(t.name + " · position inconnue");
      continue;
    }
    const std::string at = base::Sprintf("%d, %d", t.x, t.y);
    if (k == 0) lines.push_back(at);
    std::string line = t.name;
    if (k > 0) line += " [" + at + "]";
    const bearingTo b = bearing(origin, t);
    if (t.world != origin.world) {
      line += " · autre région";
    } else if (b.distance == 0) {
      line += " · sur place";
    } else if (b.distance == 1) {
      line += " · 1 carte " + std::string(b.octant);
    } else {
      line += base::Sprintf(" · %d cartes %s", b.distance, b.octant);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

base::Result<> Screen::PrepareCompass(view::Batch& b, const std::filesystem::path& art) {
  // The old dial is dropped first and the new one assigned only when complete. After an early
  // return the dial is empty, and both draw methods draw nothing.
  dial = {};
  compassArt next;
  for (auto [word, slot] :
       {std::pair<const char*, view::TileRef*>{"Back", &next.back}, {"Arrow", &next.arrow}, {"NoArrow", &next.idle}}) {
    TRY_ASSIGN(imaging::Image img, hudart::Open(art, std::string("UI_BannerCompass") + word));
    const double w = img.Bounds().Dx(), h = img.Bounds().Dy();
    *slot = b.Add(std::move(img), -w / 2, -h / 2);
  }
  dial = std::move(next);
  return {};
}

namespace {

// A compass tile centred on the circle, 100 x scale across.
void dialTile(view::Batch& b, const view::TileRef& t, double x0, double y0, double scale, double degrees) {
  // X and Y are minus half the picture's size, as set in PrepareCompass, and are divided by below.
  // A picture 200 wide has X -100, so at scale 1 it is drawn at factor 0.5, 100 across.
  if (!t || t->X == 0 || t->Y == 0) return;
  b.Sprite(t, {255, 255, 255, 255}, {x0 + 417 * scale, y0 + 70.5 * scale}, -50 * scale / t->X, -50 * scale / t->Y,
           degrees);
}

}  // namespace

bool Screen::DrawCompass(view::Batch& b, base::Time now, double x0, double y0, double scale, const online::State& state,
                         Requests& r) {
  const bool placed = places && places->contains(state.Map);
  if (!placed || state.combat().Active || !dial.back) {
    // Forgetting the needle's state lets it appear on its target without a swing when the compass
    // comes back.
    followDial = {};
    return false;
  }
  refreshParty(now, state, r);
  const location origin = compassOrigin(state);
  const std::vector<compassTarget> targets = compassTargets(origin, state);
  if (targets.empty()) {
    followDial = {};
    return false;
  }
  const compassTarget& first = targets.front();
  const bearingTo bt = bearing(origin, first);
  dialTile(b, dial.back, x0, y0, scale, 0);
  if (bt.distance > 0 && !first.unknown && first.world == origin.world) {
    const double shown = followDial.rotate(first.member, now, bt.angle);
    dialTile(b, dial.arrow, x0, y0, scale, 180 * shown / pi);
  } else {
    followDial = {};
    dialTile(b, dial.idle, x0, y0, scale, 0);
  }
  return true;
}

bool Screen::DrawIdleCompass(view::Batch& b, double x0, double y0, double scale) const {
  if (!dial.back || !dial.idle) return false;
  dialTile(b, dial.back, x0, y0, scale, 0);
  dialTile(b, dial.idle, x0, y0, scale, 0);
  return true;
}

}  // namespace worldmap
