/*
 * Draws the journal frame by frame and checks the texts in the batch, the recorded requests and
 * the journal's own state; questObjective and fillPlaceholders are also called directly. Clicks,
 * keys and pointer positions are set first and take effect in the next frame. A null Session sends
 * nothing and never waits, so the quests put in the state show at once. Tests that start with a
 * selected quest also set last and character, as drawQuests would otherwise reset the journal. The
 * last test replaces the recorder with a live session.
 */
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/jobs.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Leaves Steps empty, which is what makes the journal ask for the step when the quest is clicked.
online::Quest quest(int64_t id, int64_t order, bool completed = false) {
  online::Quest q;
  q.ID = id;
  q.Order = order;
  q.Completed = completed;
  return q;
}

online::QuestStep step(int64_t id, std::vector<online::QuestObjective> objectives = {}) {
  online::QuestStep s;
  s.ID = id;
  s.Objectives = std::move(objectives);
  return s;
}

// The journal on a 742 x 557 client: stage units are client pixels.
struct questDesk : desk {
  questDesk() {
    p.Kind = "quests";
    p.Session = &r.sets;
    // Quests other than 1 and 2 have no name here, so the list shows them as "Quête 3" and the
    // like.
    p.texts = std::make_shared<textTable>(textTable{{"quest1", "La forêt"},
                                                    {"quest2", "Le lac"},
                                                    {"PENDING_QUEST", "%1 quête{~ps} en cours"},
                                                    {"STEP_DIALOG", "Dialogue"},
                                                    {"question9", "Va voir #1 avec #2, puis #10."},
                                                    {"step40", "Trouver le lac"}});
  }
  // Compares the whole recorded call, argument included, so "RequestQuestStep 2" does not count
  // towards "RequestQuests".
  size_t asked(std::string_view call) const {
    return size_t(std::count(r.calls.begin(), r.calls.end(), std::string(call)));
  }
  // Row k of the quest list.
  void clickRow(int64_t k) { click(500, 102 + 20 * double(k) + 5); }
  bool drew(std::string_view text) const { return testkit::Drew(s.batch, text); }
};

TEST(QuestJournal, TheListIsAskedOncePerOpening) {
  questDesk d;
  d.s.state.LoadingMap = true;
  d.frame();
  EXPECT_EQ(d.asked("RequestQuests"), 0u) << "not while the map loads";
  d.s.state.LoadingMap = false;
  d.frame();
  // The second frame shows that an unanswered request is not sent again.
  d.frame();
  EXPECT_EQ(d.asked("RequestQuests"), 1u) << "on the first frame after, once";
  EXPECT_TRUE(d.drew("\u2026")) << "waiting for the answer";
  d.press(ui::key::Escape);
  d.frame();
  ASSERT_TRUE(d.p.Kind.empty());
  d.p.Kind = "quests";
  d.frame();
  EXPECT_EQ(d.asked("RequestQuests"), 2u) << "reopened, asked again";

  // Without a session refresh returns at once, so waiting is never set and the ellipsis never
  // replaces the list.
  questDesk offline;
  offline.p.Session = nullptr;
  offline.s.state.Quests = {quest(1, 0)};
  offline.frame();
  EXPECT_TRUE(offline.r.calls.empty());
  EXPECT_TRUE(offline.drew("La forêt")) << "the snapshot's quests without waiting";

  questDesk refused;
  // The refusal reaches the frame's Status through the panel's message. The second frame stays
  // quiet because the journal already counts the list as requested.
  refused.r.refuse["RequestQuests"] = "changing maps";
  EXPECT_EQ(refused.frame().Status, "changing maps");
  refused.frame();
  EXPECT_EQ(refused.asked("RequestQuests"), 1u) << "a refused request waits for the next opening";
}

