// The feedback pages through the menu's two passes: the bug report page
// with its sending, answers and silence, the report list, the automatic
// news check, and the top strip's buttons.
#include "native/menus/feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/system.h"
#include "native/menus/feedback_buttons.h"
#include "native/menus/menus.h"
#include "native/menus/menus_test_support.h"
#include "native/ui/keys.h"
#include "testkit/glyph_font.h"
#include "testkit/test_output.h"

namespace menus {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Joins a menu to a fake host and a fake server and replays the menu's frame by hand: input() is
// one tick followed by one input pass, draw() one drawing pass. Time moves only when a test
// changes host.now, so waits and the caret are exact. An answer set on the server reaches the page
// at the next feedbackTick, which input() also runs.
struct FeedbackPages : testing::Test {
  FeedbackPages() {
    menu.batch = &f.b;
    menu.skins = &f.skins;
    host.use(server);
    // The news were asked for when the session entered the world.
    server.newsAsked = true;
  }
  window::Input at(double x, double y, bool click = false) const { return f.at(x, y, click); }
  // One input pass; the input pass leaves no vertices.
  void input(const window::Input& in) {
    // The vertex count is taken before the tick as well, so neither the tick nor the input pass
    // may add to the batch.
    const size_t before = f.b.Vertices.size();
    menu.feedbackTick(host, keys, host.now);
    menu.flashMenuInput(host, keys, false, false, in, double(in.X), double(in.Y), 1);
    EXPECT_EQ(f.b.Vertices.size(), before) << "the input pass draws nothing";
  }
  void click(double x, double y) { input(at(x, y, true)); }
  void type(std::string text, std::vector<int64_t> keysPressed = {}) {
    // The pointer rests at the stage's corner without a click, so a typing pass presses no button.
    window::Input in = at(0, 0);
    in.Text = std::move(text);
    for (int64_t k : keysPressed) in.Pressed.Add(k);
    input(in);
  }
  void draw() {
    // The batch is emptied first, so drew() reports on the latest drawing alone; input passes
    // leave that picture in place.
    f.b.Vertices.clear();
    menu.drawMenu(host, keys, at(0, 0));
  }
  bool drew(const std::string& text) const {
    const std::vector<std::string> seen = testkit::SeenStrings(f.b);
    // Whole strings are compared: a longer drawn string that contains the text does not count.
    return std::find(seen.begin(), seen.end(), text) != seen.end();
  }
  // The time with the caret shown (true) or hidden.
  void caret(bool shown) {
    const int64_t ms = host.now.UnixNano() / 1'000'000;
    // The caret shows in even half seconds. At 1200 ms the half is 2, so caret(false) moves the
    // clock to 1700 ms, half 3; when the wanted half is already on, the clock stays.
    if (((ms / 500) % 2 == 0) != shown) host.now = host.now.Add(milliseconds(500));
  }

