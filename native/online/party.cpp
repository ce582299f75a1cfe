// The party record kept from the server's party packets: member lists,
// member details, map positions, following, and the answers to the
// invitations. Lists are taken whole or not at all.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/contacts.h"
#include "native/online/fields.h"
#include "native/online/state.h"

namespace online {

namespace {

// The largest 24-bit colour.
constexpr int64_t maxColour = 0xFFFFFF;
constexpr size_t memberFields = 5, detailFields = 12, positionFields = 6;

// A strict decimal of a party packet; nothing when the text is none or out
// of range.
std::optional<int64_t> number(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v) return std::nullopt;
  return *v;
}

// Reads a whole member list, or nothing if one entry is bad, an id occurs twice, there are too
// many members, or self is missing.
std::optional<std::vector<PartyMember>> memberList(const Party& party, std::string_view list, int64_t self) {
  std::vector<PartyMember> members;
  for (std::string_view entry : base::Split(list, '|')) {
    if (members.size() >= MaxPartyMembers) return std::nullopt;
    // An entry is id;name;level;map;cell, so 8;Ann;30;12;321 is Ann at level 30 on map 12, cell
    // 321.
    const auto f = splitAtMost(entry, ';', memberFields);
    if (f.size() != memberFields || !validContactName(f[1])) return std::nullopt;
    auto id = number(f[0]), level = number(f[2]), map = number(f[3]), cell = number(f[4]);
    if (!id || !level || !map || !cell || *id <= 0 || *level <= 0 || *map <= 0 || *cell < 0) return std::nullopt;
    if (std::any_of(members.begin(), members.end(), [&](const PartyMember& m) { return m.ID == *id; })) {
      return std::nullopt;
    }
    PartyMember m;
    // The list has no health, look or initiative. A member already known by id and name keeps them
    // from the old record; the five listed fields are then overwritten.
    auto known = std::find_if(party.Members.begin(), party.Members.end(),
                              [&](const PartyMember& p) { return p.ID == *id && p.Name == f[1]; });
    if (known != party.Members.end()) m = *known;
    m.ID = *id;
    m.Name = std::string(f[1]);
    m.Level = *level;
    m.Map = *map;
    m.Cell = *cell;
    members.push_back(std::move(m));
  }
  const bool hasSelf = std::any_of(members.begin(), members.end(), [&](const PartyMember& m) { return m.ID == self; });
  // A party has at least two members, one of them the player.
  if (members.size() < 2 || !hasSelf) return std::nullopt;
  return members;
}

// One details entry applied to its member in members; false when it is bad.
bool applyDetails(std::vector<PartyMember>& members, std::string_view entry) {
  // Asking for one field more than needed makes a thirteenth show up in the count and fail it.
  const auto f = splitAtMost(entry, ';', detailFields + 1);
  if (f.size() != detailFields) return false;
  auto id = number(f[0]);
  if (!id) return false;
  auto member =
      std::find_if(members.begin(), members.end(), [&](const PartyMember& m) { return m.ID == *id && m.Name == f[1]; });
  if (member == members.end()) return false;
  const size_t comma = f[7].find(',');
  if (comma == std::string_view::npos) return false;
  auto gfx = number(f[2]), hp = number(f[7].substr(0, comma)), maxHP = number(f[7].substr(comma + 1));
  auto level = number(f[8]), initiative = number(f[9]), prospecting = number(f[10]);
  std::array<int64_t, 3> colours{};
  for (size_t k = 0; k < colours.size(); ++k) {
    auto c = number(f[3 + k]);
    // -1 is allowed beside the real colours 0 to 0xFFFFFF.
    if (!c || *c < -1 || *c > maxColour) return false;
    colours[k] = *c;
  }
  if (!gfx || !hp || !maxHP || !level || !initiative || !prospecting) return false;
  // Checked before the first assignment, so a bad entry leaves the member unchanged. Health of 0
  // is accepted, health above the maximum is not.
  if (*gfx <= 0 || *maxHP <= 0 || *hp < 0 || *hp > *maxHP || *level <= 0 || *initiative <= 0) return false;
  member->GFX = *gfx;
  member->Colors = colours;
  member->Accessories = accessories(f[6]);
  member->HP = *hp;
  member->MaxHP = *maxHP;
  member->Level = *level;
  member->Initiative = *initiative;
  member->Prospecting = *prospecting;
  return true;
}

}  // namespace

// Works on a copy: if the third of three entries is bad, the first two are dropped with it.
void Party::updateDetails(std::string_view body) {
  std::vector<PartyMember> next = Members;
  for (std::string_view entry : base::Split(body, '|')) {
    if (!applyDetails(next, entry)) return;
  }
  Members = std::move(next);
}

void State::updateParty(std::string_view packet) {
  struct Party& p = Party;
  if (packet == "PR") {
    p.Inviter.clear();
    p.Invitee.clear();
    return;
  }
  // Without a list this ends the party, and nobody is left to follow.
  if (packet == "PLK") {
    p.Members.clear();
    p.Following = 0;
    return;
  }
  if (packet.starts_with("PLK|")) {
    auto members = memberList(p, packet.substr(4), Self);
    if (!members) return;
    p.Members = std::move(*members);
    // A followed member who is not in the new list is no longer followed.
    const bool followed =
        std::any_of(p.Members.begin(), p.Members.end(), [&](const PartyMember& m) { return m.ID == p.Following; });
    if (!followed) p.Following = 0;
    return;
  }
  if (packet.starts_with("PM+") || packet.starts_with("PM~")) {
    p.updateDetails(packet.substr(3));
    return;
  }
  if (packet.starts_with("IH")) {
    for (std::string_view entry : base::Split(packet.substr(2), '|')) {
      const auto f = splitAtMost(entry, ';', positionFields);
      // Entries whose fourth field is not 2 are skipped one by one; here a bad entry does not stop
      // the rest.
      if (f.size() < 5 || f[3] != "2") continue;
      auto map = number(f[2]), actor = number(f[4]);
      if (!map || !actor || *map <= 0 || *actor == Self) continue;
      for (PartyMember& m : p.Members) {
        if (m.ID != *actor || m.Map == *map) continue;
        m.Map = *map;
        // The packet names just the map, so the old cell means nothing on the new one. A member
        // still on the same map was skipped above and keeps the cell.
        m.Cell = 0;
      }
    }
    return;
  }
  // Tested before the general PF case, where a bare PFK has no number and would leave Following
  // set.
  if (packet == "PF0" || packet == "PFK0" || packet == "PFK") {
    p.Following = 0;
    return;
  }
  if (packet.starts_with("PF")) {
    std::string_view rest = packet.substr(2);
    const bool confirmed = rest.starts_with('K');
    if (confirmed) rest.remove_prefix(1);
    auto id = number(rest);
    if (!id) return;
    // Following oneself counts only when confirmed and when self is first in the list. With Self
    // 7, PF7 is ignored, and PFK7 is taken if member 7 leads.
    if (*id == Self && (!confirmed || p.Members.empty() || p.Members.front().ID != Self)) return;
    const bool member =
        std::any_of(p.Members.begin(), p.Members.end(), [&](const PartyMember& m) { return m.ID == *id; });
    if (member) p.Following = *id;
  }
}

}  // namespace online
