/*
 * Feeds raw quest packets to a bare State and checks the quests, steps and revision they leave
 * behind. Further cases call parseQuestStep directly, to tell valid texts from refused ones
 * without a quest list around them. The last test uses a session fixture instead and compares the
 * packets written with the expected ones. Within a test the packets build on each other, so their
 * order matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;

TEST(QuestList, ListsAreTakenWholeOrNotAtAll) {
  State s;
  s.updateQuests("QL|5;0;2|6;1;1");
  ASSERT_EQ(s.Quests.size(), 2u);
  EXPECT_EQ(s.Quests[0].ID, 5);
  EXPECT_FALSE(s.Quests[0].Completed);
  EXPECT_EQ(s.Quests[0].Order, 2);
  EXPECT_TRUE(s.Quests[1].Completed);
  EXPECT_EQ(s.QuestRevision, 1u);
  // In turn: a flag other than 0 or 1, a repeated id, a zero id, too few fields, too many, a field
  // that is no number, and an empty entry at the end or the start. Each must leave the two quests
  // and revision 1 untouched.
  for (std::string bad :
       {"QL|5;2;1", "QL|5;0;1|5;1;1", "QL|0;0;1", "QL|5;0", "QL|5;0;1;1", "QL|5;0;x", "QL|5;0;1|", "QL||5;0;1"}) {
    s.updateQuests(bad);
    EXPECT_EQ(s.Quests.size(), 2u) << bad;
    EXPECT_EQ(s.QuestRevision, 1u) << bad;
  }
  s.updateQuests("QL|");
  EXPECT_TRUE(s.Quests.empty());
  EXPECT_EQ(s.QuestRevision, 2u);
  s.updateQuests("QL");
  EXPECT_EQ(s.QuestRevision, 3u);
}

TEST(QuestList, StepsArriveForListedQuestsAndANewListDropsThem) {
  State s;
  s.updateQuests("QL|5;0;1|6;0;2");
  // Fills all five parts, so that each field of the step can be checked against its own piece of
  // the packet.
  s.updateQuests("QS5|10|1,0;2,1|1;2;3|4;5|7;a,,b");
  ASSERT_EQ(s.Quests[0].Steps.size(), 1u);
  const QuestStep& step = s.Quests[0].Steps[0];
  EXPECT_EQ(step.ID, 10);
  ASSERT_EQ(step.Objectives.size(), 2u);
  EXPECT_EQ(step.Objectives[1].ID, 2);
  EXPECT_TRUE(step.Objectives[1].Completed);
  EXPECT_THAT(step.Previous, ElementsAre(3, 2, 1));
  EXPECT_THAT(step.Next, ElementsAre(4, 5));
  EXPECT_EQ(step.Dialog, 7);
  EXPECT_THAT(step.Params, ElementsAre("a", "", "b"));
  EXPECT_EQ(s.QuestRevision, 1u) << "a step raises no revision";

  // Step 10 is already held, so after step 11 is added the second packet replaces it: the order
  // goes from 10, 11 to 11, 10.
  s.updateQuests("QS5|11||||;");
  s.updateQuests("QS5|10||||;");
  ASSERT_EQ(s.Quests[0].Steps.size(), 2u);
  EXPECT_EQ(s.Quests[0].Steps[0].ID, 11);
  EXPECT_EQ(s.Quests[0].Steps[1].ID, 10) << "the new step of the same id moves to the end";
  EXPECT_TRUE(s.Quests[0].Steps[1].Objectives.empty()) << "and replaces the earlier one";

  // An unlisted quest, no "|", a quest id that is no number, and a last part without its ";".
  for (std::string ignored : {"QS9|12||||;", "QS5", "QSx|12||||;", "QS5|12||||"}) {
    s.updateQuests(ignored);
    EXPECT_EQ(s.Quests[0].Steps.size(), 2u) << ignored;
  }
  // Quest 5 is listed again, yet its steps go, since a new list is built without any.
  s.updateQuests("QL|5;0;1");
  EXPECT_TRUE(s.Quests[0].Steps.empty());
}

TEST(QuestList, StepsOfAQuestStopAtTheirLimit) {
  State s;
  s.updateQuests("QL|5;0;1");
  // The last ten steps find the list full and are dropped, so step 1 is still held when it is sent
  // again below.
  for (size_t k = 1; k <= MaxQuestSteps + 10; ++k) s.updateQuests("QS5|" + std::to_string(k) + "||||;");
  EXPECT_EQ(s.Quests[0].Steps.size(), MaxQuestSteps);
  s.updateQuests("QS5|1||||;");
  EXPECT_EQ(s.Quests[0].Steps.back().ID, 1) << "a known step is still replaced";
}

TEST(ParseQuestStep, Parts) {
  struct {
    std::string text;
    bool valid;
    int64_t dialog;
    size_t params;
  } cases[] = {
      {"1||||;", true, 0, 0},     {"1||||0;x", true, 0, 1},   {"1||||;,", true, 0, 2},  {"1||||", false, 0, 0},
      {"1||||-1;", false, 0, 0},  {"0||||;", false, 0, 0},    {"1|||;", false, 0, 0},   {"1||||;|", false, 0, 0},
      {"1|0,0|||;", false, 0, 0}, {"1|1,2|||;", false, 0, 0}, {"1|1|||;", false, 0, 0}, {"1|1,0;|||;", false, 0, 0},
      {"1||0|||;", false, 0, 0},  {"1|||2;x|;", false, 0, 0}, {"1||||x;", false, 0, 0},
  };
  // The dialog and param counts are compared for valid rows only; a refused row has no step to
  // read.
  for (const auto& k : cases) {
    auto step = parseQuestStep(k.text);
    ASSERT_EQ(step.has_value(), k.valid) << k.text;
    if (!step) continue;
    EXPECT_EQ(step->Dialog, k.dialog) << k.text;
    EXPECT_EQ(step->Params.size(), k.params) << k.text;
  }
}

class QuestRequests : public testing::Test, public sessionFixture {};

TEST_F(QuestRequests, ListAndSteps) {
  ASSERT_TRUE(session->RequestQuests());
  ASSERT_TRUE(session->RequestQuestStep(12));
  ASSERT_TRUE(session->RequestQuestStep(12, {5}));
  ASSERT_TRUE(session->RequestQuestStep(12, {-3}));
  ASSERT_TRUE(session->RequestQuestStep(12, {0}));
  // Two step values, a zero quest and a negative quest are refused before anything is written.
  for (auto r : {session->RequestQuestStep(12, {1, 2}), session->RequestQuestStep(0), session->RequestQuestStep(-4)}) {
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), "Étape de quête invalide.");
  }
  // With a loading state in place the request fails, so the packets compared below hold just one
  // "QL".
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(session->RequestQuests().error().Message(), "changing maps");
  EXPECT_EQ(written(), wire({"QL", "QS12", "QS12|+5", "QS12|-3", "QS12|0"}));
}

}  // namespace
}  // namespace online