  // Declared before menu, which holds pointers to its batch and skins: members are destroyed in
  // reverse order, so the stage outlives the menu.
  kitStage f;
  FakeRequests server;
  FakeHost host;
  KeyBindings keys;
  MainMenu menu;
};

// Follows one report from the blank page to the server's thanks. The steps depend on each other:
// the blank text must be gone before the counter can read 23, and the report must be under way
// before the locked typing and the late answer mean anything.
TEST_F(FeedbackPages, TheBugPageTypesDrawsAndSends) {
  menu.changeMenu(11, host, keys);
  EXPECT_FALSE(host.typing) << "keys go to the report";
  caret(false);
  draw();
  EXPECT_TRUE(drew("Signaler un bug"));
  EXPECT_TRUE(drew("La version du jeu est jointe."));
  EXPECT_TRUE(drew("Écris ici…")) << "the placeholder in the caret's hidden half";
  EXPECT_TRUE(drew("0 / 1000"));
  caret(true);
  draw();
  EXPECT_FALSE(drew("Écris ici…"));
  EXPECT_TRUE(drew("|")) << testing::PrintToString(testkit::SeenStrings(f.b));

  type("  \n", {ui::key::Enter});
  click(300, 405);
  EXPECT_TRUE(server.packets.empty()) << "a blank text is not sent";
  // Four passes are enough to clear the blank text typed above, so that the next text starts from
  // an empty field.
  for (int i = 0; i < 4; ++i) type("", {ui::key::Backspace});
  EXPECT_TRUE(menu.feedback.text.empty());
  // The text holds a bar and a percent sign on purpose: both must reach the drawing and the packet
  // unchanged. It is 23 characters long, as the counter shows.
  type("Le pont|s'effondre 100%");
  caret(false);
  draw();
  EXPECT_TRUE(drew("Le pont|s'effondre 100%"));
  EXPECT_TRUE(drew("23 / 1000"));
  click(300, 405);
  // The packet is Zb, the game version, a bar, then the raw text. The bar inside the text is not
  // escaped, so a reader can split at the first bar only.
  ASSERT_EQ(server.packets, std::vector<std::string>{"Zbrelease 31|Le pont|s'effondre 100%"});
  EXPECT_TRUE(menu.feedback.sending);
  type("x");
  EXPECT_EQ(menu.feedback.text.size(), 23u) << "no typing while sending";
  draw();
  EXPECT_TRUE(drew("Envoi…"));
  testkit::SaveFrame("bug_report_sending", f.b, 742, 557);

  // "Annuler" keeps the text; the answer comes with the page closed.
  click(400, 405);
  EXPECT_FALSE(menu.open);
  server.answer('1');
  // The tick runs without an input pass here: the answer has to be taken with the menu closed, and
  // told by a notice since no page is there to show a status.
  menu.feedbackTick(host, keys, host.now);
  EXPECT_TRUE(menu.feedback.text.empty());
  EXPECT_EQ(server.notices, std::vector<std::string>{"Merci ! Ton rapport de bug est envoyé."});
  EXPECT_FALSE(menu.open);
}

// Thirteen lines, ligne0 to ligne12, go into a field that shows eleven, so ligne0 and ligne1 must
// scroll out at the top.
TEST_F(FeedbackPages, TheLastElevenLinesShow) {
  menu.changeMenu(11, host, keys);
  std::string text;
  for (int i = 0; i < 13; ++i) text += "ligne" + std::to_string(i) + "\n";
  // Without this the text would end in a line break, and an empty last line would take one of the
  // eleven places.
  text.pop_back();
  type(text);
  caret(false);
  draw();
  // drew() matches whole strings, so ligne10 to ligne12 cannot pass for ligne1.
  EXPECT_FALSE(drew("ligne1"));
  EXPECT_TRUE(drew("ligne2"));
  EXPECT_TRUE(drew("ligne12"));
  const auto first = testkit::FindText(f.b, "ligne2"), second = testkit::FindText(f.b, "ligne3");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->Y - first->Y, 13);
  EXPECT_LT(first->Y, 181 + 13) << "the first shown line at the field's top";
}

TEST_F(FeedbackPages, AnswerCodes) {
  // kept stands for two results that go together: the text stays in the field and the page stays
  // open. After success both are gone.
  struct Case {
    uint8_t code;
    int64_t wait;
    std::string status;
    bool kept;
  };
  // With code 0 the wait is shown as at least 1 s, so a wait of 0 reads the same as a wait of 1.
  // The last row uses a code outside 0 to 2 to reach the general refusal.
  const std::vector<Case> cases = {
      {'0', 0, "Attends encore 1 s avant d'envoyer un autre rapport.", true},
      {'0', 7, "Attends encore 7 s avant d'envoyer un autre rapport.", true},
      {'1', 0, "", false},
      {'2', 0, "Le texte est vide ou trop long.", true},
      {'9', 0, "Le serveur n'a pas enregistré le rapport. Réessaie plus tard.", true},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, because the success case closes the page and later cases need its
    // send button.
    menu.changeMenu(11, host, keys);
    menu.feedback.text = {U'b', U'u', U'g'};
    click(300, 405);
    ASSERT_TRUE(menu.feedback.sending) << c.code;
    server.answer(c.code, c.wait);
    menu.feedbackTick(host, keys, host.now);
    EXPECT_FALSE(menu.feedback.sending) << c.code;
    EXPECT_EQ(menu.feedback.status, c.status) << c.code;
    EXPECT_EQ(!menu.feedback.text.empty(), c.kept) << c.code;
    EXPECT_EQ(menu.open, c.kept) << c.code << ": the page closes on success";
  }
}

// A failed send must leave the page unlocked, or the second click could not report anything. The
// first failure passes the server's reason on in the status; the second has no session at all and
// gets its own message.
TEST_F(FeedbackPages, SendingFailures) {
  menu.changeMenu(11, host, keys);
  menu.feedback.text = {U'a'};
  server.fail = "not connected";
  click(300, 405);
  EXPECT_EQ(menu.feedback.status, "Envoi impossible : not connected");
  EXPECT_FALSE(menu.feedback.sending);
  host.session = nullptr;
  click(300, 405);
  EXPECT_EQ(menu.feedback.status, "Pas de connexion au serveur.");
}

