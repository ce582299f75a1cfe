// The feedback pages on a live session entered on the scripted game
// server: the news page opening by itself, bug reports with their answers,
// and the report list of an administrator, checked by the bytes the
// server receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native/online/session.h"
#include "native/menus/menus.h"
#include "native/menus/menus_test_support.h"
#include "native/online/session_test_support.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

using namespace testkit;

// Bars separate the fields, so a bar, line feed or percent sign inside the text is escaped:
// "Fin%7Cdu 100%25" must be drawn as "Fin|du 100%".
const char* note =
    "Zn2024-03-05-maj|Nouveautés|## Sorts%0A- un sort de "
    "plus%0AFin%7Cdu 100%25";

// Drives the menu's feedback pages frame by frame on the session that start opened. A test calls
// start, then open, then finish, which checks the script's end.
struct FeedbackLive : online::transcriptTest {
  // Ties the menu to the current session, so it must run after start and again for a second
  // session. The preferences path lies in the test's own folder, and the news test finds news.json
  // beside it.
  void open() {
    host.session = &s();
    host.identity = s().Serial();
    menu.batch = &k.b;
    menu.skins = &k.skins;
    menu.display.path = dir.path() / "brenlo-native" / "display.json";
  }
  window::Input at(double x, double y, bool click) const { return k.at(x, y, click); }
  // One frame: the feedback step, then the menu's input.
  void frame(const window::Input& in) {
    // The tick comes before the input, so a click meets the state that the latest answers have
    // left.
    menu.feedbackTick(host, keys, host.now);
    menu.flashMenuInput(host, keys, false, false, in, double(in.X), double(in.Y), 1);
  }
  void click(double x, double y) { frame(at(x, y, true)); }
  // Runs an idle frame before each check, since the menu takes in the server's answers during its
  // frames; merely waiting would change nothing.
  template <class Pred>
  bool until(Pred pred) {
    return online::eventually([&] {
      frame(at(0, 0, false));
      return pred();
    });
  }
  std::vector<std::string> drawn() {
    // Drops what earlier draws left in the batch, so that the strings returned belong to this
    // draw.
    k.b.Vertices.clear();
    menu.drawMenu(host, keys, at(0, 0, false));
    return testkit::SeenStrings(k.b);
  }
  static bool has(const std::vector<std::string>& seen, const std::string& text) {
    return std::find(seen.begin(), seen.end(), text) != seen.end();
  }

  testkit::TempDir dir;
  menus::kitStage k;
  menus::FakeHost host;
  menus::KeyBindings keys;
  menus::MainMenu menu;
};

TEST_F(FeedbackLive, NewsOpenOnceForEachNewFirstNote) {
  // The client asks with Zn; the server sends the note, then a bare Zn that ends the list.
  start(online::then(online::entering(), {ExpectPacket("Zn"), Send(note), Send("Zn")}));
  open();
  ASSERT_TRUE(until([&] { return menu.open; }));
  EXPECT_EQ(menu.page, 10);
  const std::vector<std::string> seen = drawn();
  for (const char* text : {"Quoi de neuf ?", "5 mars 2024", "Nouveautés", "Sorts", "un sort de plus", "Fin|du 100%"})
    EXPECT_TRUE(has(seen, text)) << text << testing::PrintToString(seen);
  const std::filesystem::path news = dir.path() / "brenlo-native" / "news.json";
  // The stored key starts with the note's id and a "#"; the rest is not pinned down here.
  const std::string key = menus::loadNewsSeen(news);
  EXPECT_TRUE(key.starts_with("2024-03-05-maj#")) << key;
  // Kept before finish, to be compared with the second session's serial.
  const uint64_t first = s().Serial();
  finish();

  // A second session with the same first note leaves the page closed.
  menu.changeMenu(0, host, keys);
  start(online::then(online::entering(), {ExpectPacket("Zn"), Send(note), Send("Zn")}));
  open();
  // The wait below compares serials: with an equal one it would succeed at once on the first
  // session's check and prove nothing.
  ASSERT_NE(s().Serial(), first) << "another session, wherever it lies";
  // The menu is closed before the news arrive as well, so the test first waits until this
  // session's news have been checked.
  ASSERT_TRUE(until([&] { return menu.feedback.checked == s().Serial(); }));
  EXPECT_FALSE(menu.open);
  EXPECT_EQ(menus::loadNewsSeen(news), key);
  finish();
}

