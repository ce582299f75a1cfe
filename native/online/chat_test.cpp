/*
 * Checks the chat from both ends. The ChatLog tests feed raw packets to a bare State and look at
 * the lines it keeps, while the ChatRequests tests drive a session and compare refusals, local
 * lines and written packets. The two meet where a received line makes an item linkable in a later
 * request.
 */
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

const std::string deg = "°";

// With the template left at 0, linkedItem looks at the id alone; giving one makes it compare the
// whole record.
Item carried(int64_t id, int64_t tmpl = 0) {
  Item i;
  i.ID = id;
  i.Template = tmpl;
  return i;
}
// Sets no id, so linkedItem treats it as an item seen in chat and not as a carried one.
Item linked(int64_t tmpl, std::string effects = "") {
  Item i;
  i.Template = tmpl;
  i.Effects = std::move(effects);
  return i;
}

std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }

class ChatLog : public testing::Test {
 protected:
  base::Time at = base::Time(1'700'000'000'000'000'000, 5'000'000'000);
  State s;
};

TEST_F(ChatLog, PlayerLines) {
  // The speaker must exist as an actor for the speech checks below.
  s.Actors[12].ID = 12;
  s.updateChat("cMK*|12|Bob|salut|x", at);
  ASSERT_EQ(s.Messages.size(), 1u);
  EXPECT_EQ(s.Messages[0].Name, "Bob");
  EXPECT_EQ(s.Messages[0].Text, "salut");
  EXPECT_EQ(s.Messages[0].itemData, "") << "the default channel carries no items";
  EXPECT_EQ(s.Actors[12].Speech, "salut");
  // 4000 ms plus 50 for each of the 5 letters of "salut": 4250 ms.
  EXPECT_EQ(s.Actors[12].SpeechUntil, at.Add(std::chrono::milliseconds(4000 + 5 * 50)));

  // Nobody with id 13 is among the actors, and the line is logged all the same. Everything after
  // the fourth bar is item data, including a further bar.
  s.updateChat("cMK$|13|A&amp;B|&lt;hi&gt;|5!a|b", at);
  ASSERT_EQ(s.Messages.size(), 2u);
  EXPECT_EQ(s.Messages[1].Name, "A&B");
  EXPECT_EQ(s.Messages[1].Text, "<hi>");
  EXPECT_EQ(s.Messages[1].itemData, "5!a|b");

  // In order: no name, no text, a channel of two characters, an id that is not a number, a missing
  // last bar, no channel.
  for (const char* bad : {"cMK*|12||salut|", "cMK*|12|Bob||", "cMK**|12|Bob|salut|", "cMK*|x|Bob|salut|",
                          "cMK*|12|Bob|salut", "cMK|12|Bob|salut|"}) {
    s.updateChat(bad, at);
  }
  EXPECT_EQ(s.Messages.size(), 2u);

  s.SessionIgnores = {"bob"};
  s.updateChat("cMK*|12|BOB|encore|", at);
  EXPECT_EQ(s.Messages.size(), 2u) << "a session-ignored sender is dropped";
}

TEST_F(ChatLog, ServerMessages) {
  s.updateChat(
      "M0"
      "1",
      at);
  s.updateChat(
      "M1"
      "3",
      at);
  EXPECT_TRUE(s.Messages.empty()) << "M0 and M1 are never logged";

  s.updateChat("M112", at);
  // Of the three M packets sent so far, only this one leaves a line.
  ASSERT_EQ(s.Messages.size(), 1u);
  EXPECT_EQ(s.SoulRevision, 1u);
  EXPECT_EQ(s.Messages[0].Notice, 1);

  s.updateChat("GDM|1", at);
  EXPECT_EQ(s.Messages.size(), 1u) << "packets without a system text are left alone";

  s.combat().Active = true;
  const size_t before = s.Messages.size();
  s.updateChat("eUE", at);
  EXPECT_EQ(s.Messages.size(), before);
}

TEST_F(ChatLog, BoundedToAHundredLines) {
  s.Actors.clear();
  for (int i = 0; i < 101; ++i)
    s.updateChat("cMK$|1|Bob|line " + std::to_string(i) + "|", at.Add(std::chrono::seconds(i)));
  ASSERT_EQ(s.Messages.size(), 100u);
  EXPECT_EQ(s.ReceivedAt.size(), 100u);
  EXPECT_EQ(s.Messages.front().Text, "line 1");
  EXPECT_EQ(s.ReceivedAt.front(), at.Add(std::chrono::seconds(1)));
}

class ChatRequests : public testing::Test, public sessionFixture {
 protected:
  ChatRequests() { onMap(7411, 100); }
};

TEST_F(ChatRequests, RoundTripWithCommandsAndLinks) {
  // The request below names only id 40; the template 311 and the effects in its packet come from
  // this record.
  live().Items = {{.ID = 40, .Template = 311, .Quantity = 2, .Slot = -1, .Effects = "7d#5#0#0#"}};
  ASSERT_TRUE(session->Say("/w Bob salut toi"));
  ASSERT_TRUE(session->Say("/ignore Eve"));
  ASSERT_TRUE(session->SayWithLinks("/b regardez " + deg + "0", {carried(40)}));

  // A line that links an item makes that item linkable without owning it.
  ASSERT_TRUE(apply("cMK?|9|Al|vends " + deg + "0|512!64#1#0#0#"));
  ASSERT_EQ(live().Messages.back().ItemLinks(), (std::vector<Item>{{0, 512, 1, -1, "64#1#0#0#"}}));
  // Markers may come in any order, as each number is a position in the list: "°1" is template 99
  // and "°0" is 512. The data follows the list, not the text.
  ASSERT_TRUE(session->SayWithLinks("/r " + deg + "1 et " + deg + "0", {linked(512, "64#1#0#0#"), linked(99)}));

  // The rows stop at successive checks. Template 0 without effects passes linkedItem and fails on
  // the template, while the effects "!" are refused earlier because no logged line carries them.
  // Row three has two items, so marker 2 is out of range.
  struct {
    std::string text;
    std::vector<Item> items;
    std::string want;
  } refused[] = {
      {"salut " + deg + "0", {carried(40)}, "ce canal n’accepte pas les liens vers des objets"},
      {"/ignore Bob", {carried(40)}, "ce canal n’accepte pas les liens vers des objets"},
      {"/b " + deg + "0 " + deg + "2", {carried(40), carried(40)}, "liens d’objets invalides"},
      {"/b " + deg + "0", {carried(41)}, "Cet objet n’est plus disponible."},
      {"/b " + deg + "0", {carried(40, 312)}, "Cet objet n’est plus disponible."},
      {"/b " + deg + "0", {linked(512, "64#2#0#0#")}, "aperçu de recette invalide"},
      {"/b " + deg + "0", {linked(0)}, "objet indisponible ou invalide"},
      {"/b " + deg + "0", {linked(5, "!")}, "aperçu de recette invalide"},
  };
  for (const auto& c : refused) EXPECT_EQ(refusal(session->SayWithLinks(c.text, c.items)), c.want) << c.text;

  // Only the accepted requests appear, so no refused row wrote part of a packet.
  EXPECT_EQ(written(), wire({"BMBob|salut toi|", "cI+Eve", "BM:|regardez " + deg + "0|311!7d#5#0#0#",
                             "BM?|" + deg + "1 et " + deg + "0|512!64#1#0#0#!99!"}));
}

TEST_F(ChatRequests, SessionIgnores) {
  live().SessionIgnores = {"Eve", "Bob"};
  EXPECT_EQ(refusal(session->Say("/w bob salut")), "Impossible d'envoyer un message à une personne ignorée.");
  // Answered locally, as Bob is on the session list. The same command three lines down finds him
  // gone and reaches the server, which is why just one "cI-Bob" is written.
  ASSERT_TRUE(session->Say("/unignore BOB"));
  EXPECT_EQ(live().SessionIgnores, std::vector<std::string>{"Eve"});
  EXPECT_EQ(live().Messages.back().Text, "Bob n'est plus ignoré(e) pour la session.");
  ASSERT_TRUE(session->Say("/unignore Bob"));
  ASSERT_TRUE(session->Say("/w Bob salut"));
  EXPECT_EQ(written(), wire({"cI-Bob", "BMBob|salut|"}));
}

TEST_F(ChatRequests, SoulSmileysAndNotices) {
  EXPECT_TRUE(session->ReleaseSoul());
  EXPECT_EQ(live().Messages.back().Text, "Tu es encore en vie.");
  // Stays set when Tomb is set below, so the last release also shows that the tomb takes
  // precedence.
  live().Actors[self].SoulReleased = true;
  EXPECT_TRUE(session->Say("/release"));
  EXPECT_EQ(live().Messages.back().Text, "Ton âme est déjà libre.");
  EXPECT_EQ(live().Messages.back().Notice, 1);
  live().Actors[self].Tomb = true;
  EXPECT_TRUE(session->ReleaseSoul());

  EXPECT_EQ(refusal(session->Smiley(0)), "invalid smiley");
  EXPECT_EQ(refusal(session->Smiley(16)), "invalid smiley");
  EXPECT_TRUE(session->Smiley(15));

  const size_t lines = live().Messages.size();
  session->UpdateNotice("Téléchargement 10 %");
  session->UpdateNotice("Téléchargement 90 %");
  // Two progress notices share one line; "fini" lacks the prefix and adds a second.
  ASSERT_EQ(live().Messages.size(), lines + 1);
  EXPECT_EQ(live().Messages.back().Text, "[System] Téléchargement 90 %");
  session->UpdateNotice("fini");
  EXPECT_EQ(live().Messages.size(), lines + 2);

  live().Err = base::Error::New("gone");
  EXPECT_EQ(refusal(session->Say("salut")), "gone");
  EXPECT_EQ(refusal(session->ReleaseSoul()), "gone");
  // Cleared because a stored error is reported before the map change and would hide the refusals
  // tested next.
  live().Err = base::Error();
  // An empty State is enough: the requests test only whether loading is set.
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(refusal(session->Say("salut")), "changing maps");
  EXPECT_EQ(refusal(session->Smiley(3)), "changing maps");
  sessionProbe(*session).loading.reset();
  EXPECT_EQ(written(), wire({"GF", "BS15"}));
}

}  // namespace
}  // namespace online
