/*
 * The bank's packets are applied to a State and its list, balance, Ack and Message compared; the
 * requests are then checked through a session against what is carried and stored. A well-formed
 * transfer answer raises Ack, while a malformed one or a contents list leaves Ack and Message
 * alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/npc_test_support.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

State bank() {
  State s;
  exchangeLinks(s, "ECK5");
  return s;
}

TEST(Bank, ContentsReplaceTheStoredListAndLeaveTheResultAlone) {
  // Item 99 is put in by hand to prove that the list is replaced and not added to.
  State s = bank();
  s.npc().Stored = {{99, 1, 1, -1, ""}};
  s.npc().Ack = 3;
  s.npc().Message = "Transfert refusé.";
  // Items 0x1a (twice: the second replaces the first in place), 0x1b with
  // slot 0x24, a balance, and entries of no kind or with bad fields.
  exchangeLinks(s, "ELO1a~64~2~~e1;G250;O1b~65~1~24~;O1a~64~9~~e2;X5;Oqq~1~1~~;O1c~0~1~~;G-4;Gx;");
  // Item fields are hexadecimal: 1a~64 is id 26 of template 100, and slot 24 is 36, with -1 for an
  // empty slot. Bad entries are skipped one by one, so "G-4" and "Gx" leave the balance at 250.
  EXPECT_THAT(s.Stored, ElementsAre(Item{26, 100, 9, -1, "e2"}, Item{27, 101, 1, 36, ""}));
  EXPECT_EQ(s.Balance, 250);
  EXPECT_EQ(s.npc().Ack, 3u);
  EXPECT_EQ(s.npc().Message, "Transfert refusé.");
  exchangeLinks(s, "EL");
  EXPECT_THAT(s.Stored, IsEmpty());
  EXPECT_EQ(s.Balance, 250) << "no balance entry";
}

TEST(Bank, TransferAnswers) {
  // Removing id 6, which isn't stored, still counts as an answer and raises Ack. "EsKO+6|1|8" has
  // three pieces where four are needed, while a closing '|' supplies empty effects. "EsE" has to
  // match exactly.
  struct {
    std::string_view packet;
    std::vector<Item> stored;
    int64_t balance;
    uint64_t ack;
    std::string message;
  } cases[] = {
      {"EsKG40", {{5, 9, 2, -1, ""}}, 40, 1, ""},
      {"EsKG0", {{5, 9, 2, -1, ""}}, 0, 1, ""},
      {"EsKG-1", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKGx", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKO-5", {}, 10, 1, ""},
      {"EsKO-6", {{5, 9, 2, -1, ""}}, 10, 1, ""},
      {"EsKO-0", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKO+5|7|9|a|b", {{5, 9, 7, -1, "a|b"}}, 10, 1, ""},
      {"EsKO+6|1|8|", {{5, 9, 2, -1, ""}, {6, 8, 1, -1, ""}}, 10, 1, ""},
      {"EsKO+6|1|8", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKO+6|0|8|", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKO+6|1|0|", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsKO+0|1|8|", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
      {"EsE", {{5, 9, 2, -1, ""}}, 10, 1, "Transfert refusé."},
      {"EsEx", {{5, 9, 2, -1, ""}}, 10, 0, "before"},
  };
  for (const auto& c : cases) {
    State s = bank();
    // Filled without a packet, so storedIndex hasn't been told of item 5, yet removal and
    // replacement must still find it.
    s.npc().Stored = {{5, 9, 2, -1, ""}};
    s.npc().Balance = 10;
    s.npc().Message = "before";
    exchangeLinks(s, c.packet);
    EXPECT_EQ(s.Stored, c.stored) << c.packet;
    EXPECT_EQ(s.Balance, c.balance) << c.packet;
    EXPECT_EQ(s.npc().Ack, c.ack) << c.packet;
    EXPECT_EQ(s.npc().Message, c.message) << c.packet;
  }
}

TEST(Bank, PacketsWithTheBankClosedAreIgnored) {
  State s;
  for (auto p : {"ELO1a~64~2~~;G5", "EsKG40", "EsKO+5|7|9|a", "EsE"}) exchangeLinks(s, p);
  EXPECT_THAT(s.Stored, IsEmpty());
  EXPECT_EQ(s.Balance, 0);
  EXPECT_EQ(s.npc().Ack, 0u);
  // Another open window doesn't let bank packets through either.
  State shop;
  exchangeLinks(shop, "ECK0|-3");
  exchangeLinks(shop, "EsKG40");
  EXPECT_EQ(shop.Balance, 0);
}

class BankRequests : public testing::Test, public sessionFixture {
 protected:
  void SetUp() override {
    onMap(10, 100);
    live().Ducats = 50;
    live().Items = {{12, 1734, 5, -1, ""}, {13, 99, 3, 2, ""}};
  }
};

TEST_F(BankRequests, Ducats) {
  EXPECT_EQ(refusal(session->BankDucats(10)), "montant invalide") << "bank closed";
  ASSERT_TRUE(apply("ECK5"));
  ASSERT_TRUE(apply("ELG20"));
  // With 50 carried and 20 stored, 51 and -21 are the first amounts out of range. INT64_MIN is
  // refused by comparison with -20 and is never negated.
  for (int64_t refused : {int64_t(0), int64_t(51), int64_t(-21), INT64_MIN, INT64_MAX}) {
    EXPECT_EQ(refusal(session->BankDucats(refused)), "montant invalide") << refused;
  }
  EXPECT_TRUE(session->BankDucats(50)) << "everything carried";
  EXPECT_TRUE(session->BankDucats(-20)) << "everything stored";
  // While a State is loading, even an amount of 1 is refused, though 50 ducats are still on
  // record: sending a deposit doesn't lower them.
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(refusal(session->BankDucats(1)), "montant invalide");
  EXPECT_EQ(written(), wire({"EMG+50", "EMG-20"}));
}

TEST_F(BankRequests, Items) {
  EXPECT_EQ(refusal(session->BankItem(12, 1)), "quantité invalide") << "bank closed";
  ASSERT_TRUE(apply("ECK5"));
  // 1e is id 30, stored with a quantity of 4.
  ASSERT_TRUE(apply("ELO1e~64~4~~"));
  // The sign picks the side: 12 is only carried and 30 only stored, so -1 of 12 and 1 of 30 both
  // fail. Quantities below -2147483647 become a count of 0, which is refused, so INT64_MIN is
  // never negated. An empty text means that the request was sent.
  struct {
    int64_t id, quantity;
    std::string want;
  } cases[] = {
      {12, 6, "quantité invalide"},
      {12, 0, "quantité invalide"},
      {0, 1, "quantité invalide"},
      {12, 2147483648, "quantité invalide"},
      {30, -2147483648, "quantité invalide"},
      {30, INT64_MIN, "quantité invalide"},
      {30, -5, "quantité invalide"},
      {12, -1, "quantité invalide"},  // a withdrawal looks in the bank
      {30, 1, "quantité invalide"},   // a deposit looks in the inventory
      {12, 5, ""},
      {13, 3, ""},  // equipped items count
      {30, -4, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(refusal(session->BankItem(c.id, c.quantity)), c.want) << c.id << " " << c.quantity;
  // The direction is in the prefix, so a withdrawal of -4 is written as a count of 4.
  EXPECT_EQ(written(), wire({"EMO+12|5", "EMO+13|3", "EMO-30|4"}));
}

}  // namespace
}  // namespace online
