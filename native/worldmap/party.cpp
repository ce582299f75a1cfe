// The party members on the world map: one flag per map holding members,
// the Ctrl-click that follows them in turn, and the position requests of
// the whole module, at most one every five seconds.
#include <chrono>

#include "internal/base/format.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

// The result lives in flagScratch, so the reference holds only until the next call refills it. The
// flags point at members inside state, which must stay unchanged while they are used.
const std::vector<partyFlag>& Screen::partyFlags(const online::State& state) const {
  std::vector<worldmap::partyFlag>& out = flagScratch;
  out.clear();
  for (const online::PartyMember& m : state.Party.Members) {
    if (m.ID == state.Self) continue;
    location at;
    // On a dungeon floor the room's cell counts and members on other floors are left out;
    // elsewhere the map's place decides, and members in other worlds are left out.
    if (dungeonIndex.dungeon) {
      const dungeonRoom& room = roomOf(m.Map);
      if (!sameFloor(room, dungeonIndex.dungeon->current)) continue;
      at = {world, room.x, room.y};
    } else {
      if (!places) continue;
      auto it = places->find(m.Map);
      if (it == places->end() || it->second.world != world) continue;
      at = it->second;
    }
    // Members on the same cell share a flag. Flags and the names within them keep the order of the
    // party list.
    auto f = std::ranges::find_if(out, [&](const worldmap::partyFlag& p) { return location(p) == at; });
    if (f == out.end()) {
      out.push_back({at, {}, 0});
      f = out.end() - 1;
    }
    // The member array has a fixed size; anyone beyond it is not recorded.
    if (f->count < f->member.size()) f->member[f->count++] = &m;
  }
  return out;
}

// Returns nothing when no flag is chosen, and 0 to end the round. With A and B on a flag,
// following nobody gives A, A gives B, and B gives 0.
std::optional<int64_t> Screen::followChoice(const location& p, double px, double py, double ox, double oy, double cellW,
                                            double cellH, const online::State& state) const {
  if (state.combat().Active || !crop(px, py)) return std::nullopt;
  const std::vector<worldmap::partyFlag>& flags = partyFlags(state);
  const worldmap::partyFlag* chosen = nullptr;
  // Walking backwards finds the flag drawn last, and so on top, first. The flag on cell p is only
  // a fallback: the search goes on, and a box under the pointer overrides it.
  for (auto f = flags.rbegin(); f != flags.rend(); ++f) {
    if (flagBox(f->x, f->y, ox, oy, cellW, cellH).Contains({px, py})) {
      chosen = &*f;
      break;
    }
    if (location(*f) == p) chosen = &*f;
  }
  if (!chosen) return std::nullopt;
  const auto members = chosen->members();
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i]->ID != state.Party.Following) continue;
    return i + 1 < members.size() ? members[i + 1]->ID : 0;
  }
  // front() needs a member, which holds because partyFlags creates a flag only to put one in it.
  return members.front()->ID;
}

void Screen::follow(int64_t member, Requests& r) {
  if (!r.online) return;
  if (auto res = r.party.FollowParty(member); !res) Message = res.error().Message();
}

// A true answer also starts the next five seconds, so asking uses up the turn. Nothing is due in
// combat, with fewer than two members, or while the map is closed and nobody is followed.
bool Screen::partyStale(base::Time now, const online::State& state) {
  if (state.Party.Members.size() < 2 || state.combat().Active || (!Open && state.Party.Following == 0)) return false;
  if (!partyAsked.IsZero() && now.Sub(partyAsked) < std::chrono::milliseconds(5000)) return false;
  partyAsked = now;
  return true;
}

// partyStale is asked before the online test, so a turn that comes up while offline is spent as
// well.
void Screen::refreshParty(base::Time now, const online::State& state, Requests& r) {
  // A failed request is asked again when the next five seconds are up.
  if (partyStale(now, state) && r.online) (void)r.party.RefreshParty();
}

void Screen::drawAllies(view::Batch& b, double px, double py, double ox, double oy, double cellW, double cellH,
                        const online::State& state, std::string& tip) const {
  tip.clear();
  for (const worldmap::partyFlag& f : partyFlags(state)) {
    const view::Box box = flagBox(f.x, f.y, ox, oy, cellW, cellH);
    // The plain flag stands in when the party flag has no picture.
    cropTint(b, partyFlag ? partyFlag : flag, 255, 255, 255, 255, box.X, box.Y, box.W, box.H);
    if (!crop(px, py) || !box.Contains({px, py})) continue;
    // Clearing for each flag hit leaves the names of the last one drawn, the same flag that
    // followChoice picks.
    tip.clear();
    for (const online::PartyMember* m : f.members()) {
      if (!tip.empty()) tip += '\n';
      // "x,y (name)"
      appendNumber(tip, f.x);
      tip += ',';
      appendNumber(tip, f.y);
      tip += " (";
      tip += m->Name;
      tip += ')';
    }
  }
}

}  // namespace worldmap