TEST_F(FeedbackPages, SilenceUnlocksThePageAndALateAnswerStillCounts) {
  menu.changeMenu(11, host, keys);
  menu.feedback.text = {U'a'};
  click(300, 405);
  // The limit is strict: at exactly 15 s the page still waits, and one millisecond more ends it.
  host.now = host.now.Add(seconds(15));
  menu.feedbackTick(host, keys, host.now);
  EXPECT_TRUE(menu.feedback.sending) << "15 seconds are not yet silence";
  host.now = host.now.Add(milliseconds(1));
  menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(menu.feedback.status, "Pas de réponse : le serveur n'est peut-être pas à jour.");
  EXPECT_FALSE(menu.feedback.sending) << "the text is editable again";
  EXPECT_EQ(server.stopped, 1);
  // Typing works again after the silence, which gives two characters; the late answer below must
  // still replace the status although the page no longer waits.
  type("b");
  EXPECT_EQ(menu.feedback.text.size(), 2u);
  draw();
  EXPECT_TRUE(drew("Envoyer"));
  server.answer('2');
  menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(menu.feedback.status, "Le texte est vide ou trop long.");
  // The next report goes out.
  click(300, 405);
  // Two packets in all: the report that met silence and this one.
  EXPECT_EQ(server.packets.size(), 2u);
  EXPECT_TRUE(menu.feedback.sending);
}

// Reports of a list, each with its message.
online::Reports listOf(bool admin, std::vector<std::string> messages) {
  online::Reports r;
  r.Admin = admin;
  r.Done = true;
  // Seq marks the version of a list. A test that changes the list afterwards has to raise it,
  // since the menu copies a list only when it has changed.
  r.Seq = 1;
  int64_t id = 40;
  for (std::string& m : messages) {
    online::BugReport b;
    // Raised before use, so the ids start at 41 and the sixth report is 46; the packets expected
    // below rely on this.
    b.ID = ++id;
    b.Map = 7411;
    b.Cell = 320;
    b.Character = "Bob";
    b.Message = std::move(m);
    r.List.push_back(std::move(b));
  }
  return r;
}

// Sets the time zone for one scope and puts the earlier one back at its end. tzset has to follow
// each change, because the C library keeps the zone it read last. The setting belongs to the whole
// process, not to one thread.
struct localZone {
  explicit localZone(const char* tz) {
    // Copied into a string at once: the pointer from getenv may not survive the SetEnv below.
    if (const char* was = std::getenv("TZ")) old = was;
    base::sys::SetEnv("TZ", tz);
    tzset();
  }
  ~localZone() {
    if (old.empty()) {
      base::sys::UnsetEnv("TZ");
    } else {
      base::sys::SetEnv("TZ", old.c_str());
    }
    tzset();
  }
  std::string old;
};

TEST(ReportLayout, HeightsAndHeads) {
  kitStage f;
  // POSIX zones count westwards, so CET-1 is one hour ahead of UTC and has no summer time.
  localZone zone("CET-1");
  struct Case {
    bool admin;
    std::string message;
    double height;
  };
  // Three lines of 40 glyphs fill the 440-unit column at 8 units a glyph.
  const std::string three = std::string(50, 'a') + " " + std::string(50, 'b') + " " + std::string(50, 'c');
  for (const Case& c : std::vector<Case>{{true, three, 93}, {false, "court", 43}}) {
    ReportsUI u;
    u.list = listOf(c.admin, {c.message});
    layoutReports(u, 448, f.kit());
    ASSERT_TRUE(u.items);
    EXPECT_EQ(u.height, c.height) << c.message;
  }
  online::BugReport r;
  // 3 March 2027, 08:05 UTC: 09:05 in the zone.
  r.Created = base::Time(1'804'061'100'000'000'000, 0);
  r.Character = "Ann";
  r.Map = 12;
  r.Cell = 300;
  EXPECT_EQ(reportHead(r), "03/03/2027 09:05 · Ann · carte 12, case 300");
  // The list's band runs from y 90 to 452, which is 362 units. One unit more already needs a
  // scroll step, so the count rounds up.
  EXPECT_EQ(reportsMaxScroll(362), 0);
  EXPECT_EQ(reportsMaxScroll(363), 1);
}

