// The contacts window against a real session on the scripted game server,
// with hostile names typed by the player and sent by the server.
#include <gtest/gtest.h>

#include <chrono>

#include "native/online/session_test_support.h"
#include "native/social/contacts.h"
#include "testkit/screen_frame.h"

namespace social {
namespace {

// The packets written, split at their line feed and NUL ends.
std::vector<std::string> packets(const std::string& written) {
  std::vector<std::string> out;
  const std::string end("\n\0", 2);
  size_t at = 0;
  for (size_t e = written.find(end); e != std::string::npos; e = written.find(end, at)) {
    out.push_back(written.substr(at, e - at));
    at = e + 2;
  }
  if (at < written.size()) out.push_back(written.substr(at));
  return out;
}

TEST(ContactsOnline, RequestsCarryNoRawSeparatorsFromPlayerOrServerText) {
  online::sessionFixture f;
  f.onMap(10340, 320);
  {
    online::sessionProbe p = f.probe();
    std::lock_guard lock(p.mu);
    p.state.Name = "Moi";
    p.state.Contacts = {{1, "friend", "Aya", true}, {2, "friend", "Bad|Name", true}, {3, "enemy", "Line\nFeed", false}};
    online::Actor& a = p.state.Actors[9];
    a.ID = 9;
    a.Kind = 1;
    a.Name = "aya";
  }
  Requests r{*f.session, *f.session};
  testkit::ScreenFrame s(742, 557);
  Contacts c;
  c.Show();
  auto frame = [&](double x, double y, bool click) {
    s.state = f.session->Snapshot();
    s.in.X = int64_t(x);
    s.in.Y = int64_t(y);
    s.in.Clicked = click;
    ui::Frame& fr = s.Frame();
    fr.Owner.Take(&c, c.Wants(fr));
    const ui::Outcome out = c.Frame(fr, r);
    s.in.Clicked = false;
    s.in.Text.clear();
    s.in.Pressed.Clear();
    return out;
  };
  frame(300, 300, false);  // the first refresh
  s.in.Text = "Ev|il;\n\x01";
  s.in.Pressed.Add(13);
  frame(300, 300, false);
  EXPECT_TRUE(c.notice.empty()) << c.notice;
  frame(566 - 12, 199, true);  // the cross of "Bad|Name", row 1
  EXPECT_EQ(c.notice, "nom de contact invalide");
  frame(566 - 150, 175, true);  // trade with Aya, on the map
  EXPECT_FALSE(c.Open);
  c.Show();
  frame(300, 300, false);
  frame(566 - 12, 175, true);  // remove Aya
  const ui::Outcome out = frame(566 - 60, 199, true);
  EXPECT_EQ(out.Whisper, "Bad|Name") << "a whisper is the chat prompt's draft, no packet";
  c.Show();
  frame(321 + 50, 110, true);  // the enemies tab
  frame(721 - 12, 175, true);  // the cross of "Line\nFeed"
  EXPECT_EQ(c.notice, "nom de contact invalide");
  s.clock.Advance(std::chrono::seconds(5));
  frame(300, 300, false);

  const std::vector<std::string> sent = packets(f.written());
  for (const std::string& p : sent) {
    EXPECT_EQ(p.find('\n'), std::string::npos) << p;
    EXPECT_EQ(p.find('\0'), std::string::npos) << p;
  }
  EXPECT_EQ(std::ranges::count(sent, std::string("cL+friend|Evil")), 1);
  EXPECT_EQ(std::ranges::count(sent, std::string("cL-Aya")), 1);
  EXPECT_EQ(std::ranges::count(sent, std::string("ER1|9")), 1);
  EXPECT_GE(std::ranges::count(sent, std::string("cL")), 3) << "at the openings, after each change and every 5 s";
  for (const std::string& p : sent) {
    if (p.starts_with("cL+") || p.starts_with("cL-")) {
      EXPECT_EQ(p.find('|', p.find('|') + 1), std::string::npos) << p;
      EXPECT_EQ(p.find("Bad"), std::string::npos) << p;
    }
  }
}

}  // namespace
}  // namespace social
