/*
 * Runs sessions against a scripted server and checks what they send, what their snapshots show and
 * how they end. Most SessionTest cases enter the world through start, which then sets the
 * session's tasks going; from there the test thread makes requests, polls snapshots with
 * eventually and takes mu to change live state. The script also orders such a test: a step that
 * expects a packet holds back the later steps until the session has sent it. The Snapshots cases
 * start no tasks, so they change the live state without the lock.
 */
#include "native/online/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/cells.h"
#include "native/online/notices.h"
#include "native/online/session_test_support.h"
#include "platform/net/conn.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;

// In the walks below a step in direction 0 adds 1 to the cell (320 to 321) and a step in direction
// 1 adds the width (322 to 337).
constexpr int64_t width = 15;

class SessionTest : public testing::Test {
 protected:
  std::unique_ptr<sessionFixture> f;
  Session& s() { return *f->session; }
  // The period is set before the tasks start. The default of one hour keeps pings out of scripts
  // that do not expect them.
  void start(Script script, std::chrono::nanoseconds ping = 1h) {
    f = std::make_unique<sessionFixture>(std::move(script));
    auto r = sessionProbe(s()).enter();
    ASSERT_TRUE(r) << r.error().Message();
    sessionProbe(s()).pingPeriod = ping;
    sessionProbe(s()).startTasks();
  }
  base::Error waitForEnd() {
    // EXPECT rather than ASSERT, which needs a function that returns void. The error is read only
    // after done closes, when the session has stored it.
    EXPECT_TRUE(sessionProbe(s()).done->waitUntil(std::chrono::steady_clock::now() + 5s));
    return s().Snapshot().Err;
  }
};

TEST_F(SessionTest, EntersWalksLeavesThroughAnExitAndLosesTheConnection) {
  const std::string walk = "GA001" + EncodeStep(0, 321) + EncodeStep(0, 322);
  const std::string exitWalk = "GA001" + EncodeStep(1, 337);
  // The number after GA in the server's answer comes back in the acknowledgement: GA1 is answered
  // by GKK1, GA2 by GKK2. Leaving through the exit sends GKK2 and then GI, which asks for the next
  // map.
  start(then(entering(), {
                             ExpectPacket(walk),
                             Send("GA1;1;7;" + EncodeStep(1, 320) + EncodeStep(0, 322)),
                             ExpectPacket("GKK1"),
                             ExpectPacket(exitWalk),
                             Send("GA2;1;7;" + EncodeStep(0, 322) + EncodeStep(1, 337)),
                             Expect(wire({"GKK2", "GI", "qping"})),
                             ExpectPacket("eD2"),
                             Send("GDM|7412|0706131722|"),
                             Send("GM|+100;1;0;7;Bob;3;30^100;1;12"),
                             Send("GDK"),
                             Send("qpong"),
                             Close(),
                         }));
  State st = s().Snapshot();
  EXPECT_EQ(st.Map, 7411);
  EXPECT_EQ(st.Date, "0706131721");
  EXPECT_EQ(st.Key, "k3y");
  EXPECT_EQ(st.Name, "Bob");
  EXPECT_EQ(st.Items.size(), 1u);
  ASSERT_TRUE(st.Actors.contains(7));
  EXPECT_EQ(st.Actors[7].Level, 12);

  ASSERT_TRUE(s().MoveAnimated(width, {320, 321, 322}));
  // Refused while the first walk is unfinished. It must send nothing, since the script expects
  // GKK1 next.
  auto r = s().MoveAnimated(width, {320, 321});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "movement pending");
  ASSERT_TRUE(eventually([&] { return s().Snapshot().MoveApproved; }));
  st = s().Snapshot();
  EXPECT_TRUE(st.Moving);
  // The path holds the starting cell as well as the two steps sent.
  EXPECT_EQ(st.Actors[7].MovementPath(width, 4096), (std::vector<int64_t>{320, 321, 322}));
  ASSERT_TRUE(s().FinishMove(322));
  EXPECT_FALSE(s().Snapshot().Moving);

  ASSERT_TRUE(s().MoveAnimated(width, {322, 337}));
  ASSERT_TRUE(eventually([&] { return s().Snapshot().MoveApproved; }));
  ASSERT_TRUE(s().FinishExit(337));
  EXPECT_TRUE(s().Snapshot().LoadingMap) << "until the server answers the exit";
  r = s().MoveAnimated(width, {337, 338});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "movement pending");
  // This sends eD2, and the server holds the new map back until it has read that packet. The
  // checks above therefore run while the map is still loading.
  ASSERT_TRUE(s().Face(2));

  base::Error end = waitForEnd();
  ASSERT_TRUE(end);
  // GDK has made the new map live by the time the connection closes, so the message names 7412
  // alone.
  EXPECT_EQ(end.Message(), "game connection on map 7412: EOF");
  EXPECT_TRUE(end.Is(net::ErrEOF()));
  st = s().Snapshot();
  EXPECT_EQ(st.Map, 7412);
  EXPECT_EQ(st.Actors[7].Cell, 100);
  EXPECT_FALSE(st.LoadingMap);
  EXPECT_FALSE(st.Moving);

  // Every request now returns the stored error itself.
  for (auto result : {s().MoveAnimated(width, {100, 101}), s().FinishMove(100), s().UseEmote(3), s().Face(1),
                      s().RedirectMove(width, {100, 101})}) {
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error() == end);
  }
  EXPECT_EQ(s().Face(8).error().Message(), "Direction invalide.") << "argument checks come first";
  EXPECT_THAT(f->server.Done(), testing::IsEmpty());
}