TEST(QuestJournal, CountsRowsAndTheFinishedBox) {
  questDesk d;
  d.p.Session = nullptr;
  // Quest 4 has order 0 and comes first; 2 and 1 share order 5 and keep their places. Quest 3 is
  // finished, so it is left out of both the rows and the count of 3.
  d.s.state.Quests = {quest(2, 5), quest(3, 1, true), quest(1, 5), quest(4, 0)};
  d.frame();
  EXPECT_TRUE(d.drew("3 quêtes en cours"));
  std::vector<std::string> rows;
  for (const std::string& t : testkit::DrawnTexts(d.s.batch)) {
    if (t.starts_with("Quête ") || t == "La forêt" || t == "Le lac") rows.push_back(t);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Quête 4", "Le lac", "La forêt"})) << "by order, ties as the server sent";
  // Hits the line of the finished box, which spans x 418 to 702 and y 384 to 404.
  d.click(430, 390);
  d.frame();
  EXPECT_TRUE(d.p.journal.finished);
  EXPECT_TRUE(d.drew("Quête 3"));
  d.s.state.Quests = {quest(1, 0), quest(3, 1, true)};
  d.frame();
  EXPECT_TRUE(d.drew("1 quête en cours"));
  // With the box still ticked, row 1 is the finished quest 3.
  d.clickRow(1);
  d.frame();
  EXPECT_EQ(d.p.journal.selected, 0) << "a finished quest cannot stay selected";
}

TEST(QuestJournal, SelectingAsksForTheStepAndNewListsAskAgain) {
  questDesk d;
  // The first frame sends the request and notes the revision, so that revision 1 counts as the
  // answer to it.
  d.frame();
  d.s.state.Quests = {quest(1, 0), quest(2, 1)};
  d.s.state.QuestRevision = 1;
  d.frame();
  d.clickRow(1);
  d.frame();
  EXPECT_EQ(d.p.journal.selected, 2);
  EXPECT_EQ(d.asked("RequestQuestStep 2"), 1u);
  // The step arrives without a new revision, so it is drawn but not asked for again.
  d.s.state.Quests[1].Steps = {step(40)};
  d.frame();
  EXPECT_TRUE(d.drew("La forêt"));
  // The table has no "STEP" text, so the header begins with the separator.
  EXPECT_TRUE(d.drew(" : Trouver le lac")) << "the current step's header";
  d.s.state.QuestRevision = 2;
  d.frame();
  EXPECT_EQ(d.asked("RequestQuestStep 2"), 2u) << "a new list asks for the step again";
  // Quest 2 was selected and is no longer listed, so refresh finds nothing to ask for and clears
  // the selection.
  d.s.state.Quests = {quest(1, 0)};
  d.s.state.QuestRevision = 3;
  d.frame();
  EXPECT_EQ(d.p.journal.selected, 0) << "a vanished quest is deselected";
}

TEST(QuestJournal, ManyPreviousStepsOpenTheListAtItsEnd) {
  questDesk d;
  d.p.Session = nullptr;
  online::QuestStep current = step(40);
  for (int64_t i = 1; i <= 25; ++i) current.Previous.push_back(i);
  online::Quest q = quest(1, 0);
  q.Steps = {current};
  d.s.state.Quests = {q};
  d.p.journal.selected = 1;
  // Makes drawQuests take the journal as already open for this character, so the state set here is
  // not reset.
  d.p.last = "quests";
  d.p.journal.character = 1;
  d.frame();
  // 25 previous steps less 10. The current step has index 25 and therefore lies on row 10, counted
  // from 0.
  EXPECT_EQ(d.p.journal.stepOffset, 15);
  // Opens the tab with all steps, which starts at x 153.
  d.click(160, 105);
  d.frame();
  EXPECT_TRUE(d.p.journal.hierarchy);
  EXPECT_EQ(d.p.journal.stepOffset, 15) << "the current step is the eleventh row";
  // Five units into row 10: 15 + 10 is entry 25, the current step 40.
  d.click(100, 142 + 20 * 10 + 5);
  d.frame();
  EXPECT_EQ(d.p.journal.selectedStep, 40);
}

// Runs questObjective on a small table. Objective 2 has both a visit and a bring text and shows
// the latter; without the catalogue neither applies and the plain number remains. NPC 99 is not in
// the catalogue and falls back to "PNJ". Objective 5 has two of the three numbers bring needs. In
// objective 6 the inserted "#2 et #1" is not filled again.
TEST(QuestObjectives, LaterRulesWin) {
  Panel p;
  catalog::Catalog cat;
  cat.NPCs[7] = "Ferrand";
  cat.Items[8] = "Plume";
  p.texts = std::make_shared<textTable>(textTable{
      {"questDiscovery", "Découvrir #1"},
      {"questReturn", "Retourner voir #1"},
      {"questVisit", "Voir #1"},
      {"questBring", "Apporter à #1 : #3 #2"},
      {"discovery1", "la grotte"},
      {"pos1", " -3,+12 et plus"},
      {"visit2", "7"},
      {"bring2", "7,8,4"},
      {"returnNPC3", "7 "},
      {"pos3", "4 ,5"},
      {"visit4", "99"},
      {"bring5", "7,8"},
      {"discovery6", "#2 et #1"},
  });
  struct tc {
    int64_t id;
    bool catalogue;
    std::string text;
    bool positioned;
    int64_t x, y;
  };
  const std::vector<tc> cases = {
      {1, true, "Découvrir la grotte", true, -3, 12},
      {2, true, "Apporter à Ferrand : 4 Plume", false, 0, 0},
      {2, false, "Objectif 2", false, 0, 0},
      {3, true, "Objectif 3", false, 0, 0},  // "7 " is not one strict integer; " ," breaks the position
      {4, true, "Voir PNJ", false, 0, 0},
      {5, true, "Objectif 5", false, 0, 0},
      {6, true, "Découvrir #2 et #1", false, 0, 0},
  };
  for (const tc& t : cases) {
    p.art.catalog = t.catalogue ? &cat : nullptr;
    const objectiveText o = questObjective(p, t.id);
    EXPECT_EQ(o.text, t.text) << t.id;
    EXPECT_EQ(o.positioned, t.positioned) << t.id;
    EXPECT_EQ(o.x, t.x) << t.id;
    EXPECT_EQ(o.y, t.y) << t.id;
  }
}

TEST(QuestObjectives, ACompassRowFlagsTheMap) {
  questDesk d;
  d.p.Session = nullptr;
  // The table is copied and the pointer swapped, since the panel holds its texts as shared and
  // constant.
  auto texts = *d.p.texts;
  texts["pos31"] = "5,-6";
  d.p.texts = std::make_shared<textTable>(texts);
  std::vector<std::array<int64_t, 3>> marked;
  d.p.MarkQuest = [&](int64_t map, int64_t x, int64_t y) { marked.push_back({map, x, y}); };
  online::Quest q = quest(1, 0);
  // Objective 30 is finished and lies on row 0, 31 is open on row 1, 30 units further down.
  q.Steps = {step(40, {{30, true}, {31, false}})};
  d.s.state.Quests = {q};
  d.s.state.Map = 77;
  d.p.journal.character = 1;
  d.p.journal.selected = 1;
  d.p.last = "quests";
  d.point(100, 232 + 30 + 5);
  d.frame();
  EXPECT_EQ(d.p.hint, "Objectif 31 [5,-6]");
  d.click(100, 232 + 5);
  d.frame();
  EXPECT_TRUE(marked.empty()) << "a completed objective marks nothing";
  d.click(100, 232 + 30 + 5);
  d.frame();
  // The 77 is the state's current map; 5 and -6 come from "pos31".
  EXPECT_EQ(marked, (std::vector<std::array<int64_t, 3>>{{77, 5, -6}}));
}

// The objective texts are kept and the list and step texts refilled in
// place: each change of what they are made of shows in the next frame.
TEST(QuestJournal, KeptTextsFollowWhatTheyAreMadeOf) {
  struct tc {
    std::string name;
    std::function<void(questDesk&)> change;
    std::string before, after;
  };
  // Puts in a new table rather than editing the old one: the kept objective texts are dropped when
  // the table's pointer changes.
  auto retitled = [](questDesk& d, std::string key, std::string text) {
    auto texts = *d.p.texts;
    texts[key] = std::move(text);
    d.p.texts = std::make_shared<textTable>(texts);
  };
  // The changes reach the drawn text in different ways: a new table pointer, a larger name count
  // in the same catalogue, another objective number to look up, and two texts that are refilled in
  // each frame.
  const std::vector<tc> cases = {
      {"a new text table", [&](questDesk& d) { retitled(d, "discovery31", "la plage"); }, "Découvrir la grotte",
       "Découvrir la plage"},
      {"a name the catalogue gains", [](questDesk& d) { d.s.cat.NPCs[7] = "Ferrand"; }, "Voir PNJ", "Voir Ferrand"},
      {"the step's objectives", [](questDesk& d) { d.s.state.Quests[0].Steps[0].Objectives[1].ID = 33; }, "Voir PNJ",
       "Objectif 33"},
      {"a quest that ends", [](questDesk& d) { d.s.state.Quests[1].Completed = true; }, "2 quêtes en cours",
       "1 quête en cours"},
      {"a new step", [](questDesk& d) { d.s.state.Quests[0].Steps[0].ID = 41; }, "Étape : Trouver le lac",
       "Étape : Passer le gué"},
  };
  for (const tc& t : cases) {
    questDesk d;
    d.p.Session = nullptr;
    retitled(d, "discovery31", "la grotte");
    retitled(d, "questDiscovery", "Découvrir #1");
    retitled(d, "questVisit", "Voir #1");
    retitled(d, "visit32", "7");
    retitled(d, "STEP", "Étape");
    retitled(d, "step41", "Passer le gué");
    d.p.art.catalog = &d.s.cat;
    online::Quest q = quest(1, 0);
    q.Steps = {step(40, {{31, false}, {32, false}})};
    d.s.state.Quests = {q, quest(2, 1)};
    d.p.journal.character = 1;
    d.p.journal.selected = 1;
    d.p.last = "quests";
    // Two frames, so that the second draws from the kept texts before the change is made.
    d.frame();
    d.frame();
    EXPECT_TRUE(d.drew(t.before)) << t.name;
    EXPECT_FALSE(d.drew(t.after)) << t.name;
    t.change(d);
    d.frame();
    EXPECT_TRUE(d.drew(t.after)) << t.name;
    EXPECT_FALSE(d.drew(t.before)) << t.name;
  }
}

TEST(QuestDialog, IsModalAndFillsItsParameters) {
  questDesk d;
  d.p.Session = nullptr;
  online::Quest q = quest(1, 0);
  online::QuestStep s = step(40);
  s.Dialog = 9;
  // Twelve parameters make #10 a number of its own, "dix", instead of "Ana" followed by 0. The
  // second one looks like a placeholder and has to come out unchanged.
  s.Params = {"Ana", "#2", "c", "d", "e", "f", "g", "h", "i", "dix", "onze", "douze"};
  q.Steps = {s};
  d.s.state.Quests = {q};
  d.p.journal.character = 1;
  d.p.journal.selected = 1;
  d.p.last = "quests";
  // Hits the question bubble, which is the 16 x 16 square at 334, 123.
  d.click(340, 128);
  d.frame();
  EXPECT_EQ(d.p.journal.dialog, "Va voir Ana avec #2, puis dix.");
  EXPECT_TRUE(d.p.QuestDialogOpen());
  // This point lies outside both windows and would close the journal if no dialog were open.
  d.click(10, 10);
  d.frame();
  EXPECT_EQ(d.p.Kind, "quests") << "a click outside goes to the dialog";
  d.press(ui::key::Escape);
  d.frame();
  EXPECT_TRUE(d.p.journal.dialog.empty());
  EXPECT_EQ(d.p.Kind, "quests") << "the first Escape closes only the dialog";
  d.press(ui::key::Escape);
  d.frame();
  EXPECT_TRUE(d.p.Kind.empty());
}

TEST(QuestDialog, PlaceholdersInOnePass) {
  const std::vector<std::string> twelve = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
  struct tc {
    std::string text;
    std::vector<std::string> params;
    std::string out;
  };
  // With two parameters "#10" falls back to the first one and a 0, and in "#2#1" the inserted
  // "x#2" is left alone. A zero, a leading zero or a lone mark is copied, and so is a number too
  // long to name a parameter.
  const std::vector<tc> cases = {
      {"#1 #10 #12 #13", twelve, "A J L A3"},
      {"#1 #10", {"A", "B"}, "A A0"},
      {"#2#1", {"x#2", "y"}, "yx#2"},
      {"#0 #05 # #", {"A"}, "#0 #05 # #"},
      {"#99999999999999999999", {"A"}, "#99999999999999999999"},
      {"fin #", {}, "fin #"},
  };
  for (const tc& t : cases) EXPECT_EQ(fillPlaceholders(t.text, t.params), t.out) << t.text;
}

// 301 quests, 1001 steps and 500 objectives, of which a frame draws just the visible rows: 14
// quests with 4 objectives, or 14 quests with 11 steps. The same bound is checked in both tabs.
TEST(QuestJournal, HundredsOfStepsAndObjectivesDrawBounded) {
  questDesk d;
  d.p.Session = nullptr;
  online::QuestStep s = step(40);
  for (int64_t i = 1; i <= 500; ++i) {
    s.Previous.push_back(i);
    s.Next.push_back(1000 + i);
    s.Objectives.push_back({i, i % 2 == 0});
  }
  online::Quest q = quest(1, 0);
  q.Steps = {s};
  for (int64_t i = 0; i < 300; ++i) d.s.state.Quests.push_back(quest(100 + i, i));
  d.s.state.Quests.push_back(q);
  d.p.journal.character = 1;
  d.p.journal.selected = 1;
  d.p.last = "quests";
  d.frame();
  EXPECT_LT(d.s.batch.Texts().size(), 120u);
  d.p.journal.hierarchy = true;
  d.frame();
  EXPECT_LT(d.s.batch.Texts().size(), 120u);
}

TEST(QuestsOnline, RequestsAndAnswersThroughTheSession) {
  // The packets expected in order: the list on opening, the step of quest 5 on its click, and the
  // list again on reopening.
  online::sessionFixture live({testkit::ExpectPacket("QL"), testkit::ExpectPacket("QS5"), testkit::ExpectPacket("QL")});
  liveRequests r(*live.session);
  questDesk d;
  d.p.Session = &r;
  // Stands in for the desk's own frame(): it takes a new snapshot from the session each time.
  // Texts are cleared first so that drew() sees the latest frame only, and clicks and keys
  // afterwards so that each acts once.
  auto frame = [&] {
    d.s.state = live.session->Snapshot();
    d.s.state.Self = 1;
    d.s.batch.Vertices.clear();
    d.s.batch.ClearTexts();
    const Outcome out = d.p.Frame(d.s.Frame(), r);
    d.s.in.Clicked = false;
    d.s.in.Pressed.Clear();
    return out;
  };
  EXPECT_EQ(frame().Status, "");
  ASSERT_TRUE(live.apply("QL|5;0;1|6;1;2"));
  frame();
  EXPECT_TRUE(d.drew("Quête 5")) << "the server's list shows";
  // The answer put quest 5 on the first row with no step yet, so this click sends QS5.
  d.clickRow(0);
  EXPECT_EQ(frame().Status, "");
  ASSERT_TRUE(live.apply("QS5|40|31,0||41|0;"));
  frame();
  EXPECT_TRUE(d.drew("Objectif 31")) << "the server's step shows";
  // Closing and opening again resets the journal, which is what sends the second QL.
  d.press(ui::key::Escape);
  frame();
  d.p.Kind = "quests";
  frame();
  EXPECT_EQ(live.written(), online::wire({"QL", "QS5", "QL"}));
}

}  // namespace
}  // namespace panels
