/*
 * Passes a live game session through a transfer record and checks that either side can carry on
 * from it. The session tests run against a scripted server: Handoff leaves a pause pending and
 * returns the record, after which CancelHandoff resumes the same session, or RestoreSession
 * followed by StartRestored continues it from the record. The record tests need no server; they
 * encode one sample, alter it and decode it again. The last two tests work as a pair, the parent
 * starting this same binary as the child and feeding it the record through a pipe.
 */
#include "native/online/handoff.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <nlohmann/json.hpp>

#include "internal/base/files.h"
#include "internal/base/limits.h"
#include "internal/base/system.h"
#include "native/online/session_test_support.h"
#include "native/online/transfer_record.h"
#include "platform/process/process.h"
#include "platform/sockshare/share.h"

namespace online {
namespace {

const std::string first = "cMK*|3|Al|one|";
// Cut at size() / 2: of its 49 characters the first 24, up to "two, the packe", arrive before the
// pause and the other 25 after it.
const std::string second = "cMK*|3|Al|two, the packet that arrives in halves|";

// The rest of a packet sent with HalfSend, with its NUL.
testkit::Step rest(const std::string& packet) {
  // The NUL is added as a counted string, because appending the literal "\0" would add nothing.
  return testkit::SendRaw(packet.substr(packet.size() / 2) + std::string(1, '\0'));
}

// A channel to this very process, so that offers have somewhere to go; its
// receiving end stays open until the next one is made.
void channelToSelf() {
  // Static, so the descriptor outlives the call; -1 marks that no channel was made yet. The old
  // end is closed only after its successor exists. A failed assertion returns from this helper
  // only, and the calling test goes on.
  static int receiving = -1;
  auto ch = sockshare::NewChannel();
  ASSERT_TRUE(ch);
  if (receiving >= 0) ::close(receiving);
  receiving = ch->Child;
  sockshare::Attach(getpid(), ch->Parent);
}

// Joins the scripted server's session to a gtest fixture. The default script stays silent; a
// derived fixture passes its own steps through the constructor.
class Handoff : public testing::Test, public sessionFixture {
 protected:
  explicit Handoff(testkit::Script script = {testkit::Silent()}) : sessionFixture(std::move(script)) {
    onMap(7411, 100);
  }
  // Starts the tasks and waits for the lines logged before the pause.
  void running(size_t lines) {
    sessionProbe(*session).startTasks();
    // Messages is polled under mu because the started tasks may append at the same time. The count
    // must match exactly: a log that has already grown past it makes the wait fail.
    ASSERT_TRUE(eventually([&] {
      std::lock_guard lock(sessionProbe(*session).mu);
      return live().Messages.size() == lines;
    }));
  }
  size_t lines() {
    std::lock_guard lock(sessionProbe(*session).mu);
    return live().Messages.size();
  }
};

// Each case puts one obstacle in the way of an otherwise idle session and expects the same
// refusal. The tasks are not started here, so the state is changed without taking mu.
TEST_F(Handoff, RefusedUnlessIdle) {
  struct {
    const char* name;
    void (*set)(Session&);
  } cases[] = {
      {"walking", [](Session& s) { sessionProbe(s).state.Moving = true; }},
      {"approved move", [](Session& s) { sessionProbe(s).state.MoveApproved = true; }},
      {"fight", [](Session& s) { sessionProbe(s).state.combat().Active = true; }},
      {"shop", [](Session& s) { sessionProbe(s).state.npc().Shop = true; }},
      {"trade", [](Session& s) { sessionProbe(s).state.npc().PlayerTrade = true; }},
      {"dialog", [](Session& s) { sessionProbe(s).state.npc().Actor = -3; }},
      {"waypoints", [](Session& s) { sessionProbe(s).state.Portail.Open = true; }},
      {"lobby request", [](Session& s) { sessionProbe(s).state.lobby().pending = true; }},
      {"map change", [](Session& s) { sessionProbe(s).loading = std::make_unique<State>(); }},
      {"map exit", [](Session& s) { sessionProbe(s).exitGI = true; }},
      {"ended", [](Session& s) { sessionProbe(s).state.Err = base::Error::New("gone"); }},
  };
  for (const auto& c : cases) {
    State saved = live();
    c.set(*session);
    auto r = session->Handoff(getpid());
    // A handoff that wrongly succeeds yields the empty string, which fails the comparison without
    // asking a successful result for its error.
    EXPECT_EQ(r ? "" : r.error().Message(), "session unavailable for handoff") << c.name;
    // A refusal must leave no pause behind, or the next case would be refused for that instead of
    // its own obstacle.
    EXPECT_EQ(sessionProbe(*session).pause, nullptr) << c.name;
    live() = saved;
    // These two stand beside the state, so putting back the saved copy does not clear them.
    sessionProbe(*session).loading.reset();
    sessionProbe(*session).exitGI = false;
  }
  // The session is idle again by now, so this refusal comes from process id 0 alone.
  auto r = session->Handoff(0);
  EXPECT_EQ(r ? "" : r.error().Message(), "session unavailable for handoff");
  EXPECT_TRUE(session->CancelHandoff()) << "nothing to resume";
}

class HandoffOfAHalfPacket : public Handoff {
 protected:
  // After the half packet the server waits 400 ms, which gives the test time to pause the session
  // before the rest is sent. The expected "BM*|ok|" then proves that the resumed session can still
  // write.
  HandoffOfAHalfPacket()
      : Handoff({testkit::Send(first), testkit::HalfSend(second), testkit::Wait(std::chrono::milliseconds(400)),
                 rest(second), testkit::ExpectPacket("BM*|ok|"), testkit::Silent()}) {}
};

TEST_F(HandoffOfAHalfPacket, CancelledHandoffReadsOnWithTheHalfPacket) {
  channelToSelf();
  running(1);
  // Half a packet adds no line to the log, so nothing can be polled for; the sleep gives it time
  // to reach the reader, well inside the server's 400 ms wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto record = session->Handoff(getpid());
  ASSERT_TRUE(record) << record.error().Message();
  auto again = session->Handoff(getpid());
  EXPECT_EQ(again ? "" : again.error().Message(), "session unavailable for handoff") << "a pause is pending";
  auto t = decodeTransfer(*record);
  ASSERT_TRUE(t);
  // The record carries the 24 characters that were read but did not yet form a packet.
  EXPECT_EQ(t->Prefix, second.substr(0, second.size() / 2));

  ASSERT_TRUE(session->CancelHandoff());
  // The second line can only appear if the resumed reader kept its half: the server sends the
  // remaining 25 characters and never repeats the first 24.
  ASSERT_TRUE(eventually([&] { return lines() == 2; }));
  EXPECT_EQ(live().Messages[1].Text, "two, the packet that arrives in halves");
  ASSERT_TRUE(session->Say("ok"));
  EXPECT_FALSE(live().Err);
  (void)written();
}

TEST_F(HandoffOfAHalfPacket, FailedExportResumesTheSession) {
  running(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // No channel leads to this process id: the offer fails after the socket
  // was taken out of the connection, which the resume rebuilds.
  auto record = session->Handoff(getpid() + 100000);
  ASSERT_FALSE(record);
  EXPECT_NE(record.error().Message().find("no channel to process"), std::string::npos) << record.error().Message();
  // Handoff undid its own pause here; the test makes no call to CancelHandoff.
  EXPECT_EQ(sessionProbe(*session).pause, nullptr);
  // The half packet has to survive the rebuilt connection as well, or the log would stay at one
  // line.
  ASSERT_TRUE(eventually([&] { return lines() == 2; }));
  ASSERT_TRUE(session->Say("ok"));
  (void)written();
}

TEST_F(Handoff, FailedResumeEndsTheSessionWithItsError) {
  channelToSelf();
  running(0);
  ASSERT_TRUE(session->Handoff(getpid()));
  {
    // The inner block ends the lock before CancelHandoff is called, so that call does not run with
    // mu held by this thread.
    std::lock_guard lock(sessionProbe(*session).mu);
    // A second handle that can no longer be made into a connection.
    sockshare::Release(sessionProbe(*session).pause->file);
    // 1 << 20 is 1048576, a descriptor number this process is not expected to have open.
    sessionProbe(*session).pause->file = 1 << 20;
  }
  // A resume that fails is final: the call reports false, done closes and the state keeps the
  // error, so no session is left half alive.
  EXPECT_FALSE(session->CancelHandoff());
  EXPECT_TRUE(eventually([&] { return sessionProbe(*session).done->closed(); }));
  std::lock_guard lock(sessionProbe(*session).mu);
  ASSERT_TRUE(live().Err);
  EXPECT_NE(live().Err.Message().find("resume after handoff"), std::string::npos);
}

// One process plays both ends here: it offers the socket to its own process id and then restores
// from the record as a child would.
TEST_F(Handoff, RestoredSessionWhoseFirstWriteFails) {
  auto ch = sockshare::NewChannel();
  ASSERT_TRUE(ch);
  sockshare::Attach(getpid(), ch->Parent);
  auto [name, value] = sockshare::ChildVariable(*ch);
  // A real child finds this variable in its environment from the start. Here it is set by hand
  // before RestoreSession and removed right after, so that later tests do not see it.
  base::sys::SetEnv(name.c_str(), value.c_str());
  running(0);
  auto record = session->Handoff(getpid());
  ASSERT_TRUE(record);
  auto restored = RestoreSession(*record);
  base::sys::UnsetEnv(name.c_str());
  ::close(ch->Child);
  ASSERT_TRUE(restored) << restored.error().Message();
  // The first star opens the result, the second the pointer inside it; restored keeps owning the
  // session, so it must outlive s.
  Session& s = **restored;
  // Closed between restoring and starting, so that the first write of StartRestored meets a closed
  // connection.
  ASSERT_TRUE(sessionProbe(s).conn->conn().Close());
  EXPECT_TRUE(s.StartRestored().error().Is(net::ErrClosed()));
  // No wait is needed: by the time StartRestored returns its error, done is closed and the same
  // error stands in the state.
  EXPECT_TRUE(sessionProbe(s).done->closed());
  ASSERT_TRUE(sessionProbe(s).state.Err);
  EXPECT_TRUE(sessionProbe(s).state.Err.Is(net::ErrClosed()));
}

// A state with something in most of its records.
State sampleState() {
  // Values that the record carries end up in the bytes compared with the golden file, so changing
  // one here calls for a new golden file too.
  State s;
  s.Self = 7;
  s.Map = 7411;
  s.ServerID = 601;
  s.Date = "0706131721";
  s.Name = "Lune";
  s.Level = 42;
  s.HP = 310;
  s.MaxHP = 400;
  s.Breakdown[3] = {10, 2, 1, 0};
  // Thirteen different numbers, so that a shifted or shortened array shows up; the golden test
  // reads index 12 and expects 13.
  s.SpellBoosts[161] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  s.Items = {{40, 311, 2, -1, "7d#5#0#0#"}};
  s.Spells = {{161, 3, 1}};
  s.ItemSets[5].Templates[0] = 311;
  Actor& a = s.Actors[7];
  a.ID = 7;
  a.Cell = 100;
  a.Name = "Lune";
  a.Colors = {1, 2, 3};
  a.SpeechUntil = base::Time(1'700'000'004'000'000'000, 1);
  a.Members = {Member{}};
  s.Contacts = {{12, "friend", "Bob", true}};
  s.SessionIgnores = {"Eve"};
  Message line;
  line.Channel = "$";
  line.Name = "Bob";
  line.Text = "vends °0";
  line.ID = 12;
  // Not encoded with the message: sampleRecord copies it to ItemData, and the decoded message has
  // it empty.
  line.itemData = "311!7d#5#0#0#";
  s.appendMessage(line, base::Time(1'700'000'001'000'000'000, 1));
  s.Dialog.Revision = 3;
  s.Dialog.Title = "Informations";
  s.SoulRevision = 2;
  s.GroundItems[250] = 311;
  s.DepletedWells[3] = true;
  // A negative key, to show that the sign survives the encoding.
  s.GroupXP[-5] = 1200;
  s.Portail.Destinations = {{7412, 20}};
  s.Party.Inviter = "Bob";
  s.Jobs = {Job{.ID = 24,
                .Level = 3,
                .XPMin = 0,
                .XP = 10,
                .XPMax = 20,
                .Skills = {{6, {1, 3, 1, 3000}}},
                .Options = {.Flags = 1, .MinSlots = 4},
                .OptionsRevision = 1}};
  s.Emotes = KnownEmotes;
  s.npc().Ack = 9;
  // The regeneration fields are left out of the encoded state and travel in the record's own
  // RegenStart and RegenInterval. The disconnect reason below is not carried at all, and the
  // golden test expects it empty.
  s.regenStart = base::Time(1'700'000'000'500'000'000, 1);
  s.regenInterval = std::chrono::milliseconds(2000);
  s.disconnectReason.Text = "not carried";
  return s;
}

transfer sampleRecord() {
  transfer t;
  t.Version = 1;
  t.Info = {4242, 17};
  t.State = sampleState();
  // Exactly 11 characters, the beginning of an unfinished packet without a NUL.
  t.Prefix = std::string("cMK*|3|Al|t", 11);
  // One entry for each message, in the order of the messages; RestoreSession refuses a record
  // whose counts differ.
  for (const Message& m : t.State.Messages) t.ItemData.push_back(m.itemData);
  t.LastEmote = base::Time(1'700'000'002'000'000'000, 1);
  t.RegenStart = t.State.regenStart;
  t.RegenInterval = t.State.regenInterval;
  return t;
}

// Guards the layout in both directions: today's encoder must produce the stored bytes, and today's
// decoder must read them.
TEST(TransferRecord, GoldenRecord) {
  const std::string golden = std::string(BRENLO_TESTDATA) + "/session_record_v1.cbor";
  auto encoded = encodeTransfer(sampleRecord());
  ASSERT_TRUE(encoded);
  // With the variable set, the file is rewritten and then read back, so the byte comparison of
  // that run proves nothing; only the decoding checks still do.
  if (std::getenv("BRENLO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(base::WriteFileAtomic(golden, *encoded));
  }
  auto want = base::ReadFile(golden);
  ASSERT_TRUE(want) << want.error().Message();
  EXPECT_EQ(*encoded, *want) << "the record layout changed: older releases must still read it";

  // Decodes the stored file and not the fresh encoding, so these checks hold for a record written
  // earlier.
  auto t = decodeTransfer(*want);
  ASSERT_TRUE(t) << t.error().Message();
  const State& s = t->State;
  EXPECT_EQ(t->Info.Process, 4242);
  EXPECT_EQ(t->Info.Handle, 17);
  EXPECT_EQ(t->Prefix, "cMK*|3|Al|t");
  EXPECT_EQ(t->ItemData, std::vector<std::string>{"311!7d#5#0#0#"});
  EXPECT_EQ(t->LastEmote.UnixNano(), 1'700'000'002'000'000'000);
  EXPECT_EQ(t->RegenInterval, std::chrono::milliseconds(2000));
  EXPECT_EQ(s.Map, 7411);
  EXPECT_EQ(s.Name, "Lune");
  EXPECT_EQ(s.Breakdown[3].Gifts, 1);
  EXPECT_EQ(s.SpellBoosts.at(161)[12], 13);
  EXPECT_EQ(s.Items, sampleState().Items);
  EXPECT_EQ(s.ItemSets.at(5).Templates[0], 311);
  EXPECT_EQ(s.Actors.at(7).Colors, (std::array<int64_t, 3>{1, 2, 3}));
  // sampleState never sets the scale; 100 is the default, and it has to come back as such.
  EXPECT_EQ(s.Actors.at(7).ScaleX, 100);
  EXPECT_EQ(s.Actors.at(7).SpeechUntil.UnixNano(), 1'700'000'004'000'000'000);
  EXPECT_TRUE(s.Actors.at(7).EmoteUntil.IsZero());
  EXPECT_EQ(s.Contacts[0].Name, "Bob");
  EXPECT_TRUE(s.Contacts[0].Online);
  EXPECT_EQ(s.SessionIgnores, std::vector<std::string>{"Eve"});
  ASSERT_EQ(s.Messages.size(), 1u);
  EXPECT_EQ(s.Messages[0].Text, "vends °0");
  EXPECT_EQ(s.Messages[0].itemData, "") << "item data travels beside the state";
  EXPECT_EQ(s.ReceivedAt[0].UnixNano(), 1'700'000'001'000'000'000);
  EXPECT_EQ(s.Dialog.Revision, 3u);
  EXPECT_EQ(s.GroupXP.at(-5), 1200);
  EXPECT_TRUE(s.DepletedWells.at(3));
  EXPECT_EQ(s.Portail.Destinations[0].Cost, 20);
  EXPECT_EQ(s.Party.Inviter, "Bob");
  EXPECT_EQ(s.Jobs[0].XP, 10);
  EXPECT_EQ(s.Jobs[0].Skills[0].Params[3], 3000);
  EXPECT_EQ(s.Jobs[0].Options.Flags, 1);
  EXPECT_EQ(s.Jobs[0].Options.MinSlots, 4);
  EXPECT_EQ(s.Emotes, KnownEmotes);
  EXPECT_EQ(s.npc().Ack, 9u);
  EXPECT_EQ(s.disconnectReason.Text, "");
  EXPECT_TRUE(s.regenStart.IsZero());
}

// Edits an encoded record as a JSON tree: unknown fields must be ignored at every depth tried, and
// absent ones must fall back to their defaults.
TEST(TransferRecord, NewerAndOlderFields) {
  auto j = nlohmann::json::from_cbor(*encodeTransfer(sampleRecord()));
  j["Future"] = {1, 2};
  j["State"]["Weather"] = "rain";
  // Actors is encoded as an array of key and value pairs, so [0][1] is the actor stored under id
  // 7.
  j["State"]["Actors"][0][1]["Mood"] = 3;
  j["State"].erase("Map");
  j["State"].erase("Contacts");
  // In the record MinSlots sits directly in the job, although the struct keeps it under Options.
  j["State"]["Jobs"][0].erase("MinSlots");
  j.erase("LastEmote");
  auto bytes = nlohmann::json::to_cbor(j);
  auto t = decodeTransfer(std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(t) << t.error().Message();
  EXPECT_EQ(t->State.Map, 0);
  EXPECT_TRUE(t->State.Contacts.empty());
  EXPECT_EQ(t->State.Jobs[0].Options.Flags, 1);
  // The sample held 4, so 2 can only be the default, while Flags beside it keeps its 1.
  EXPECT_EQ(t->State.Jobs[0].Options.MinSlots, 2) << "an older record has no least slot count";
  EXPECT_TRUE(t->LastEmote.IsZero());
  EXPECT_EQ(t->State.Actors.at(7).Name, "Lune");

  // The same tree decoded a moment ago, so the text in place of a number is the only cause of the
  // refusal. One bad field rejects the whole record.
  j["State"]["Level"] = "forty";
  bytes = nlohmann::json::to_cbor(j);
  EXPECT_FALSE(decodeTransfer(std::string(bytes.begin(), bytes.end()))) << "a field of the wrong type";
  EXPECT_FALSE(decodeTransfer("not a record"));
  EXPECT_FALSE(decodeTransfer(""));
}

// The record comes from the parent process: a deep one is an error, not a
// stack overflow.
TEST(TransferRecord, NestingIsBounded) {
  // A record {"Future": [[...[0]...]]} with the given number of arrays.
  auto nested = [](size_t arrays) {
    // In CBOR, A1 opens a map of one pair and 66 a text of six bytes. The literal is split because
    // a hex escape takes in every hex digit that follows, and the F of "Future" is one.
    std::string bytes =
        "\xA1\x66"
        "Future";
    // 81 is an array of one element, so each byte adds a level; the zero after them is the
    // innermost value.
    bytes.append(arrays, '\x81');
    bytes += '\x00';
    return bytes;
  };
  // With the limit of 64 named in the message, 63 arrays and the surrounding map make 64 levels
  // and pass; 64 arrays make 65 and fail.
  EXPECT_TRUE(decodeTransfer(nested(base::MaxRecordDepth - 1))) << "up to the limit, the record itself counted";
  // The second size, over a million arrays, would exhaust the stack if the decoder went down one
  // call per level before checking.
  for (size_t arrays : {size_t(base::MaxRecordDepth), size_t(1) << 20}) {
    auto t = decodeTransfer(nested(arrays));
    ASSERT_FALSE(t) << arrays;
    EXPECT_EQ(t.error().Message(), "decode session record: nested deeper than 64 levels");
  }
}

// These records all encode without trouble and are refused by RestoreSession. No channel is set
// up, so the refusal has to come before any socket is fetched.
TEST(TransferRecord, UnsupportedRecords) {
  struct {
    const char* name;
    void (*change)(transfer&);
  } cases[] = {
      {"version 2", [](transfer& t) { t.Version = 2; }},
      {"no version", [](transfer& t) { t.Version = 0; }},
      {"item data of two lines for one", [](transfer& t) { t.ItemData.push_back(""); }},
      {"no item data", [](transfer& t) { t.ItemData.clear(); }},
      {"prefix beyond the reader's buffer", [](transfer& t) { t.Prefix.assign(packetBufferSize + 1, 'x'); }},
  };
  for (const auto& c : cases) {
    // A fresh sample for each case, so that only one thing is wrong with it. The sample has one
    // message, hence two or zero item data entries do not fit.
    transfer t = sampleRecord();
    c.change(t);
    auto s = RestoreSession(*encodeTransfer(t));
    EXPECT_EQ(s ? "" : s.error().Message(), "unsupported session snapshot") << c.name;
  }
}

// The new process of HandoffProcess.LiveSessionMovesToAChild: run by the
// test binary itself with the record on its standard input.
constexpr const char* childVariable = "BRENLO_HANDOFF_TEST_CHILD";

TEST(HandoffProcess, Child) {
  // In an ordinary run of the whole binary the variable is absent and this test is skipped.
  if (!std::getenv(childVariable)) {
    GTEST_SKIP() << "run by LiveSessionMovesToAChild";
  }
  std::string record;
  char buf[4096];
  // Reads until end of file, which comes only when the parent closes its end of the pipe; a read
  // error also ends the loop.
  for (ssize_t n; (n = ::read(0, buf, sizeof buf)) > 0;) record.append(buf, size_t(n));
  auto restored = RestoreSession(record);
  ASSERT_TRUE(restored) << restored.error().Message();
  Session& s = **restored;
  // The two lines are the linked item added by the parent and the first packet. The half packet
  // waits as the prefix until StartRestored.
  ASSERT_EQ(sessionProbe(s).state.Messages.size(), 2u) << "the half packet is not applied before the take-over";
  EXPECT_EQ(sessionProbe(s).state.Messages[0].itemData, "311!7d#5#0#0#");
  EXPECT_EQ(sessionProbe(s).state.regenInterval, std::chrono::milliseconds(1500));
  EXPECT_FALSE(sessionProbe(s).lastEmote.IsZero());
  EXPECT_TRUE(sessionProbe(s).state.spellRanks.empty());
  ASSERT_TRUE(s.StartRestored());
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(sessionProbe(s).mu);
    return sessionProbe(s).state.Messages.size() == 3;
  }));
  EXPECT_EQ(sessionProbe(s).state.Messages[2].Text, "two, the packet that arrives in halves");
  // The server's script waits for this line, so the parent also learns from it that the child
  // really ran and was not skipped.
  ASSERT_TRUE(s.Say("got two"));
}

TEST(HandoffProcess, LiveSessionMovesToAChild) {
  // The rest of the halved packet goes out once the parent has handed the
  // session on, however long the child takes to start: sent earlier, the
  // parent would read it and the child would have nothing left to finish.
  std::promise<void> handedOn;
  // Shared, because the lambda that holds it goes into the script and a plain future cannot be
  // copied.
  std::shared_future<void> handed = handedOn.get_future().share();
  // The wait for the handoff is limited to 60 seconds, so a parent that fails early does not block
  // the server for good.
  testkit::ScriptServer server(
      {{testkit::Send(first), testkit::HalfSend(second),
        testkit::Call([handed] { handed.wait_for(std::chrono::seconds(60)); }),
        testkit::Wait(std::chrono::milliseconds(100)), rest(second), testkit::ExpectPacket("SX"),
        testkit::ExpectPacket("BM*|got two|"), testkit::Silent()}});
  auto sock = socket::open(server.Address());
  ASSERT_TRUE(sock);
  auto session = std::make_unique<Session>(std::move(*sock), 7);
  {
    // Filled before startTasks, while no task can touch the state, hence without the lock. The
    // linked line counts as the first of the two awaited below.
    State& s = sessionProbe(*session).state;
    s.Map = 7411;
    s.Actors[7].ID = 7;
    s.regenStart = base::SystemClock().Now();
    s.regenInterval = std::chrono::milliseconds(1500);
    Message linked;
    linked.Text = "°0";
    linked.Channel = "$";
    linked.itemData = "311!7d#5#0#0#";
    s.appendMessage(linked, base::SystemClock().Now());
  }
  sessionProbe(*session).lastEmote = base::SystemClock().Now();
  sessionProbe(*session).conn->conn().SetDeadline(net::NoDeadline);
  sessionProbe(*session).startTasks();
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(sessionProbe(*session).mu);
    return sessionProbe(*session).state.Messages.size() == 2;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  // The channel comes before the child, whose environment has to name it from the start. Attach
  // needs the child's process id and so follows the start, but must precede Handoff, which looks
  // the channel up by that id.
  auto ch = sockshare::NewChannel();
  ASSERT_TRUE(ch);
  auto self = process::SelfPath();
  ASSERT_TRUE(self);
  process::Options opts;
  opts.program = *self;
  opts.args = {"--gtest_filter=HandoffProcess.Child"};
  opts.setEnv = {sockshare::ChildVariable(*ch), {childVariable, "1"}};
  opts.in = process::Stream::Pipe();
  auto child = process::Process::Start(opts);
  ::close(ch->Child);
  ASSERT_TRUE(child) << child.error().Message();
  sockshare::Attach(child->Pid(), ch->Parent);

  auto record = session->Handoff(child->Pid());
  // Set before the assertion, so the server is released even when the handoff failed.
  handedOn.set_value();
  ASSERT_TRUE(record) << record.error().Message();
  // A pipe may take only part of the record at a time, so the loop writes on from where the last
  // write stopped.
  for (std::string_view left = *record; !left.empty();) {
    ssize_t n = ::write(child->Stdin(), left.data(), left.size());
    ASSERT_GT(n, 0);
    left.remove_prefix(size_t(n));
  }
  // Gives the child its end of file; without it the child would read forever and Wait would not
  // return.
  child->CloseStdin();
  // The take-over: the old session goes without ending the connection.
  (void)session->Close();
  session.reset();

  auto exit = child->Wait();
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->Success()) << "the child's checks failed";
  auto failures = server.Done();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace online
