/*
 * Checks the feedback channel on two levels. The first tests feed packets straight into a feedback
 * record and read its fields, which shows how lists build up, finish, get replaced and stop at
 * their limits. The later ones go through a session: they call its requests, apply server packets
 * in between and compare everything written with the exact wire text. Since written() covers the
 * whole test, a packet sent once too often fails the comparison as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

TEST(FeedbackPackets, NewsNotes) {
  feedback f;
  EXPECT_TRUE(f.packet("Zn2024-03-05|Patch %7C 1|Ligne%0Asuite"));
  // This packet and the next are consumed but add no note: one has an empty id, the other lacks
  // its third part.
  EXPECT_TRUE(f.packet("Zn|no id|x"));
  EXPECT_TRUE(f.packet("Zn2024-03-06|two parts"));
  EXPECT_TRUE(f.packet("Zn2024-03-07|a|b|c"));
  ASSERT_EQ(f.notes.size(), 2u);
  EXPECT_EQ(f.notes[0].Title, "Patch | 1");
  EXPECT_EQ(f.notes[0].Body, "Ligne\nsuite");
  EXPECT_EQ(f.notes[1].Body, "b|c") << "the third part keeps further bars";
  EXPECT_FALSE(f.done);
  EXPECT_TRUE(f.packet("Zn"));
  EXPECT_TRUE(f.done);
  // Replacement happens on this packet and not on the "Zn" before it, which only marked the list
  // complete.
  EXPECT_TRUE(f.packet("Zn2024-04-01|new|list"));
  ASSERT_EQ(f.notes.size(), 1u) << "a note after a complete list starts a new one";
  EXPECT_FALSE(f.done);
}

TEST(FeedbackPackets, BugAnswers) {
  struct {
    std::string packet;
    uint8_t code;
    int64_t wait;
  } cases[] = {{"Zb030", '0', 30}, {"Zb130", '1', 0}, {"Zb0x", '0', 0}, {"Zb2", '2', 0}, {"Zb9", '9', 0}};
  // One record serves all cases, so Seq has to rise by one each time and a wait of 30 must not
  // survive into the next answer.
  feedback f;
  int64_t seq = 0;
  for (const auto& k : cases) {
    f.pending = true;
    ASSERT_TRUE(f.packet(k.packet));
    EXPECT_EQ(f.reply.Seq, ++seq);
    EXPECT_EQ(f.reply.Code, k.code) << k.packet;
    EXPECT_EQ(f.reply.Wait, k.wait) << k.packet;
    EXPECT_FALSE(f.pending);
  }
  f.pending = true;
  // Without an answer character the packet is not taken, and the report goes on waiting.
  EXPECT_FALSE(f.packet("Zb"));
  EXPECT_TRUE(f.pending);
}

TEST(FeedbackPackets, ReportLists) {
  feedback f;
  EXPECT_TRUE(f.packet("Zr4|1|1700000000|7411|300|Ann|cass%C3%A9%7Cici%0A"));
  // Unreadable time and map fields become zero values and the report is kept. The two packets
  // after it are dropped for a missing part and an unreadable id.
  EXPECT_TRUE(f.packet("Zr5|0|x|y|z|Eve|a|b"));
  EXPECT_TRUE(f.packet("Zr6|0|1|2|3|six parts"));
  EXPECT_TRUE(f.packet("Zrx|0|1|2|3|A|B"));
  ASSERT_EQ(f.building.size(), 2u);
  const BugReport& r = f.building[0];
  EXPECT_EQ(r.ID, 4);
  EXPECT_TRUE(r.Handled);
  EXPECT_EQ(r.Created.UnixNano(), 1'700'000'000'000'000'000);
  EXPECT_EQ(r.Map, 7411);
  EXPECT_EQ(r.Cell, 300);
  EXPECT_EQ(r.Character, "Ann");
  // Only some escapes are decoded: "%7C" and "%0A" are, while "%C3%A9" stays as written.
  EXPECT_EQ(r.Message, "cass%C3%A9|ici\n");
  EXPECT_TRUE(f.building[1].Created.IsZero());
  EXPECT_EQ(f.building[1].Map, 0);
  EXPECT_EQ(f.building[1].Message, "a|b");

  // The end of a list has exactly one character after "Zl"; neither of these may close the list
  // being built.
  EXPECT_FALSE(f.packet("Zl10"));
  EXPECT_FALSE(f.packet("Zl"));
  EXPECT_TRUE(f.packet("Zl1"));
  EXPECT_EQ(f.reports.List.size(), 2u);
  EXPECT_TRUE(f.reports.Admin && f.reports.Done);
  EXPECT_EQ(f.reports.Seq, 1);
  EXPECT_TRUE(f.building.empty());
  EXPECT_TRUE(f.packet("Ze"));
  EXPECT_TRUE(f.reports.Error);
  EXPECT_EQ(f.reports.Seq, 2);
  EXPECT_EQ(f.reports.List.size(), 2u) << "a refusal keeps the list";
  EXPECT_FALSE(f.packet("Ze1"));
  // Nothing was received since the last list, so this one is empty and replaces the two reports,
  // the rights and the error mark.
  EXPECT_TRUE(f.packet("Zl0"));
  EXPECT_TRUE(f.reports.List.empty());
  EXPECT_FALSE(f.reports.Admin || f.reports.Error);
  EXPECT_EQ(f.reports.Seq, 3);
}

TEST(FeedbackPackets, ListsStopAtTheirLimits) {
  feedback f;
  for (size_t k = 0; k < MaxNewsNotes + 5; ++k) f.packet("Zn" + std::to_string(k) + "|t|b");
  EXPECT_EQ(f.notes.size(), MaxNewsNotes);
  // The same id is sent repeatedly: duplicates are kept and count toward the limit.
  for (size_t k = 0; k < MaxBuildingReports + 5; ++k) f.packet("Zr1|0|0|0|0|A|B");
  EXPECT_EQ(f.building.size(), MaxBuildingReports);
}

class Feedback : public testing::Test, public sessionFixture {};

TEST_F(Feedback, NewsIsAskedOncePerSession) {
  ASSERT_TRUE(session->RequestNews());
  // The second call succeeds too but sends nothing, as the single "Zn" written shows.
  ASSERT_TRUE(session->RequestNews());
  ASSERT_TRUE(apply("Zn2024-03-05|t|b"));
  auto [notes, done] = session->News();
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_FALSE(done);
  EXPECT_EQ(written(), wire({"Zn"}));
}

TEST_F(Feedback, NoNewsRequestOnAnEndedSession) {
  live().Err = base::Error::New("EOF");
  // Success here means that there was nothing to do, not that a request went out.
  EXPECT_TRUE(session->RequestNews());
  EXPECT_EQ(written(), "");
}

TEST_F(Feedback, BugReports) {
  const std::string limit(1000, 'e');
  // In turn: blank once trimmed, 1001 characters, and a byte that is not valid UTF-8.
  struct {
    std::string title, text, wantErr;
  } refused[] = {
      {"t", "   \n\t ", "invalid report"},
      {"t", limit + "é", "invalid report"},
      {"t", "\xff", "invalid report"},
  };
  for (const auto& k : refused) {
    auto r = session->ReportBug(k.title, k.text);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), k.wantErr);
  }
  ASSERT_TRUE(session->ReportBug("", " a|b\r\nc 100% "));
  EXPECT_TRUE(session->BugReply().second);
  EXPECT_EQ(session->ReportBug("t", "again").error().Message(), "report already sent");
  ASSERT_TRUE(apply("Zb1"));
  auto [reply, pending] = session->BugReply();
  EXPECT_FALSE(pending);
  EXPECT_EQ(reply.Seq, 1);
  EXPECT_EQ(reply.Code, '1');
  // The blanks around the text are trimmed before counting, so exactly 1000 characters pass.
  ASSERT_TRUE(session->ReportBug("Ti|tre", "  " + limit + "  "));
  // The refused reports and the one tried while another was pending left no trace here.
  EXPECT_EQ(written(), wire({"Zb|a%7Cb%0Ac 100%25", "ZbTi%7Ctre|" + limit}));
}

TEST_F(Feedback, AReportMayBeSentAgainAfterAFailedSend) {
  (void)session->Close();
  // On a closed session the send cannot succeed, and the error must be that failure, not the
  // pending mark.
  auto r = session->ReportBug("t", "text");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Message(), "report already sent");
  EXPECT_FALSE(session->BugReply().second);
  auto again = session->ReportBug("t", "text");
  ASSERT_FALSE(again);
  EXPECT_NE(again.error().Message(), "report already sent") << "the first failure left nothing pending";
}

TEST_F(Feedback, AReportLeftUnansweredMayBeGivenUp) {
  ASSERT_TRUE(session->ReportBug("v", "first"));
  EXPECT_EQ(session->ReportBug("v", "second").error().Message(), "report already sent");
  session->StopAwaitingBugReply();
  EXPECT_FALSE(session->BugReply().second);
  ASSERT_TRUE(session->ReportBug("v", "second"));
  // One answer for two reports: it clears the second's wait, whichever of them the server meant.
  ASSERT_TRUE(apply("Zb1"));
  auto [reply, pending] = session->BugReply();
  EXPECT_EQ(reply.Seq, 1) << "a late answer is still recorded";
  EXPECT_EQ(reply.Code, '1');
  EXPECT_FALSE(pending);
  EXPECT_EQ(written(), wire({"Zbv|first", "Zbv|second"}));
}

TEST_F(Feedback, ReviewRequestsIgnoreTheStoredError) {
  // An error that silences RequestNews must not stop any of the review requests.
  live().Err = base::Error::New("EOF");
  ASSERT_TRUE(session->RequestReports());
  ASSERT_TRUE(session->SetReportHandled(4, true));
  ASSERT_TRUE(session->SetReportHandled(4, false));
  ASSERT_TRUE(session->CloseReport(5));
  ASSERT_TRUE(session->GotoReport(6));
  ASSERT_TRUE(apply("Zr4|0|0|1|2|Ann|msg"));
  ASSERT_TRUE(apply("Zl0"));
  online::Reports got = session->Reports();
  ASSERT_EQ(got.List.size(), 1u);
  EXPECT_EQ(got.List[0].Character, "Ann");
  EXPECT_EQ(written(), wire({"Zl", "Zh4|1", "Zh4|0", "Zc5", "Zg6"}));
}

}  // namespace
}  // namespace online
