/*
 * Runs the NPC menu and the NPC dialog frame by frame against a fixture host, then reads back the
 * drawn texts, the quads and the calls its server received. A test fills the state and texts, sets
 * pointer, click, wheel or key input, and calls frame(), which both handles that input and draws.
 * State carries over between the frames of one fixture, so several tests depend on what an earlier
 * frame left behind, such as the pointer position, the scroll or the kept rows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27;

// A shop and barterer NPC -5 named "Bob" on the map, its menu opened with
// the pointer at (px, py).
struct menuFixture : hostFixture {
  explicit menuFixture(double px = 100, double py = 50) {
    cat.NPCs[100] = "Bob";
    npc(-5, 100);
    EXPECT_TRUE(prepare());
    host.shops[100] = true;
    host.barterers[100] = true;
    // The NPC, its name and its two flags are in place before Open, and the opening click goes
    // into the first frame after it. That first frame is the one the placement test measures.
    EXPECT_TRUE(host.Open(&server.sets, state.Actors[-5]));
    click(px, py);
    frame();
  }
};

TEST(NpcMenu, EntriesAndWidth) {
  menuFixture f;
  EXPECT_EQ(f.seen(), (std::vector<std::string>{"Bob", "Parler", "Acheter / Vendre", "Échanger"}));
  // The widest label, 16 runes of 5, and 14: 94; four rows of 18 and 2.
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{100, 50, 94, 74}));
  f.save("npc_menu");

  // Only the shop flag is set here, so the barter entry must be absent.
  hostFixture plain;
  plain.cat.NPCs[100] = "Un marchand au nom bien plus long";
  plain.npc(-5, 100);
  ASSERT_TRUE(plain.prepare());
  plain.host.shops[100] = true;
  ASSERT_TRUE(plain.host.Open(&plain.server.sets, plain.state.Actors[-5]));
  plain.frame();
  EXPECT_EQ(plain.seen(),
            (std::vector<std::string>{"Un marchand au nom bien plus long", "Parler", "Acheter / Vendre"}));
  // 33 runes of 5 and 14 make 179, against 94 for the widest label.
  EXPECT_EQ(quadBox(plain.b.Vertices, 0).W, 14 + 33 * 5) << "the name is wider than the labels";
}

TEST(NpcMenu, StaysOnTheStageAboveTheBanner) {
  struct testCase {
    double px, py;
    double x, y;
  } cases[] = {{100, 50, 100, 50}, {741, 500, 742 - 94, 432 - 74}, {-10, -5, 0, 0}};
  // The menu is 94 by 74 and must end by x 742 and y 432, so a click at (741, 500) moves its
  // corner to (648, 358). Negative positions move to 0.
  for (const testCase& c : cases) {
    menuFixture f(c.px, c.py);
    EXPECT_EQ(f.host.menu, -5) << "the opening click, outside the pushed menu, does not close it";
    const view::Box box = quadBox(f.b.Vertices, 0);
    EXPECT_EQ(box.X, c.x) << c.px << "," << c.py;
    EXPECT_EQ(box.Y, c.y) << c.px << "," << c.py;
  }
}

TEST(NpcMenu, ChoicesSendAndClose) {
  // Below the title the rows start 19, 37 and 55 under the menu's top at 50, 18 apart; each click
  // lands 5 units into its row.
  struct testCase {
    const char* name;
    double px, py;
    bool click;
    int64_t key;
    std::vector<std::string> calls;
  } cases[] = {
      {"Parler", 110, 50 + 19 + 5, true, 0, {"Talk -5"}},
      {"Acheter / Vendre", 110, 50 + 37 + 5, true, 0, {"ShopNPC -5"}},
      {"Échanger", 110, 50 + 55 + 5, true, 0, {"BarterNPC -5"}},
      {"Escape", 110, 50 + 19 + 5, false, escape, {}},
      {"a click outside", 300, 300, true, 0, {}},
      {"a click on the title", 110, 55, true, 0, {}},
  };
  for (const testCase& c : cases) {
    menuFixture f;
    f.point(c.px, c.py);
    f.in.Clicked = c.click;
    // A key of 0 means no key press. The Escape case leaves the pointer over "Parler", to show
    // that closing by key sends no choice.
    if (c.key) f.press(c.key);
    f.frame();
    EXPECT_EQ(f.server.calls, c.calls) << c.name;
    // The title is the one spot in the table that keeps the menu open. The string_view makes this
    // a comparison of characters instead of pointers.
    EXPECT_EQ(f.host.menu, std::string_view(c.name) == "a click on the title" ? -5 : 0) << c.name;
  }
}

TEST(NpcMenu, HoverAndAFailedChoice) {
  menuFixture f;
  f.point(110, 50 + 37 + 5);
  f.frame();
  const std::optional<testkit::SeenText> shop = testkit::FindText(f.b, "Acheter / Vendre");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->Tint, white);
  // The pointer rests on the shop row, so this row keeps its plain tint.
  EXPECT_EQ(testkit::FindText(f.b, "Parler")->Tint, brown);
  EXPECT_EQ(testkit::FindText(f.b, "Bob")->Tint, beige);
  // The pointer still rests on the shop row, so the click below sends a request that comes back
  // with this message. The menu closes all the same and the message must survive in errorText.
  f.server.fail = "personnage indisponible";
  f.in.Clicked = true;
  f.frame();
  EXPECT_EQ(f.host.menu, 0) << "closed anyway";
  EXPECT_EQ(f.host.errorText, "personnage indisponible");
}

// An open dialog with NPC -5 "Bob" on question 12.
struct dialogFixture : hostFixture {
  // prepare() is left to each test, because some write their dialog or artwork files first.
  dialogFixture() {
    cat.NPCs[100] = "Bob";
    npc(-5, 100);
    online::NPC& n = state.npc();
    n.Actor = -5;
    n.Question = 12;
    state.ServerID = 3;
  }
  // The rows laid out with the fixture's font.
  std::pair<std::vector<talkRow>, double> rows() {
    // Calls the host's layout directly, without drawing a frame. The second value is the total
    // height of the rows.
    return host.rows(CanvasAt(b, &host.skins, host.texts, in, {0, 0, 1}), state);
  }
};

TEST(NpcDialog, QuestionText) {
  struct testCase {
    const char* text;
    std::vector<std::string> params;
    const char* want;
  } cases[] = {
      {"#1 et #2 et #3.", {"un", "deux"}, "un et deux et ."},
      {"#0 reste, #9 part", {"un"}, "#0 reste,  part"},
      {"Ici `SRVT:NAME`.", {}, "Ici le serveur trois."},
      {"Ici `SRVT:OTHER`.", {}, "Ici tout serveur."},
      {"Ici `SRVT:NONE` et `SRVT:name`.", {}, "Ici `SRVT:NONE` et `SRVT:name`."},
      {"`SRVT:NAME``SRVT:OTHER`", {}, "le serveur troistout serveur"},
  };
  for (const testCase& c : cases) {
    dialogFixture f;
    // Server 3 has its own NAME, which wins over the general sNAME. OTHER has only the general
    // text and falls back to it, while NONE has neither and stays as written. Parameters count
    // from 1: a missing one becomes empty, and #0 is left alone.
    f.host.text = {{"q12", c.text}, {"s3NAME", "le serveur trois"}, {"sNAME", "tout"}, {"sOTHER", "tout serveur"}};
    f.state.npc().Params = c.params;
    EXPECT_EQ(f.host.prompt(f.state), c.want) << c.text;
  }
  dialogFixture f;
  // With no text for question 12 the prompt is three dots.
  EXPECT_EQ(f.host.prompt(f.state), "...");
}

TEST(NpcDialog, RowHeights) {
  dialogFixture f;
  ASSERT_TRUE(f.prepare());
  // At size 10 a rune is 5 wide: 256 holds 51 runes.
  const std::string line = std::string(50, 'a');
  // Each run of 50 runes takes 250 of the 256 units, so the next run has to wrap: a1 gives three
  // lines and a2 four. a3 holds only blanks and must read as the default answer text.
  f.host.text = {{"q12", "Une question"},
                 {"a1", line + " " + line + " " + line},
                 {"a2", line + " " + line + " " + line + " " + line},
                 {"a3", "   "},
                 {"a4", "Le `SRVT:NAME`"},
                 {"sNAME", "nom"}};
  f.state.npc().Answers = {1, 2, 3, 4};
  auto [rows, total] = f.rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].h, 12);
  // The question's single line is 12 high, and 12 + 20 puts the first answer at 32.
  EXPECT_EQ(rows[1].y, 32) << "20 below the question";
  EXPECT_EQ(rows[1].h, 30) << "three lines";
  EXPECT_EQ(rows[2].h, 54) << "four lines";
  EXPECT_EQ(rows[3].lines, std::vector<std::string>{"Réponse"});
  EXPECT_EQ(rows[4].lines, std::vector<std::string>{"Le nom"});
  EXPECT_EQ(total, 32 + 30 + 54 + 30 + 30);

  // The closing row needs both an empty answer list and the follow-up flag. It carries -1 in place
  // of an answer number.
  f.state.npc().Answers.clear();
  EXPECT_EQ(f.rows().first.size(), 1u) << "no follow-up: no closing row";
  f.state.npc().Followup = true;
  auto [closing, h] = f.rows();
  ASSERT_EQ(closing.size(), 2u);
  EXPECT_EQ(closing[1].answer, -1);
  EXPECT_EQ(closing[1].lines, std::vector<std::string>{"Terminer la discussion."});
  f.host.text["tCONTINUE_TO_SPEAK"] = "Au revoir";
  EXPECT_EQ(f.rows().first[1].lines, std::vector<std::string>{"Au revoir"});
  // The follow-up flag is still set from above, so this shows that answers take precedence over
  // it.
  f.state.npc().Answers = {1};
  EXPECT_EQ(f.rows().first.back().answer, 1) << "answers: no closing row";
}

TEST(NpcDialog, ReadsAsLaidOut) {
  dialogFixture f;
  // The last answer holds a backslash and an n, not a real line break; the dialog must turn the
  // pair into a second line.
  f.write("npc/dialog.tsv",
          "q\t12\tBonjour #1, que veux-tu ?\n"
          "a\t1\tAcheter\n"
          "a\t2\tRien\\nmerci\n");
  f.state.npc().Params = {"Ana"};
  f.state.npc().Answers = {1, 2};
  f.npc(-5, 100).Artwork = 30;
  f.write("npc/30.png", testkit::PNG(testkit::SolidImage(100, 150, {90, 60, 30, 255})));
  ASSERT_TRUE(f.prepare());
  f.point(100, 162 + 32 + 40);  // over the second answer
  f.frame();
  f.save("npc_dialog");
  const std::vector<testkit::SeenText> seen = testkit::ReadTexts(f.b);
  std::vector<std::string> texts;
  for (const testkit::SeenText& t : seen) texts.push_back(t.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Bob", "x", "Bonjour Ana, que veux-tu ?", "Acheter", "Rien", "merci"}));
  const double raise = 2 - 0.575;
  EXPECT_EQ(testkit::FindText(f.b, "Bonjour Ana, que veux-tu ?")->X, 23);
  EXPECT_NEAR(testkit::FindText(f.b, "Bonjour Ana, que veux-tu ?")->Y, 163 + raise, 1e-4);
  EXPECT_EQ(testkit::FindText(f.b, "Acheter")->X, 43);
  EXPECT_NEAR(testkit::FindText(f.b, "Acheter")->Y, 162 + 32 + 1 + raise, 1e-4);
  // The second answer starts 62 below the text's top (32 + 30), and its second line is 12 further
  // down.
  EXPECT_NEAR(testkit::FindText(f.b, "merci")->Y, 162 + 62 + 12 + 1 + raise, 1e-4);
  EXPECT_EQ(testkit::FindText(f.b, "Bob")->Tint, black);

  // The pointer has not moved since it was put over the second answer, so the call must name
  // question 12 and answer 2.
  f.in.Clicked = true;
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"Answer 12 2"});
}

// The dialog keeps its laid-out rows between frames: an idle frame lays
// out nothing, and each input of the text, changed alone under the same
// question, shows the new text rather than the kept one.
TEST(NpcDialog, KeepsItsRowsUntilTheirInputsChange) {
  dialogFixture f;
  f.write("npc/dialog.tsv",
          "q\t12\tBonjour #1 de `SRVT:NAME`\n"
          "a\t1\tAcheter\n"
          "a\t2\tRien\n");
  f.state.npc().Params = {"Ana"};
  f.state.npc().Answers = {1};
  ASSERT_TRUE(f.prepare());
  // Both servers have a name from the start, so the last case can change ServerID and nothing
  // else.
  f.host.text["s3NAME"] = "Lune";
  f.host.text["s4NAME"] = "Soleil";
  f.frame();
  ASSERT_EQ(f.seen(), (std::vector<std::string>{"Bob", "x", "Bonjour Ana de Lune", "Acheter"}));
  const size_t laid = f.host.texts.Layouts();
  f.frame();
  EXPECT_EQ(f.host.texts.Layouts(), laid) << "an idle frame lays out nothing";

  struct testCase {
    const char* name;
    std::function<void(online::State&)> change;
    std::vector<std::string> want;
  } cases[] = {
      {"a parameter",
       [](online::State& s) { s.npc().Params = {"Eli"}; },
       {"Bob", "x", "Bonjour Eli de Lune", "Acheter"}},
      {"the answers", [](online::State& s) { s.npc().Answers = {2}; }, {"Bob", "x", "Bonjour Eli de Lune", "Rien"}},
      {"the follow-up",
       [](online::State& s) {
         s.npc().Answers.clear();
         s.npc().Followup = true;
       },
       {"Bob", "x", "Bonjour Eli de Lune", "Terminer la discussion."}},
      {"the server",
       [](online::State& s) { s.ServerID = 4; },
       {"Bob", "x", "Bonjour Eli de Soleil", "Terminer la discussion."}},
  };
  // The changes pile up on one fixture, so each expected list includes the earlier ones: "Eli"
  // stays to the end, and the follow-up row is still there when the server changes.
  for (const testCase& c : cases) {
    c.change(f.state);
    f.frame();
    EXPECT_EQ(f.seen(), c.want) << c.name;
  }
}

TEST(NpcDialog, Closing) {
  struct testCase {
    const char* name;
    double px, py;
    bool click;
    int64_t key;
    bool followup;
    std::vector<std::string> calls;
  } cases[] = {
      {"Escape", -1, -1, false, escape, false, {"CloseNPC"}},
      {"Escape over an answer", 100, 162 + 32 + 5, false, escape, false, {"CloseNPC"}},
      {"the close zone", 330, 140, true, 0, false, {"CloseNPC"}},
      {"the closing row", 100, 162 + 32 + 5, true, 0, true, {"CloseNPC"}},
      {"the question", 100, 165, true, 0, false, {}},
      {"beside the text", 345, 162 + 32 + 5, true, 0, false, {}},
  };
  for (const testCase& c : cases) {
    dialogFixture f;
    // Without a follow-up the row under the question is answer 1, otherwise it is the closing row.
    // The same point can therefore test both.
    if (!c.followup) f.state.npc().Answers = {1};
    f.state.npc().Followup = c.followup;
    ASSERT_TRUE(f.prepare());
    f.point(c.px, c.py);
    f.in.Clicked = c.click;
    if (c.key) f.press(c.key);
    f.frame();
    EXPECT_EQ(f.server.calls, c.calls) << c.name;
  }
}

TEST(NpcDialog, ScrollSteps) {
  struct testCase {
    int answers;
    int64_t steps;
  } cases[] = {{7, 0}, {8, 1}, {9, 3}};  // 242, 272 and 302 units of text
  for (const testCase& c : cases) {
    dialogFixture f;
    // Matching the open question keeps the frame from resetting the scroll, so the 100 is cut down
    // to the last step instead. The view is 258 high and a step is 15: 272 needs one step, and 302
    // leaves 44 over, which takes three.
    f.host.question = 12;
    f.host.scroll = 100;
    for (int i = 1; i <= c.answers; ++i) f.state.npc().Answers.push_back(i);
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_EQ(f.host.scroll, c.steps) << c.answers << " answers";
  }
  dialogFixture f;
  // A different question number makes the frame treat question 12 as new and drop the scroll of 2.
  f.host.question = 11;
  f.host.scroll = 2;
  for (int i = 1; i <= 9; ++i) f.state.npc().Answers.push_back(i);
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_EQ(f.host.scroll, 0) << "a new question starts unscrolled";
  f.point(100, 300);
  f.in.Wheel = -1;
  f.frame();
  EXPECT_EQ(f.host.scroll, 1) << "the wheel over the dialog";
  f.point(500, 300);
  f.frame();
  EXPECT_EQ(f.host.scroll, 1) << "the wheel elsewhere does nothing";
}

TEST(NpcDialog, PartlyVisibleRows) {
  dialogFixture f;
  f.host.text = {{"q12", "Question"}};
  for (int i = 1; i <= 9; ++i) f.state.npc().Answers.push_back(i);
  ASSERT_TRUE(f.prepare());
  f.host.question = 12;
  f.host.scroll = 1;  // 15 units up: the question's line (at 147) is cut
  f.frame();
  EXPECT_FALSE(f.saw("Question"));
  std::vector<std::string> seen = f.seen();
  // The view covers 15 to 273 of the rows. Answer 8 ends at 272 and fits, while answer 9 starts
  // there and must not be drawn. No answer has a text, so each visible one counts as one default
  // label.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Réponse"), 8) << testing::PrintToString(seen);
  // The bullets: black 5 x 5 boxes wholly inside [162, 420].
  int bullets = 0;
  // Bullets are told apart from other quads by size and colour alone.
  for (size_t q = 0; q < f.quads(); ++q) {
    const view::Box box = quadBox(f.b.Vertices, q);
    if (box.W == 5 && box.H == 5 && quadTint(f.b.Vertices, q) == black) {
      ++bullets;
      EXPECT_GE(box.Y, 162);
      EXPECT_LE(box.Y + 5, 420);
    }
  }
  EXPECT_EQ(bullets, 8);
  f.save("npc_dialog_scrolled");
}

}  // namespace
}  // namespace npcui
