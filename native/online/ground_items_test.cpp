/*
 * Checks the packets for items on the ground, the refused drops and the experience of monster
 * groups, mostly by feeding them to a bare State and reading its maps and dialog. The request for
 * a group's experience needs a session fixture, since what counts there is the text written to the
 * connection. GroupDigits is tested on its own, down to INT64_MIN.
 */
#include "native/online/group_xp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(GroundItems, Entries) {
  State s;
  // Only 120 and 123 survive: 121 does not end in 0, 4096 is past the last cell, x is no number
  // and item 0 is too low.
  EXPECT_TRUE(s.groundPacket("GDO+120;1734;0|121;99;1|4096;5;0|x;5;0|122;0;0|123;7;0"));
  EXPECT_THAT(s.GroundItems, ElementsAre(Pair(120, 1734), Pair(123, 7)));
  EXPECT_TRUE(s.groundPacket("GDO-120"));
  EXPECT_THAT(s.GroundItems, ElementsAre(Pair(123, 7)));
  s.combat().Active = true;
  // During a fight the packet is still claimed, but the item stays.
  EXPECT_TRUE(s.groundPacket("GDO-123"));
  EXPECT_TRUE(s.groundPacket("GDO+124;1;0"));
  EXPECT_THAT(s.GroundItems, ElementsAre(Pair(123, 7)));
  EXPECT_FALSE(s.groundPacket("GDF|1;2"));
}

TEST(GroundItems, DropRefusalsOpenTheNoticeDialog) {
  State s;
  s.Dialog.Revision = 4;
  EXPECT_TRUE(s.groundPacket("ODEF"));
  EXPECT_EQ(s.Dialog.Revision, 5u);
  EXPECT_EQ(s.Dialog.Title, "Impossible");
  EXPECT_EQ(s.Dialog.Body.Text, "Plus de place pour jeter cet objet !");
  EXPECT_EQ(s.Dialog.Body.Notice, 1);
  EXPECT_TRUE(s.groundPacket("ODEE"));
  EXPECT_EQ(s.Dialog.Revision, 6u);
  EXPECT_EQ(s.Dialog.Body.Text, "Impossible de jeter cet objet.");
  // The refusals match as whole packets, so a longer one is left to others.
  EXPECT_FALSE(s.groundPacket("ODEFX"));
  EXPECT_EQ(s.Dialog.Revision, 6u);
}

TEST(GroupXP, Answers) {
  State s;
  s.updateGroupXP("GX-5|1200");
  s.updateGroupXP("GX-6|x");
  s.updateGroupXP("GX-7|-3");
  s.updateGroupXP("GX5|1200");
  s.updateGroupXP("GXz|1");
  EXPECT_THAT(s.GroupXP, ElementsAre(Pair(-7, -1), Pair(-6, -1), Pair(-5, 1200)));
  s.updateGroupXP("As1|2");
  EXPECT_TRUE(s.GroupXP.empty());
}

TEST(GroupXP, AskedOncePerGroupEvenDuringAWalk) {
  sessionFixture f;
  f.live().Moving = true;
  EXPECT_TRUE(f.session->RequestGroupXP(-5));
  EXPECT_TRUE(f.session->RequestGroupXP(-5));
  EXPECT_TRUE(f.session->RequestGroupXP(5));
  EXPECT_EQ(f.live().GroupXP.at(-5), -1);
  // Clearing the answers makes group -5 unknown again, hence the second "GX-5" below.
  f.live().updateGroupXP("As");
  EXPECT_TRUE(f.session->RequestGroupXP(-5));
  f.live().combat().Active = true;
  EXPECT_TRUE(f.session->RequestGroupXP(-6));
  // A question held back by a fight leaves no pending mark, so it can be asked later.
  EXPECT_FALSE(f.live().GroupXP.contains(-6));
  EXPECT_EQ(f.written(), wire({"GX-5", "GX-5"}));
}

TEST(GroupDigits, Grouping) {
  struct {
    int64_t n;
    std::string want;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1 000"},
               {1234567, "1 234 567"},
               {-1234, "-1 234"},
               {-123456, "-123 456"},
               {INT64_MIN, "-9 223 372 036 854 775 808"}};
  for (const auto& c : cases) EXPECT_EQ(GroupDigits(c.n), c.want) << c.n;
}

}  // namespace
}  // namespace online