TEST_F(SessionTest, EnteringFailsWhenTheServerNeverAnswers) {
  // Built without start, which asserts that enter succeeds. The 300ms timeout replaces the
  // fixture's two seconds so that the silent server fails the test quickly.
  f = std::make_unique<sessionFixture>(Script{ExpectPacket("AS7"), Silent()}, 300ms);
  auto r = sessionProbe(s()).enter();
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error().Message(), testing::StartsWith("waiting for ASK|7|: "));
  // The error is wrapped with the prefix that was awaited, and its kind can still be found through
  // the wrapping.
  EXPECT_TRUE(r.error().Is(base::ErrorKind::DeadlineExceeded));
}

// The loading state is dropped with the connection; a reason that came in
// it still reaches the dialog of the live state, which the screens draw.
TEST_F(SessionTest, ConnectionLostDuringAMapChange) {
  struct {
    const char* during;
    const char* end;
    const char* dialog;
  } cases[] = {
      {"GM|+1;1;0;7;Bob;3;30", "loading map 7412 from map 7411: EOF", ""},
      {"M01|", "Déconnexion pour inactivité.: EOF",
       "Connexion interrompue avec le serveur.\n\nDéconnexion pour inactivité."},
  };
  for (const auto& c : cases) {
    // No GDK is sent, so map 7412 never becomes live and the snapshot stays on 7411. In the first
    // case the error names both maps; in the second the server's reason takes their place.
    start(then(entering(), {Send("GDM|7412|x|"), ExpectPacket("GI"), Send(c.during), Close()}));
    base::Error end = waitForEnd();
    EXPECT_EQ(end.Message(), c.end);
    State st = s().Snapshot();
    EXPECT_EQ(st.Map, 7411);
    EXPECT_FALSE(st.LoadingMap) << "the loading state is dropped";
    EXPECT_EQ(st.Dialog.Revision, *c.dialog ? 1u : 0u) << c.during;
    EXPECT_EQ(st.Dialog.Body.Text, c.dialog);
  }
}

