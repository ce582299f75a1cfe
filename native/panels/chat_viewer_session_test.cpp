// The chat viewer over the quest journal against the real session on the
// scripted server: the journal's copy drawn underneath the viewer sends
// nothing, however many frames the viewer stays open.
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/panels_test_support.h"

namespace panels {
namespace {

class ChatViewerSession : public online::transcriptTest {};

TEST_F(ChatViewerSession, TheJournalUnderneathAsksNothing) {
  using namespace testkit;
  // The script runs in order: the server answers the first QL with quests 5 and 6 and the first
  // QS5 with steps for quest 5, then answers the second QL with quests 5 and 8. The last QS5 gets
  // no reply.
  start(online::then(online::entering(), {
                                             ExpectPacket("QL"),
                                             Send("QL|5;0;1|6;1;2"),
                                             ExpectPacket("QS5"),
                                             Send("QS5|40|31,0||41|0;"),
                                             // Some other part of the game asks for the list again.
                                             ExpectPacket("QL"),
                                             Send("QL|5;0;1|8;0;3"),
                                             ExpectPacket("QS5"),
                                         }));
  liveRequests r(s());
  desk d;
  d.p.Session = &r;
  d.p.Kind = "quests";
  // One turn of the loop takes a fresh snapshot, draws, then clears the click and the batch.
  // Without that a click would count again in the next frame.
  auto frame = [&] {
    d.s.state = s().Snapshot();
    const Outcome out = d.p.Frame(d.s.Frame(), r);
    EXPECT_EQ(out.Status, "");
    d.s.in.Clicked = false;
    d.s.in.Left = false;
    d.s.batch.Vertices.clear();
    d.s.batch.ClearTexts();
  };
  frame();
  ASSERT_TRUE(seen([](const online::State& st) { return st.Quests.size() == 2; }));
  frame();
  d.click(500, 102 + 5);
  frame();
  ASSERT_TRUE(seen([](const online::State& st) {
    return !st.Quests.empty() && st.Quests[0].ID == 5 && !st.Quests[0].Steps.empty();
  }));
  frame();

  d.p.InspectChatItem({0, dump::ring, 1, -1, "7d#5"});
  frame();
  // The revision is read before the request goes out, so even a reply that arrives at once counts
  // as a change.
  const uint64_t before = s().Snapshot().QuestRevision;
  ASSERT_TRUE(s().RequestQuests());
  ASSERT_TRUE(seen([&](const online::State& st) { return st.QuestRevision != before; }));
  // The new list has arrived by now, so a journal copy that reacted to it would send another QS5
  // here and lengthen the transcript compared at the end.
  for (int k = 0; k < 50; ++k) frame();
  EXPECT_EQ(d.p.Kind, "chatItem");

  d.click(450, 318);
  d.s.in.Left = true;
  frame();
  EXPECT_EQ(d.p.Kind, "quests") << "Fermer brings the journal back";
  // The script does not answer the steps requested on return, so these frames show that the
  // request is not repeated while it waits.
  for (int k = 0; k < 5; ++k) frame();
  finish();
  const std::string heard = f->server.Received(0);
  const std::string entered = online::wire({"cL"});
  ASSERT_NE(heard.find(entered), std::string::npos);
  EXPECT_EQ(heard.substr(heard.find(entered) + entered.size()), online::wire({"QL", "QS5", "QL", "QS5"}))
      << "one step request for the selection, one after the viewer closes";
}

}  // namespace
}  // namespace panels