TEST_F(FeedbackPages, TheReportListAsked) {
  menu.changeMenu(12, host, keys);
  EXPECT_EQ(server.packets, std::vector<std::string>{"Zl"});
  draw();
  EXPECT_TRUE(drew("Chargement…"));
  EXPECT_TRUE(drew("Mes signalements"));
  // The request has now gone 16 s without an answer. The list that arrives afterwards is still
  // taken, as a late answer to a bug report is.
  host.now = host.now.Add(seconds(16));
  menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(menu.feedback.reports.status, "Pas de réponse : le serveur n'est peut-être pas à jour.");

  server.reports = listOf(false, {});
  menu.feedbackTick(host, keys, host.now);
  draw();
  EXPECT_TRUE(drew("Aucun signalement pour l'instant."));
  server.reports = listOf(false, {"Le pont", "Le mur"});
  // The new Seq makes the next tick take this list in place of the empty one, which had Seq 1.
  server.reports.Seq = 2;
  menu.feedbackTick(host, keys, host.now);
  draw();
  EXPECT_TRUE(drew("Le mur"));
  EXPECT_TRUE(drew("En attente"));
  // Counted after the list has been taken, so the three ticks that follow must leave the number
  // alone.
  const int copies = server.copies;
  for (int i = 0; i < 3; ++i) menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(server.copies, copies) << "an unchanged list is not copied";
  EXPECT_FALSE(drew("Y aller")) << "a player has no buttons";
  testkit::SaveFrame("report_list_player", f.b, 742, 557);
  // Refresh with a known list: no "Chargement…".
  click(300, 485);
  EXPECT_EQ(server.packets, (std::vector<std::string>{"Zl", "Zl"}));
  EXPECT_EQ(menu.feedback.reports.status, "");
  click(400, 485);
  EXPECT_FALSE(menu.open);
}

// Presses the three buttons of an administrator's entry and then lets the server refuse. An
// entry's buttons start 226, 148 and 70 units left of x 590, and the clicks land 5 units inside.
TEST_F(FeedbackPages, AdministratorActions) {
  server.reports = listOf(true, {"Le pont", "Le mur"});
  server.reports.List[1].Handled = true;
  menu.changeMenu(12, host, keys);
  draw();
  EXPECT_TRUE(drew("Signalements (admin)"));
  testkit::SaveFrame("report_list_admin", f.b, 742, 557);
  // First entry: t = 4 + 90, one line, the buttons' row at t + 31.
  const double b1 = 94 + 31 + 5, b2 = 94 + 63 + 31 + 5;
  click(590 - 226 + 5, b1);
  click(590 - 226 + 5, b2);
  click(590 - 148 + 5, b1);
  // The Zh packet carries the state wanted, the opposite of the present one: report 41 is open and
  // gets 1, report 42 is handled and gets 0.
  EXPECT_EQ(server.packets, (std::vector<std::string>{"Zl", "Zh41|1", "Zh42|0", "Zc41"}));
  server.reports.Seq = 2;
  server.reports.Error = true;
  menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(menu.feedback.reports.status, "Action refusée par le serveur.");

  click(590 - 70 + 5, b1);
  EXPECT_EQ(server.packets.back(), "Zg41");
  EXPECT_FALSE(menu.open) << "the menu closes to show the move";
  // Error is still set from above, so this Seq arrives as a second refusal. With the menu closed
  // it becomes a notice, and the second tick must not repeat it.
  server.reports.Seq = 3;
  menu.feedbackTick(host, keys, host.now);
  menu.feedbackTick(host, keys, host.now);
  EXPECT_EQ(server.notices.size(), 1u) << "the refused go-to is told once";
  EXPECT_FALSE(menu.feedback.reports.gotoWait);
}

TEST_F(FeedbackPages, ButtonsAcrossTheBandTakeNoClick) {
  std::vector<std::string> many(30, "ligne");
  server.reports = listOf(true, many);
  menu.changeMenu(12, host, keys);
  draw();
  // Entries of 63 units from y 4: the 6th one's buttons' row lies at
  // 94 + 315 + 31 = 440, crossing the band's bottom at 452.
  click(590 - 148 + 5, 445);
  EXPECT_EQ(server.packets, std::vector<std::string>{"Zl"});
  // Scrolled by one row (14 units), the row lies at 426 and takes the click.
  menu.feedback.reports.scroll = 1;
  click(590 - 148 + 5, 430);
  // The sixth report has id 46, which shows that the scroll moved the hit areas along with the
  // entries.
  EXPECT_EQ(server.packets.back(), "Zc46");
}

// Adds what the automatic news check needs: one note, a log in a temporary directory, and a
// display path there, beside which the key of the last seen note is kept. It undoes the base
// fixture's newsAsked, so the news are still to be requested.
struct NewsCheck : FeedbackPages {
  NewsCheck() {
    base::LogToFile(tmp.file("log.txt"));
    menu.display.path = tmp.path() / "brenlo-native" / "display.json";
    server.notes = {{"2024-03-05-maj", "Nouveau", "## Sorts\n- un\n"}};
    server.newsAsked = false;
  }
  // This body runs before tmp is destroyed, so the log is switched away while the directory object
  // still exists.
  ~NewsCheck() override { base::LogToFile(""); }
  std::filesystem::path seen() const { return tmp.path() / "brenlo-native" / "news.json"; }
  testkit::TempDir tmp;
};