TEST_F(SessionTest, ConnectionLostAfterTheServerSaidWhy) {
  // The server closes only after eU3, which UseEmote(3) sends below. The reason and the open
  // barter are thus in place before the connection ends.
  start(then(entering(), {ExpectPacket("eU3"), Close()}));
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).state.disconnectReason = parseNotice("Déconnexion pour inactivité.");
    sessionProbe(s()).state.npc().Barter = true;
    sessionProbe(s()).state.npc().Ack = 4;
  }
  ASSERT_TRUE(s().UseEmote(3));
  base::Error end = waitForEnd();
  EXPECT_EQ(end.Message(), "Déconnexion pour inactivité.: EOF");
  State st = s().Snapshot();
  EXPECT_TRUE(st.Dialog.OnClose);
  EXPECT_EQ(st.Dialog.Body.Text, "Connexion interrompue avec le serveur.\n\nDéconnexion pour inactivité.");
  EXPECT_FALSE(st.npc().Barter) << "an open barter closes with the session";
  EXPECT_EQ(st.npc().Ack, 4u);
}

TEST_F(SessionTest, ProtocolErrorEndsTheSessionWithoutADialog) {
  // The server stays connected after the malformed movement, so it is the packet that ends the
  // session, not an EOF. The stored reason then appears neither in the error nor in a dialog.
  start(then(entering(), {Send("GA1;1;7;ab"), Silent()}));
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).state.disconnectReason = parseNotice("bye");
    sessionProbe(s()).state.npc().Shop = true;
  }
  base::Error end = waitForEnd();
  EXPECT_EQ(end.Message(), "invalid movement broadcast");
  State st = s().Snapshot();
  EXPECT_EQ(st.Dialog.Revision, 0u);
  EXPECT_TRUE(st.npc().Shop) << "only a barter or trade invitation closes the windows";
}

TEST_F(SessionTest, KeepAlivePingsAndHoldsStillDuringAPause) {
  start(then(entering(), {ExpectPacket("ping"), ExpectPacket("ping"), Silent()}), 40ms);
  auto pings = [&] {
    std::string got = f->server.Received(0);
    size_t n = 0;
    for (size_t at = got.find("ping"); at != std::string::npos; at = got.find("ping", at + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(eventually([&] { return pings() >= 2; }));
  auto p = std::make_shared<readPause>();
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).pause = p;
  }
  // Longer than one 40ms period, so a ping already on its way is counted before the pause is
  // measured. The 200ms that follow would hold about five more.
  std::this_thread::sleep_for(60ms);
  const size_t paused = pings();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(pings(), paused);
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).pause.reset();
  }
  EXPECT_TRUE(eventually([&] { return pings() > paused; }));
}

// The hand-off parks the reader with a read deadline of now: a packet that
// was complete is applied, the bytes of an incomplete one wait in the pause
// and are read first when the reader goes on.
TEST_F(SessionTest, ReaderPauseKeepsTheUnreadBytes) {
  // The lengths are given because a NUL would end a plain literal. The first 9 bytes are the whole
  // packet cS7|5 with its NUL, then the start of a second one, cS7; the last 3 bytes complete it
  // as cS7|6.
  start(then(entering(),
             {SendRaw(std::string("cS7|5\0cS7", 9)), ExpectPacket("eD3"), SendRaw(std::string("|6\0", 3)), Silent()}));
  ASSERT_TRUE(eventually([&] { return s().Snapshot().Actors[7].Smiley == 5; }));
  auto p = std::make_shared<readPause>();
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).pause = p;
    // A deadline of now wakes the blocked read. The pause is set first, under the same lock, so
    // the reader finds it when the read times out.
    sessionProbe(s()).conn->conn().SetReadDeadline(std::chrono::steady_clock::now());
  }
  ASSERT_TRUE(p->ready.waitUntil(std::chrono::steady_clock::now() + 2s));
  EXPECT_EQ(p->partial, "cS7");
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).pause.reset();
    // The deadline is lifted before resume.put; with the old one still in force the reader's next
    // read would time out at once.
    sessionProbe(s()).conn->conn().SetReadDeadline(net::NoDeadline);
  }
  p->resume.put(true);
  // Sends eD3, which releases the rest of the split packet. Smiley 6 shows that the kept bytes
  // were joined to the new ones.
  ASSERT_TRUE(s().Face(3));
  EXPECT_TRUE(eventually([&] { return s().Snapshot().Actors[7].Smiley == 6; }));
  EXPECT_FALSE(sessionProbe(s()).done->closed());
}

