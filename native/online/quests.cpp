// The quest journal kept from the server's quest packets: the quest list
// and the details of the steps asked for, and the two quest requests.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// Id, objectives, previous ids, next ids, then a last part holding the dialog and the params
// around a ";".
constexpr size_t stepParts = 5;
const char* const invalidStep = "Étape de quête invalide.";

std::optional<int64_t> number(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v) return std::nullopt;
  return *v;
}

// Positive step ids separated by ";", or none for an empty text.
std::optional<std::vector<int64_t>> stepIDs(std::string_view text) {
  std::vector<int64_t> ids;
  if (text.empty()) return ids;
  for (std::string_view part : base::Split(text, ';')) {
    auto id = number(part);
    // One bad id rejects the whole text, so a caller never gets a shortened list.
    if (!id || *id < 1) return std::nullopt;
    ids.push_back(*id);
  }
  return ids;
}

// Reads "id,state" entries: "1,0;2,1" gives objective 1 open and objective 2 completed. An empty
// text is a valid empty list, but a trailing ";" is refused because its empty entry lacks the two
// fields.
std::optional<std::vector<QuestObjective>> objectives(std::string_view text) {
  std::vector<QuestObjective> out;
  if (text.empty()) return out;
  for (std::string_view entry : base::Split(text, ';')) {
    const auto f = base::Split(entry, ',');
    if (f.size() != 2) return std::nullopt;
    auto id = number(f[0]), state = number(f[1]);
    if (!id || !state || *id <= 0 || (*state != 0 && *state != 1)) return std::nullopt;
    out.push_back({*id, *state == 1});
  }
  return out;
}

std::optional<std::vector<Quest>> questList(std::string_view list) {
  std::vector<Quest> quests;
  for (std::string_view entry : base::Split(list, '|')) {
    Quest q;
    int64_t flag = 0;
    if (!parseNumbers(entry, ';', {&q.ID, &flag, &q.Order})) return std::nullopt;
    if (q.ID <= 0 || (flag != 0 && flag != 1)) return std::nullopt;
    // Ids must be unique because "QS" packets find their quest by id alone.
    if (std::any_of(quests.begin(), quests.end(), [&](const Quest& k) { return k.ID == q.ID; })) return std::nullopt;
    q.Completed = flag == 1;
    quests.push_back(std::move(q));
  }
  return quests;
}

}  // namespace

std::vector<Quest> cloneQuests(const std::vector<Quest>& quests) { return quests; }

std::optional<QuestStep> parseQuestStep(std::string_view text) {
  // Asking for one part more than needed lets a surplus "|" show up as a sixth part, so "1||||;|"
  // is refused.
  const auto p = splitAtMost(text, '|', stepParts + 1);
  if (p.size() != stepParts) return std::nullopt;
  QuestStep step;
  auto id = number(p[0]);
  auto goals = objectives(p[1]);
  auto previous = stepIDs(p[2]), next = stepIDs(p[3]);
  if (!id || *id <= 0 || !goals || !previous || !next) return std::nullopt;
  // The ";" is required even with nothing around it: "1||||;" is valid and "1||||" is not.
  // "7;a,,b" splits into dialog 7 and the params "a", "" and "b".
  const size_t semi = p[4].find(';');
  if (semi == std::string_view::npos) return std::nullopt;
  const std::string_view dialog = p[4].substr(0, semi), params = p[4].substr(semi + 1);
  if (!dialog.empty()) {
    auto d = number(dialog);
    if (!d || *d < 0) return std::nullopt;
    step.Dialog = *d;
  }
  step.ID = *id;
  step.Objectives = std::move(*goals);
  // The previous ids are stored in reverse, "1;2;3" as 3, 2, 1, while the next ids keep the
  // packet's order.
  step.Previous.assign(previous->rbegin(), previous->rend());
  step.Next = std::move(*next);
  if (!params.empty()) {
    for (std::string_view param : base::Split(params, ',')) step.Params.emplace_back(param);
  }
  return step;
}

void State::updateQuests(std::string_view packet) {
  // Tested before the prefix below, which "QL|" also matches. The revision rises even if the list
  // was already empty.
  if (packet == "QL" || packet == "QL|") {
    Quests.clear();
    ++QuestRevision;
    return;
  }
  if (packet.starts_with("QL|")) {
    auto quests = questList(packet.substr(3));
    // A list that fails to parse leaves the old quests, their steps and the revision as they were.
    if (!quests) return;
    Quests = std::move(*quests);
    ++QuestRevision;
    return;
  }
  if (!packet.starts_with("QS")) return;
  const std::string_view rest = packet.substr(2);
  const size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return;
  auto id = number(rest.substr(0, bar));
  if (!id) return;
  auto quest = std::find_if(Quests.begin(), Quests.end(), [&](const Quest& q) { return q.ID == *id; });
  if (quest == Quests.end()) return;
  auto step = parseQuestStep(rest.substr(bar + 1));
  if (!step) return;
  auto& steps = quest->Steps;
  // Erasing before the size test lets a known step be replaced in a full list. A new step at the
  // limit is dropped.
  std::erase_if(steps, [&](const QuestStep& s) { return s.ID == step->ID; });
  if (steps.size() < MaxQuestSteps) steps.push_back(std::move(*step));
}

base::Result<> Session::RequestQuests() { return sendChatRequest("QL"); }

// The list stands in for an optional value: none sends "QS12", {5} sends "QS12|+5" and {-3} sends
// "QS12|-3".
base::Result<> Session::RequestQuestStep(int64_t quest, std::initializer_list<int64_t> step) {
  if (quest <= 0 || step.size() > 1) return base::Fail(invalidStep);
  std::string packet = "QS" + std::to_string(quest);
  if (step.size() == 1) {
    const int64_t value = *step.begin();
    packet += "|" + std::string(value > 0 ? "+" : "") + std::to_string(value);
  }
  return sendChatRequest(packet);
}

}  // namespace online
