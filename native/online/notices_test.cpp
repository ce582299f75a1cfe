/*
 * Checks how notice markup becomes a Message with styled runs, and how such messages reach the one
 * dialog of a Chat. The first two tests call the parser and the default texts directly. The other
 * two drive a Chat and read Dialog.Revision, which counts how often the dialog was set. In the
 * rank test the order matters, because the catalogue texts are published only after the first
 * call.
 */
#include "native/online/notices.h"

#include <gtest/gtest.h>

#include "native/online/catalogue_test_support.h"

namespace online {
namespace {

NoticeRun plain(std::string t) { return {std::move(t)}; }
NoticeRun bold(std::string t) { return {std::move(t), true}; }
// The flags after the text stand for bold, underlined and blue in that order, so blue has to spell
// out the two before it.
NoticeRun blue(std::string t) { return {std::move(t), false, false, true}; }

TEST(Notices, MarkupIntoRuns) {
  struct {
    std::string markup, text;
    // Runs are expected empty when nothing is styled or broken, as for "3 < 4" or the red font,
    // whereas a wholly bold text still gives one run.
    std::vector<NoticeRun> runs;
  } cases[] = {
      {"a<b>b</b>c", "abc", {plain("a"), bold("b"), plain("c")}},
      {"<B>x</B>", "x", {bold("x")}},
      {"x<br>y", "x\ny", {plain("x"), plain("\n"), plain("y")}},
      {"x<BR/>y", "xy", {plain("x"), plain("y")}},
      {"<font color=\"#FF0000\">r</font>", "r", {}},
      {"<font color=\"#0000FF\">b</font>", "b", {blue("b")}},
      {"<u><b>x</b></u>", "x", {{"x", true, true}}},
      {"3 < 4", "3 < 4", {}},
      {"&lt;b&gt;", "<b>", {}},
      {"plain text", "plain text", {}},
      {"<b>plain text</b>", "plain text", {bold("plain text")}},
      {"<i>", "", {}},
      {"<b>unclosed <u", "unclosed <u", {bold("unclosed <u")}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    Message m = parseNotice(c.markup);
    EXPECT_EQ(m.Text, c.text) << c.markup;
    EXPECT_EQ(m.Channel, "i");
    EXPECT_EQ(m.Runs(), c.runs) << c.markup;
  }
}

TEST(Notices, DeathNoticeAndSoulQuestionDefaults) {
  Message m = soulMessage();
  EXPECT_EQ(m.Text, "Tu as succombé à tes blessures. Tu peux attendre un prêtre ou libérer ton âme (/release).");
  EXPECT_EQ(m.Notice, 1);
  SoulQuestion q = SoulPrompt();
  EXPECT_EQ(q.Title, "Informations");
  EXPECT_EQ(q.Question, m.Text + "\n\nVeux-tu libérer ton âme maintenant ?");
  EXPECT_EQ(q.Yes, "Oui");
  EXPECT_EQ(q.No, "Non");
}

TEST(Notices, LostConnectionDialog) {
  Chat chat;
  chat.disconnected();
  // Without a disconnect reason the dialog stays untouched.
  EXPECT_EQ(chat.Dialog.Revision, 0u);

  // Starting at 4 shows that the revision is raised by one and not set to a fixed value.
  chat.Dialog.Revision = 4;
  chat.disconnectReason = parseNotice("Déconnexion pour inactivité.");
  chat.disconnected();
  EXPECT_TRUE(chat.Dialog.OnClose);
  EXPECT_EQ(chat.Dialog.Revision, 5u);
  EXPECT_EQ(chat.Dialog.Title, "Connexion");
  EXPECT_EQ(chat.Dialog.Body.Text, "Connexion interrompue avec le serveur.\n\nDéconnexion pour inactivité.");
  EXPECT_EQ(chat.Dialog.Body.Runs(), (std::vector<NoticeRun>{plain("Connexion interrompue avec le serveur.\n\n"),
                                                             plain("Déconnexion pour inactivité.")}));

  chat.disconnectReason = parseNotice("<b>Maintenance</b>");
  chat.disconnected();
  EXPECT_EQ(chat.Dialog.Revision, 6u);
  EXPECT_EQ(chat.Dialog.Body.Runs(),
            (std::vector<NoticeRun>{plain("Connexion interrompue avec le serveur.\n\n"), bold("Maintenance")}));
}

TEST_F(CatalogueTest, RankNoticesSetOneDialogPerPiece) {
  Chat chat;
  chat.rankNotices("Im082;x|083;y");
  EXPECT_EQ(chat.Dialog.Revision, 0u) << "no dialog without catalogue texts";

  publish("INFOS_82\trang %1\nINFOS_83\tgrade %1\nINFORMATIONS\tInfos\n");
  // Number 6 has no published text, so three pieces raise the revision only twice, and the last
  // one, "grade y", stays shown.
  chat.rankNotices("Im082;x|006;z|083;y");
  EXPECT_EQ(chat.Dialog.Revision, 2u);
  EXPECT_FALSE(chat.Dialog.OnClose);
  EXPECT_EQ(chat.Dialog.Title, "Infos");
  EXPECT_EQ(chat.Dialog.Body.Text, "grade y");
  // The same number 82 after a leading 1 instead of 0 sets no dialog.
  chat.rankNotices("Im182;x");
  EXPECT_EQ(chat.Dialog.Revision, 2u);
}

}  // namespace
}  // namespace online