TEST_F(SessionTest, CloseDuringAPauseEndsTheReader) {
  start(then(entering(), {Silent()}));
  auto p = std::make_shared<readPause>();
  bool fileClosed = false;
  p->closeFile = [&] { fileClosed = true; };
  {
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).pause = p;
    sessionProbe(s()).conn->conn().SetReadDeadline(std::chrono::steady_clock::now());
  }
  // Waits until the reader is parked, so that Close meets it there. The test never puts a value in
  // resume: closing alone must end the reader and close the file.
  ASSERT_TRUE(p->ready.waitUntil(std::chrono::steady_clock::now() + 2s));
  EXPECT_TRUE(s().Close());
  EXPECT_TRUE(sessionProbe(s()).done->waitUntil(std::chrono::steady_clock::now() + 2s));
  EXPECT_TRUE(fileClosed);
  EXPECT_FALSE(s().Close()) << "a second close fails on the closed connection";
}

class Snapshots : public testing::Test, public sessionFixture {};

TEST_F(Snapshots, ShareNothingWithTheLiveState) {
  onMap(7411, 100);
  live().Messages.emplace_back().Text = "one";
  live().Items.push_back(Item{1, 2, 3, -1, ""});
  // A vector inside a map entry, to show that the copy goes down to nested containers.
  live().Actors[8].Members.push_back({});
  State a = session->Snapshot();
  a.Actors[self].Cell = 5;
  a.Actors.erase(8);
  a.Messages.clear();
  a.Items[0].Quantity = 99;
  State b = session->Snapshot();
  EXPECT_EQ(b.Actors[self].Cell, 100);
  EXPECT_EQ(b.Actors[8].Members.size(), 1u);
  EXPECT_EQ(b.Messages.size(), 1u);
  EXPECT_EQ(b.Items[0].Quantity, 3);
  EXPECT_EQ(b.Map, 7411);
  // Comes last because written() closes the session.
  EXPECT_EQ(written(), "");
}

TEST_F(Snapshots, ExpiredEmotesEndInTheCopyOnly) {
  onMap(7411, 100);
  live().Actors[self].setEmote("3", "1000", false, clock.Now());
  live().Actors[self].Direction = 5;
  EXPECT_EQ(session->Snapshot().Actors[self].Emote, 3);
  // The emote was given a length of 1000 and the clock moves exactly one second, so an emote is
  // already over at the instant its time is up. The copy loses the emote and its start but keeps
  // the direction.
  clock.Advance(1s);
  State st = session->Snapshot();
  EXPECT_EQ(st.Actors[self].Emote, 0);
  EXPECT_TRUE(st.Actors[self].EmoteStart.IsZero());
  EXPECT_EQ(st.Actors[self].Direction, 5);
  EXPECT_EQ(live().Actors[self].Emote, 3);
}

TEST_F(Snapshots, BeforeTheFirstMap) {
  State st = session->Snapshot();
  EXPECT_EQ(st.Map, 0);
  EXPECT_TRUE(st.Actors.empty());
  EXPECT_EQ(st.Self, self);
  EXPECT_FALSE(st.LoadingMap);
}

TEST(CombatNames, PublishedWhole) {
  auto before = combatNameTables();
  SetCombatNames({{1, "Broutard"}}, {{2, "Flamiche"}});
  auto after = combatNameTables();
  EXPECT_EQ(after->monsters.at(1), "Broutard");
  EXPECT_EQ(after->spells.at(2), "Flamiche");
  // Setting the names publishes a new table and leaves the one already handed out in place.
  EXPECT_NE(before, after);
}

// The sets a screen is handed are the session's own while there is one;
// without it the null set's, whose requests fail.
TEST(RequestSets, AreTheSessionElseTheNullSet) {
  sessionFixture f;
  // The cast gives the address of the session's AllRequests part, which is what the returned
  // reference must point to.
  EXPECT_EQ(&RequestSets(f.session.get()), static_cast<AllRequests*>(f.session.get()));
  const base::Result<> offline = RequestSets(nullptr).Say("bonjour");
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error().Message(), "hors ligne");
}

}  // namespace
}  // namespace online
