// libFuzzer target over the feature links of the packet chain: the
// feedback channel, party invitations, the party, quest and lobby updaters
// and the fight packets with their actions, buffs, zones, previews and
// challenges, fed with the input's packets (split at NUL and line feed)
// on a session whose state holds a party and a fight with a few fighters.
// The writes the links make go to the other end of a socket pair. Every
// list the links fill must stay within its limit or within what the input
// could carry.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "platform/net/conn.h"
#include "testkit/fuzz_coverage.h"

namespace {

constexpr int64_t self = 7;

void require(bool ok) {
  if (!ok) std::abort();
}

// The chain's links of these features, in the chain's order.
void feed(online::sessionProbe& s, std::string_view packet) {
  if (s.feedback.packet(packet)) return;
  online::State& t = s.target();
  if (packet.starts_with("PIK")) {
    (void)s.partyInvitation(t, packet.substr(3));
    return;
  }
  t.updateParty(packet);
  t.updateQuests(packet);
  t.updateJobs(packet);
  t.updateCoop(packet, s.now());
  t.updateCraft(packet);
  t.updateJobDirectory(packet, s.now());
  t.lobby().updateLobby(packet);
  (void)s.combatPacket(t, packet);
}

// inputSize bounds what the packets of the input can add to the few
// entries the set-up puts in place.
void check(online::sessionProbe& s, size_t inputSize) {
  const size_t most = 16 + inputSize;
  for (const online::State* t : {&s.state, s.loading.get()}) {
    if (!t) continue;
    require(t->Jobs.size() <= most);
    require(t->npc().Craft.Ingredients.size() <= 8);
    require(t->npc().CrafterList.Crafters.size() <= most);
    require(t->Party.Members.size() <= online::MaxPartyMembers);
    for (const auto& q : t->Quests) require(q.Steps.size() <= online::MaxQuestSteps);
    require(t->Quests.size() <= most);
    require(t->Messages.size() <= online::MaxMessages);
    const online::Combat& c = t->combat();
    require(c.Fighters.size() <= most);
    require(c.Rewards.size() <= most);
    require(c.Events.size() <= online::MaxCombatEvents);
    require(c.Zones.size() <= most);
    require(c.Challenges.size() <= most);
    require(c.Preview.Hits.size() <= most);
    for (const auto& [id, f] : c.Fighters) {
      require(f.Buffs.size() <= most);
      require(f.States.size() <= most);
    }
    require(t->Actors.size() <= most);
    require(t->lobby().Fights.size() <= most);
    for (const auto& fight : t->lobby().Fights) {
      for (const auto& team : fight.Teams) require(team.Members.size() <= most);
    }
  }
  require(s.feedback.notes.size() <= online::MaxNewsNotes);
  require(s.feedback.building.size() <= online::MaxBuildingReports);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
  auto conn = std::make_unique<online::socket>(net::Conn::Adopt(fds[0]));
  online::Session session(std::move(conn), self);
  {
    online::sessionProbe s(session);
    std::lock_guard lock(s.mu);
    s.fightGroupAutoLock = true;
    s.state.Name = "Bob";
    s.state.Map = 7411;
    s.state.SessionIgnores.push_back("Mal");
    for (std::string_view p : {
             "PLK|7;Bob;12;7411;100|8;Ann;20;7411;120|9;Eve;5;7412;0",
             "QL|5;0;1|6;1;2",
             "JS|11;18~4~0~0~90",
             "OAKO7~12c~5~~",
             "Gc+1;0|8;100;0|-5;200;1",
             "GJK2|0|1|0|30000|4",
             "GM|+100;1;0;7;Bob;3;30^100;1;12;0;-1;-1;-1;;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;50;6;3;1;2;3;4;5;6;7;0"
             "|+200;3;0;-1;31;-2;40^100;2;0;0;0;0;0;0;0;0;0;40;5;3;0;0;0;0;0;0;0;1"
             "|+210;3;0;-2;32;-2;40^100;2;0;0;0;0;0;0;0;0;0;40;5;3;0;0;0;0;0;0;0;1",
         }) {
      feed(s, p);
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (size_t k = 0; k <= input.size(); ++k) {
      if (k < input.size() && input[k] != '\0' && input[k] != '\n') continue;
      feed(s, input.substr(start, k - start));
      check(s, size);
      start = k + 1;
    }
  }
  (void)session.Close();
  close(fds[1]);
  return 0;
}
