// Job options, the public crafter listing with its notices, the skills the
// map's actors list, and the crafter directory of a board with its
// crafters per job.
#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/contacts.h"
#include "native/online/fields.h"
#include "native/online/jobs.h"
#include "native/online/session.h"

namespace online {

namespace {

// Gives crafterIndex the key by which it finds, replaces and erases entries of Crafters.
int64_t crafterID(const Crafter& c) { return c.ID; }

constexpr int64_t maxFlags = 7;
constexpr int64_t maxColor = 16777215;
constexpr int64_t maxMap = 2147483647;

// Options as the server sends them: flags 0 to 7 and a least slot count 0
// to 8, of which 0, 1 and 2 all mean 2.
std::optional<JobOptions> readOptions(int64_t flags, int64_t slots) {
  if (flags < 0 || flags > maxFlags || slots < 0 || slots > 8) return std::nullopt;
  // Raising to 2 comes after the range test, so 0 and 1 turn into 2 while 9 is refused, not
  // lowered to 8.
  return JobOptions{.Flags = flags, .MinSlots = std::max<int64_t>(slots, 2)};
}

// Stores the number in out when it lies in lo to hi, both included. On failure out keeps its old
// value.
bool within(std::string_view s, int64_t lo, int64_t hi, int64_t& out) {
  auto v = base::ParseInt(s);
  if (!v || *v < lo || *v > hi) return false;
  out = *v;
  return true;
}

// A crafter of an "EJ+" entry: job, id, name, level, map, in-workshop flag,
// class, sex, colours, accessories, options.
std::optional<Crafter> readCrafter(const std::vector<std::string_view>& f, int64_t job, int64_t id) {
  // The count is tested first because the reads below go up to f[10].
  if (f.size() != 11 || !validContactName(f[2]) || (f[5] != "0" && f[5] != "1")) return std::nullopt;
  Crafter c;
  c.ID = id;
  c.Job = job;
  c.Name = std::string(f[2]);
  c.InWorkshop = f[5] == "1";
  if (!within(f[3], 1, 100, c.Level) || !within(f[4], 0, maxMap, c.Map) || !within(f[6], 1, 12, c.Breed) ||
      !within(f[7], 0, 1, c.Sex)) {
    return std::nullopt;
  }
  const auto colors = base::Split(f[8], ',');
  if (colors.size() != 3) return std::nullopt;
  for (size_t k = 0; k < 3; ++k) {
    if (!within(colors[k], -1, maxColor, c.Colors[k])) return std::nullopt;
  }
  c.Accessories = accessories(f[9]);
  int64_t flags, slots;
  if (!parseNumbers(f[10], ',', {&flags, &slots})) return std::nullopt;
  auto options = readOptions(flags, slots);
  if (!options) return std::nullopt;
  c.Options = *options;
  return c;
}

}  // namespace

std::vector<int64_t> directoryIDs(std::string_view text) {
  std::vector<int64_t> out;
  for (std::string_view part : base::Split(text, ';')) {
    auto id = base::ParseInt(part);
    // One bad part discards the ids read before it: "11;0" gives nothing instead of 11, so callers
    // can take an empty result as a malformed list.
    if (!id || *id < 1) return {};
    out.push_back(*id);
  }
  return out;
}

// Entries of a job other than Job, which RequestCrafters sets, are dropped, so an answer for an
// earlier job does not mix into the current list.
void CrafterList::update(std::string_view packet) {
  if (!packet.starts_with("EJ+") && !packet.starts_with("EJ-")) return;
  // The limit is one above the eleven fields of a full entry, so a surplus field makes the count
  // wrong in readCrafter.
  const auto f = splitAtMost(packet.substr(3), ';', 12);
  int64_t job, id;
  if (f.size() < 2 || !within(f[0], 1, INT64_MAX, job) || !within(f[1], 1, INT64_MAX, id) || job != Job) return;
  if (packet[2] == '-') {
    crafterIndex.erase(Crafters, id, crafterID);
    return;
  }
  auto c = readCrafter(f, job, id);
  // A malformed entry leaves a crafter already listed under this id as it was.
  if (!c) return;
  crafterIndex.put(Crafters, std::move(*c), crafterID);
}

void State::updateJobDirectory(std::string_view packet, base::Time now) {
  online::CrafterList& list = npc().CrafterList;
  if (packet.starts_with("JO")) {
    int64_t at, flags, slots;
    // The packet names a place in Jobs, so it is tested against the size before it serves as an
    // index.
    if (!parseNumbers(packet.substr(2), '|', {&at, &flags, &slots}) || at < 0 || at >= int64_t(Jobs.size())) return;
    auto options = readOptions(flags, slots);
    if (!options) return;
    Jobs[at].Options = *options;
    ++Jobs[at].OptionsRevision;
  } else if (packet == "EW+" || packet == "EW-") {
    CraftPublic = packet[2] == '+';
  } else if (packet.starts_with("EW+") || packet.starts_with("EW-")) {
    const std::string_view rest = packet.substr(3);
    const size_t bar = rest.find('|');
    // Without a bar substr takes the whole rest, so "EW-7" still yields actor 7.
    auto id = base::ParseInt(rest.substr(0, bar));
    if (!id || *id < 1) return;
    auto actor = Actors.find(*id);
    if (actor == Actors.end()) return;
    std::vector<int64_t> skills;
    const std::string_view listed = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    // A "-" packet, or a "+" packet without a list, clears the skills. A malformed list returns
    // before the assignment, so the old skills stay.
    if (packet[2] == '+' && !listed.empty()) {
      skills = directoryIDs(listed);
      if (skills.empty()) return;
    }
    actor->second.CraftSkills = std::move(skills);
  } else if (packet.starts_with("ECK14|")) {
    if (npc().Active()) return;
    // The ids are read before the reset, so a malformed packet leaves the npc state untouched.
    auto jobs = directoryIDs(packet.substr(6));
    if (jobs.empty()) return;
    npc().reset();
    list.Open = true;
    list.Jobs = std::move(jobs);
  } else if (packet.starts_with("EJ+") || packet.starts_with("EJ-")) {
    if (list.Open) list.update(packet);
  } else if (packet.starts_with("Ej+") || packet.starts_with("Ej-")) {
    auto job = base::ParseInt(packet.substr(3));
    if (!job) return;
    const std::string name = JobName(*job);
    if (name.empty()) return;
    appendMessage(information(packet[2] == '+'
                                  ? "Vous êtes désormais référencé dans la liste des artisans en tant que " + name + "."
                                  : "Vous n’êtes plus référencé en tant que " + name + " dans la liste des artisans."),
                  now);
  }
}

// Sends the wish without changing Jobs; the options change when updateJobDirectory reads the
// server's "JO" packet. The test of at comes first because MaxSlots is asked of Jobs[at].
base::Result<> Session::SetJobOptions(int64_t job, int64_t flags, int64_t slots) {
  std::lock_guard lock(mu);
  const int64_t at = state.jobIndex(job);
  if (at < 0 || flags < 0 || flags > maxFlags || slots < 2 || slots > state.Jobs[at].MaxSlots()) {
    return base::Fail("Options de métier invalides.");
  }
  TRY(ended());
  if (loading) return base::Fail("Changement de carte en cours.");
  // The server knows the job by its place in the list, not by its id.
  return send(base::Sprintf("JO%d|%d|%d", at, flags, slots));
}

base::Result<> Session::SetCraftPublic(bool listed) { return sendChatRequest(listed ? "EW+" : "EW-"); }

base::Result<> Session::RequestCrafters(int64_t job) {
  std::lock_guard lock(mu);
  CrafterList& list = state.npc().CrafterList;
  if (!list.Open || std::find(list.Jobs.begin(), list.Jobs.end(), job) == list.Jobs.end()) {
    return base::Fail("Métier indisponible dans cet atelier.");
  }
  // The request goes first: if it is refused, TRY returns and the former job and its crafters
  // stay. Once it is accepted, Job changes and the old crafters go, ready for update() to fill the
  // list.
  TRY(equipmentRequest("EJF" + std::to_string(job)));
  list.Job = job;
  list.Crafters.clear();
  return {};
}

}  // namespace online