TEST_F(FeedbackLive, BugReportsAndTheirAnswers) {
  // The typed "Ligne|1" and the pasted text as one packet: the bar becomes %7C, the line feed %0A
  // and the percent sign %25, while the carriage return, \x01 and \x7f are gone.
  const char* sent = "Zbrelease 31|Ligne%7C1%0A100%25 s\xc3\xbbr";
  // The same packet is expected three times because the text outlives a refusal: Zb0 asks for
  // patience, Zb2 rejects the text and Zb1 accepts it.
  start(online::then(online::entering(), {
                                             ExpectPacket("Zn"),
                                             Send("Zn"),
                                             ExpectPacket(sent),
                                             Send("Zb0"),
                                             ExpectPacket(sent),
                                             Send("Zb2"),
                                             ExpectPacket(sent),
                                             Send("Zb1"),
                                         }));
  open();
  menu.changeMenu(11, host, keys);
  window::Input paste = at(0, 0, false);
  // Typed and pasted: controls other than the line feed are dropped and the
  // session escapes both fields into one packet.
  paste.Text = "Ligne|1";
  paste.Paste = [] { return std::string("\r\n100%\x01\x7f s\xc3\xbbr"); };
  frame(paste);
  click(300, 405);
  ASSERT_TRUE(until([&] { return !menu.feedback.status.empty(); }));
  EXPECT_EQ(menu.feedback.status, "Attends encore 1 s avant d'envoyer un autre rapport.");
  click(300, 405);
  // Relies on the click having emptied the previous status; otherwise the wait would end on the
  // old message.
  ASSERT_TRUE(until([&] { return !menu.feedback.status.empty(); }));
  EXPECT_EQ(menu.feedback.status, "Le texte est vide ou trop long.");
  click(300, 405);
  // Acceptance shows as the menu closing and the text being cleared, not as a status.
  ASSERT_TRUE(until([&] { return !menu.open; }));
  EXPECT_TRUE(menu.feedback.text.empty());
  finish();
}

TEST_F(FeedbackLive, TheAdministratorsList) {
  // Report 41 is listed, and Zl1 ends the list. The three requests after it come from the entry's
  // three buttons in turn; the first is refused with Ze, the other two get no answer.
  start(online::then(online::entering(), {
                                             ExpectPacket("Zn"),
                                             Send("Zn"),
                                             ExpectPacket("Zl"),
                                             Send("Zr41|0|1804061100|7411|320|Bob|Le pont%7Cs'effondre"),
                                             Send("Zl1"),
                                             ExpectPacket("Zh41|1"),
                                             Send("Ze"),
                                             ExpectPacket("Zc41"),
                                             ExpectPacket("Zg41"),
                                         }));
  open();
  // The first frame asks for the news.
  frame(at(0, 0, false));
  // Opened after the first frame, since the script expects Zn before Zl.
  menu.changeMenu(12, host, keys);
  ASSERT_TRUE(until([&] { return menu.feedback.reports.list.Done; }));
  const std::vector<std::string> seen = drawn();
  EXPECT_TRUE(has(seen, "Signalements (admin)"));
  EXPECT_TRUE(has(seen, "Le pont|s'effondre"));
  // One entry of one line: its buttons' row at 94 + 31.
  click(361 + 5, 130);
  ASSERT_TRUE(until([&] { return !menu.feedback.reports.status.empty(); }));
  EXPECT_EQ(menu.feedback.reports.status, "Action refusée par le serveur.");
  // The buttons lie 78 pixels apart, at 361, 439 and 517; these two send Zc41 and Zg41.
  click(439 + 5, 130);
  click(517 + 5, 130);
  EXPECT_FALSE(menu.open) << "the menu closes to show the move";
  finish();
}

}  // namespace
