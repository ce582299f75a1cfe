// The cast preview: one request per spell, cell and board revision, the
// answers that match it, and the French summary of a hit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "native/online/combat_test_support.h"
#include "native/online/session_probe.h"

namespace online {
namespace {

class CastPreviewTest : public Fight {};

// The numbers are lowest and highest damage, lowest and highest healing, then the AP and MP lost.
// The last two cases have no positive maximum or loss and give an empty text.
TEST(CastHitText, Pieces) {
  struct {
    CastHit hit;
    std::string want;
  } cases[] = {
      {{10, 10, 0, 0, 0, 0}, "-10 PV"},
      {{8, 12, 0, 0, 0, 0}, "-8–12 PV"},
      {{0, 0, 5, 5, 0, 0}, "+5 PV"},
      {{0, 0, 3, 7, 0, 0}, "+3–7 PV"},
      {{0, 0, 0, 0, 2, 1}, "-2 PA  -1 PM"},
      {{8, 12, 3, 7, 2, 1}, "-8–12 PV  +3–7 PV  -2 PA  -1 PM"},
      {{5, 0, 0, 0, 0, 0}, ""},
      {{0, 0, 0, 0, -1, -2}, ""},
  };
  for (const auto& k : cases) EXPECT_EQ(k.hit.Text(), k.want) << k.want;
}

TEST_F(CastPreviewTest, AskedOncePerBoardState) {
  ownTurn();
  for (int frame = 0; frame < 100; ++frame) ASSERT_TRUE(session->RequestCastPreview(5, 200));
  // The buff raises the board revision, so the same spell and cell become a new question; the
  // hundred calls before it sent one packet.
  ASSERT_TRUE(apply("GIE5;-1;1;2;3;a;4;12"));
  ASSERT_TRUE(session->RequestCastPreview(5, 200));
  ASSERT_TRUE(session->RequestCastPreview(0, 201));
  EXPECT_EQ(written(), wire({"Gy5|200", "Gy5|200", "Gy0|201"}));
}

TEST_F(CastPreviewTest, NothingIsAskedOutsideTheOwnTurn) {
  struct {
    std::string name;
    std::function<void(fightFixture&)> set;
    int64_t spell, cell;
  } cases[] = {
      {"cell 4096", [](fightFixture&) {}, 5, 4096},
      {"cell -1", [](fightFixture&) {}, 5, -1},
      {"spell -1", [](fightFixture&) {}, -1, 200},
      {"spectating", [](fightFixture& t) { t.mutableCombat().Spectator = true; }, 5, 200},
      {"another's turn", [](fightFixture& t) { ASSERT_TRUE(t.apply("GTS-1|1000")); }, 5, 200},
      {"placement", [](fightFixture& t) { t.mutableCombat().Started = false; }, 5, 200},
      {"after a failure", [](fightFixture& t) { t.live().Err = base::Error::New("lost"); }, 5, 200},
      {"during a map change",
       [](fightFixture& t) { sessionProbe(*t.session).loading = std::make_unique<State>(t.live()); }, 5, 200},
  };
  for (const auto& k : cases) {
    // A fresh fixture for each case keeps one case's broken condition from hiding the next. Each
    // starts in the player's own turn, so the change made by set, or the spell or cell, is what
    // stops the request.
    fightFixture t;
    t.ownTurn();
    k.set(t);
    // Being skipped counts as success; only the empty output shows that nothing went out.
    EXPECT_TRUE(t.session->RequestCastPreview(k.spell, k.cell)) << k.name;
    EXPECT_EQ(t.written(), "") << k.name;
  }
}

TEST_F(CastPreviewTest, AnswersMatchTheLastRequestAtItsRevision) {
  ownTurn();
  ASSERT_TRUE(session->RequestCastPreview(5, 200));
  // Fighter 7's part has one field more than needed, and the extra is ignored. The part for -2 has
  // three of the seven and is skipped, leaving two fighters.
  ASSERT_TRUE(apply("Gy5|200|-1;8;12;0;0;2;1|7;0;0;3;3;0;0;9|-2;1;2|-1;10;10;0;0;0;0"));
  const auto* hits = c().PreviewFor(5, 200);
  ASSERT_NE(hits, nullptr);
  ASSERT_EQ(hits->size(), 2u) << "a short part is skipped";
  EXPECT_EQ(hits->at(-1).DamageMin, 10) << "a later part for the same fighter wins";
  EXPECT_EQ(hits->at(7).HealMax, 3);
  EXPECT_EQ(c().PreviewFor(5, 201), nullptr);
  EXPECT_EQ(c().PreviewFor(6, 200), nullptr);

  ASSERT_TRUE(apply("GTS7|1000"));
  EXPECT_EQ(c().PreviewFor(5, 200), nullptr) << "stale once the board changed";

  ASSERT_TRUE(session->RequestCastPreview(5, 200));
  // Raises the revision between the question and its answer, so the answer describes a board that
  // has since changed.
  ASSERT_TRUE(apply("GTM|7;0;44;5;2;100;0;60"));
  ASSERT_TRUE(apply("Gy5|200"));
  EXPECT_EQ(c().Preview.Revision, -1) << "asked before the stats packet";
  EXPECT_EQ(c().PreviewFor(5, 200), nullptr);

  ASSERT_TRUE(session->RequestCastPreview(5, 200));
  // The last request was for cell 200, so this answer is stored but marked unusable.
  ASSERT_TRUE(apply("Gy5|201"));
  EXPECT_EQ(c().Preview.Revision, -1) << "another cell";
  // Too short to name a cell, it returns before the stored preview is touched, which leaves 201
  // from the packet above.
  ASSERT_TRUE(apply("Gy5"));
  EXPECT_EQ(c().Preview.Cell, 201) << "one part changes nothing";

  // Puts the preview back to its defaults, so an answer or a request from before cannot pass for
  // one of the new fight.
  ASSERT_TRUE(apply(join));
  EXPECT_FALSE(c().Preview.Ready);
  EXPECT_EQ(c().Preview.asked, (std::array<int64_t, 3>{}));
}

}  // namespace
}  // namespace online
