// Fight challenges announced, replaced and reported, the fight flag, and
// the request to show a challenge's target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/combat_test_support.h"
#include "native/online/combat_updates.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Challenges : public Fight {};

TEST(ChallengeText, TheTableAndItsTypography) {
  EXPECT_EQ(challengeText(2).second, "Finissez chaque tour sur la case où vous l’avez commencé.");
  EXPECT_EQ(challengeText(21).first, "Circulez !");
  EXPECT_EQ(challengeText(44).first, "Partage");
  EXPECT_EQ(challengeText(7), (std::pair<std::string_view, std::string_view>{"Challenge", ""}));
  size_t known = 0;
  // Counts the ids whose name differs from the fallback. The range runs past the last table id,
  // 44, and includes the gaps, so an added or lost entry changes the total.
  for (int64_t id = 0; id <= 50; ++id) known += challengeText(id).first != "Challenge";
  EXPECT_EQ(known, 25u);
}

TEST_F(Challenges, AnnouncementsAndTheirChecks) {
  joined();
  // The accepted rows each use a new id, since a repeated one would replace an entry and leave the
  // count unchanged. Id 9 appears in most of the refused rows and is accepted at the end, which
  // also shows that the refusals left nothing behind.
  struct {
    std::string body;
    bool wantAdded;
  } cases[] = {
      {"3;1;-1;10;5;20;4", true},
      {"1;0;0;0;0;0;0", true},
      {"7;0;99;0;0;0;0", true},
      {"9;2;0;0;0;0;0", false},
      {"9;-1;0;0;0;0;0", false},
      {"9;0;0;-1;0;0;0", false},
      {"9;0;0;0;0;0;-1", false},
      {"0;0;0;0;0;0;0", false},
      {"9;0;0;0;0;0", false},
      {"9;0;0;0;0;0;0;0", false},
      {"9;0;0;x;0;0;0", false},
      {"9;0;0;9223372036854775807;1;0;0", false},
      {"9;0;0;0;0;9223372036854775806;1", true},
  };
  size_t want = 0;
  for (const auto& k : cases) {
    // A malformed body is ignored rather than reported as an error, so apply succeeds for the
    // refused rows too.
    ASSERT_TRUE(apply("Gd" + k.body));
    want += k.wantAdded;
    EXPECT_EQ(c().Challenges.size(), want) << k.body;
  }
  const FightChallenge& first = c().Challenges[0];
  EXPECT_EQ(first.Name, "Désigné volontaire");
  // The stored description keeps its placeholder; the name "Monstre" shows up in the log line
  // checked below.
  EXPECT_EQ(first.Description, "Tuer %1 en premier.");
  EXPECT_TRUE(first.ShowTarget);
  EXPECT_EQ(first.Target, -1);
  EXPECT_EQ(first.XPBonus, 15);
  EXPECT_EQ(first.TeamXP, 5);
  EXPECT_EQ(first.DropBonus, 24);
  EXPECT_EQ(first.TeamDrop, 4);
  // 9223372036854775806 + 1 is exactly the largest 64-bit value, the highest total accepted.
  EXPECT_EQ(c().Challenges.back().DropBonus, INT64_MAX);
  const auto l = lines();
  // One line for each of the four accepted announcements and none for the refused ones.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "Challenge : Désigné volontaire. Tuer Monstre en premier.");
  EXPECT_EQ(l[1], "Challenge : Zombie. Dépensez exactement un PM par tour.");
  EXPECT_EQ(l[2], "Challenge : Challenge. ") << "an unknown id, with a target that is no fighter";
}

TEST_F(Challenges, ReplacedWhileOpenIgnoredOnceReported) {
  joined();
  ASSERT_TRUE(apply("Gd1;0;0;1;1;1;1"));
  // The same id while still open: the bonus becomes 2 + 2 = 4 and the list keeps one entry.
  ASSERT_TRUE(apply("Gd1;1;0;2;2;2;2"));
  ASSERT_EQ(c().Challenges.size(), 1u);
  EXPECT_EQ(c().Challenges[0].XPBonus, 4) << "replaced silently";
  EXPECT_EQ(lines().size(), 1u);
  ASSERT_TRUE(apply("GdOK1"));
  EXPECT_TRUE(c().Challenges[0].Completed);
  // Had this been taken, the bonus would be 18.
  ASSERT_TRUE(apply("Gd1;0;0;9;9;9;9"));
  EXPECT_EQ(c().Challenges[0].XPBonus, 4) << "a reported challenge is not announced again";
  // None of these finds an open challenge: 1 already has its result, 2 is not announced yet, two
  // carry no readable id, and "oK1" is not a result at all.
  for (std::string p : {"GdKO1", "GdOK2", "GdOKx", "GdOK", "GdoK1"}) ASSERT_TRUE(apply(p));
  EXPECT_TRUE(c().Challenges[0].Completed) << "all entries finished";
  EXPECT_THAT(lines(),
              ElementsAre("Challenge : Zombie. Dépensez exactement un PM par tour.", "Challenge réussi : Zombie."));
  ASSERT_TRUE(apply("Gd2;0;0;0;0;0;0"));
  ASSERT_TRUE(apply("GdKO2"));
  EXPECT_TRUE(c().Challenges[1].Failed);
  EXPECT_EQ(lines().back(), "Challenge échoué : Statue.");
}

TEST_F(Challenges, TheFightFlag) {
  joined();
  // In turn: a cell past 4095, an actor who is no fighter, a negative cell, the wrong separator, a
  // field too many and a cell that is no number. The actor staying 0 shows that no flag was set.
  for (std::string p : {"Gf-1|4096", "Gf99|100", "Gf-1|-1", "Gf-1;100", "Gf-1|100|1", "Gf-1|x"}) {
    ASSERT_TRUE(apply(p));
    EXPECT_EQ(c().Flag.Actor, 0) << p;
  }
  ASSERT_TRUE(apply("Gf-1|100"));
  // Moving the clock gives the second flag a different time, so the check on At proves that it was
  // replaced too.
  clock.Advance(std::chrono::seconds(1));
  ASSERT_TRUE(apply("Gf7|4095"));
  EXPECT_EQ(c().Flag.Actor, 7);
  EXPECT_EQ(c().Flag.Cell, 4095);
  EXPECT_EQ(c().Flag.At, clock.Now());
  EXPECT_THAT(lines(), ElementsAre("Monstre a montré la cellule 100.", "F7 a montré la cellule 4095."));
}

TEST_F(Challenges, ShowingATarget) {
  joined();
  ASSERT_TRUE(apply("Gd3;1;-1;0;0;0;0"));
  // Announced with its show field at 0, so the request for it must be refused even once the fight
  // has started.
  ASSERT_TRUE(apply("Gd4;0;-1;0;0;0;0"));
  EXPECT_EQ(session->ShowFightChallengeTarget(3).error().Message(), "action indisponible") << "during placement";
  // Starts the fight; the same request for challenge 3 was refused before this and succeeds after
  // it.
  ASSERT_TRUE(apply("GS"));
  EXPECT_EQ(session->ShowFightChallengeTarget(4).error().Message(), "action indisponible");
  EXPECT_EQ(session->ShowFightChallengeTarget(5).error().Message(), "action indisponible");
  ASSERT_TRUE(session->ShowFightChallengeTarget(3));
  // A single packet is expected, so the three refused requests wrote nothing.
  EXPECT_EQ(written(), wire({"Gdi3"}));
}

}  // namespace
}  // namespace online