// The early ticks meet an unfinished list, a fight and an open sound panel. Each holds the page
// back without using up the session's one check, so the page opens as soon as nothing is in the
// way.
TEST_F(NewsCheck, OpensOncePerSessionForANewFirstNote) {
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open) << "the list is not complete";
  server.newsDone = true;
  host.fighting = true;
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open) << "not during a fight";
  host.fighting = false;
  host.panel.open = true;
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open) << "not over the sound panel";
  host.panel.open = false;
  menu.feedbackTick(host, keys, host.now);
  ASSERT_TRUE(menu.open);
  EXPECT_EQ(menu.page, 10);
  draw();
  EXPECT_TRUE(drew("Quoi de neuf ?"));
  EXPECT_TRUE(drew("Sorts"));
  // The key is built from all three parts of the note, so an edit to the body alone makes the note
  // new again.
  EXPECT_EQ(loadNewsSeen(seen()), newsKey("2024-03-05-maj", "Nouveau", "## Sorts\n- un\n"));
  menu.changeMenu(0, host, keys);
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open) << "the same session is checked once";

  // Another session with the same first note leaves the page closed, and
  // one with the note edited opens it.
  FakeRequests second;
  second.notes = server.notes;
  second.newsDone = true;
  host.use(second);
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open);
  FakeRequests third = second;
  // third starts as a copy of second, so it is given an identity of its own; the check goes by
  // identity and would otherwise take it for a session already done.
  third.identity = ++FakeRequests::sessions;
  third.notes[0].Body += "- deux\n";
  host.use(third);
  menu.feedbackTick(host, keys, host.now);
  EXPECT_TRUE(menu.open);
}

TEST_F(NewsCheck, NothingOpensWithoutNotesOrAfterAFailedRequest) {
  server.notes.clear();
  server.newsDone = true;
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open);
  // The session counts as checked even with nothing to show, and after a failed request too.
  EXPECT_EQ(menu.feedback.checked, server.identity);
  FakeRequests failing;
  failing.fail = "not connected";
  failing.notes = {{"a", "b", "c"}};
  failing.newsDone = true;
  host.use(failing);
  menu.feedbackTick(host, keys, host.now);
  EXPECT_FALSE(menu.open);
  EXPECT_EQ(menu.feedback.checked, failing.identity);
  // The failure goes to the log alone; no page opens for it.
  EXPECT_NE(base::ReadFile(tmp.file("log.txt")).value_or("").find("not connected"), std::string::npos);
}

TEST(FeedbackButtons, TintsAndIcons) {
  kitStage f;
  struct Case {
    int hovered;
    bool held;
    view::Colour tint;
  };
  for (const Case& c : std::vector<Case>{
           {-1, false, {246, 145, 0, 255}}, {4, false, {255, 182, 0, 255}}, {4, true, {204, 98, 0, 255}}}) {
    f.b.Vertices.clear();
    // Copied from the stage's input to keep its window size; only the held button differs between
    // the cases.
    window::Input in = f.in;
    in.Left = c.held;
    // Null art makes the buttons plain rectangles, so a background pixel has exactly the tint.
    drawFeedbackButtons(f.b, nullptr, nullptr, c.hovered, in);
    const auto bang = testkit::FindText(f.b, "!");
    ASSERT_TRUE(bang);
    EXPECT_EQ(bang->Tint, (view::Colour{255, 255, 255, 255}));
    EXPECT_NEAR(bang->Scale, 0.625, 1e-9);
    const imaging::Image shot =
        c.hovered < 0 ? testkit::SaveFrame("feedback_buttons", f.b, 742, 557) : testkit::RenderBatch(f.b, 742, 557);
    // The bug button's background around its corner (661, 2), and its body in
    // white.
    const auto px = [&](int x, int y) { return shot.At(x, y); };
    // The point (1, 5) in the button is on the wide rectangle and left of the icon, which starts
    // at 2.4. The point (6, 7) is in the bug's body, where white gives a green of 255 that none of
    // the tints has.
    EXPECT_EQ(px(661 + 1, 2 + 5).R, c.tint.R) << c.hovered << c.held;
    EXPECT_EQ(px(661 + 1, 2 + 5).G, c.tint.G) << c.hovered << c.held;
    EXPECT_EQ(px(661 + 6, 2 + 7).G, 255) << "the bug's body";
  }
}

}  // namespace
}  // namespace menus
