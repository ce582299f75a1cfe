/*
 * Checks the challenge code from label parsing up to whole frames drawn on a bench with a settable
 * pointer and clock. Some tests read pixels back, others look at the texts drawn, the packets sent
 * or the panel's state. Most pointer positions are fixed numbers that fall inside rectangles of
 * challenges.cpp, so a layout change there needs matching changes here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "testkit/png.h"

namespace fightui {
namespace {

using testkit::FightState;

TEST(ChallengeLabels, KeptAndSkippedLines) {
  const std::string text =
      "id\tname\tdescription\n"
      "5\n"
      "6\t\tno name\n"
      "7\tZombie\tFinir\tla tête\r\n"
      "0\tZero\tnever\n"
      "-3\tNeg\tnever\n"
      "8\tAbc\tfirst\n"
      "8\tAbc\tsecond\n"
      "9\tNo description\t\n";
  const auto got = readChallengeLabels(text);
  const std::map<int64_t, std::pair<std::string, std::string>> want = {
      {7, {"Zombie", "Finir\tla tête"}},
      {8, {"Abc", "second"}},
  };
  EXPECT_EQ(got, want);
}

TEST(ChallengeDescription, Targets) {
  catalog::Catalog cat;
  cat.Monsters[40] = "Sanglier";
  FightState fs;
  fs.Fighter(2, 5, 5).Fighter(3, 5, 5);
  // Fighter 2 gets its name from the catalogue through its template; fighter 3, at level 0, covers
  // the form without "(Niv. ...)".
  online::Fighter& m = fs.state.combat().Fighters[2];
  m.Kind = online::KindMonster;
  m.Template = 40;
  m.Level = 12;
  fs.state.combat().Fighters[3].Level = 0;
  const struct {
    const char* name;
    std::string description;
    int64_t target;
    std::string want;
  } cases[] = {
      {"placeholder", "Tuer %1 en premier", 2, "Tuer Sanglier (Niv. 12) en premier"},
      {"every placeholder", "%1 puis %1", 2, "Sanglier (Niv. 12) puis Sanglier (Niv. 12)"},
      {"appended", "Tuer la cible", 2, "Tuer la cible Cible : Sanglier (Niv. 12)"},
      {"no level", "Protéger %1", 3, "Protéger Combattant 3"},
      {"no target", "Tuer %1", 0, "Tuer %1"},
      {"target not fighting", "Tuer %1", 99, "Tuer %1"},
      {"a format stays text", "%s et %d pour %1", 3, "%s et %d pour Combattant 3"},
  };
  for (const auto& c : cases) {
    online::FightChallenge ch;
    ch.Description = c.description;
    ch.Target = c.target;
    EXPECT_EQ(challengeDescription(cat, ch, fs.state.combat()), c.want) << c.name;
  }
}

TEST(ChallengeWrap, WordsToLines) {
  bench t(false);
  const window::Input none;
  ui::TextCache texts;
  const canvas c = coords(t.b, none, 0, 0, 1, &texts);
  // The limits come from measured text rather than fixed numbers, so they follow the font. A line
  // exactly as wide as the limit must fit, and 0.01 less must break it.
  const double a = c.width("aaaa") * 0.625, ab = c.width("aaaa bb") * 0.625;
  const struct {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "aaaa bb", ab, {"aaaa bb"}},
      {"breaks", "aaaa bb", ab - 0.01, {"aaaa", "bb"}},
      {"an over-wide word stays whole", "aaaa bb", a / 2, {"aaaa", "bb"}},
      {"runs of space are one", "aaaa \t\n bb", ab, {"aaaa bb"}},
      {"blank", " \t ", 100, {}},
  };
  for (const auto& k : cases) EXPECT_EQ(c.wrap(k.text, k.width), k.lines) << k.name;
}

// A started fight with challenges, drawn on the bench.
struct challengeBench {
  // With art set, the folder holds one good picture beside three entries to be skipped: a file
  // that is no picture, one with another extension and a directory named like a picture. The batch
  // is emptied first and packed after the pictures are added.
  explicit challengeBench(std::vector<online::FightChallenge> list, bool art = false) : t(false) {
    if (art) {
      testkit::FixtureTree tree(t.dir.path());
      tree.WriteArt("fight/challenges/7.png", testkit::PNG(testkit::SolidImage(8, 8, icon)));
      tree.WriteArt("fight/challenges/broken.png", "not a picture");
      tree.WriteArt("fight/challenges/notes.txt", "x");
      tree.Mkdir("outils/native-cache/fight/challenges/dir.png");
      t.b = view::Batch{};
      t.screen.prepareChallenges(t.b, tree.ArtDir());
      EXPECT_TRUE(t.b.Pack());
      t.b.TraceTexts();
    }
    fs.OwnTurn();
    fs.state.combat().Challenges = std::move(list);
  }
  static constexpr imaging::RGBA icon{12, 34, 56, 255};
  bench t;
  FightState fs;
};

// The bonuses are chosen so that the base shares differ: 30 - 10 = 20 for XP and 20 - 5 = 15 for
// loot.
online::FightChallenge challenge(int64_t id, std::string name, bool completed = false, bool failed = false) {
  online::FightChallenge c;
  c.ID = id;
  c.Name = std::move(name);
  c.Description = "Faire quelque chose";
  c.Completed = completed;
  c.Failed = failed;
  c.XPBonus = 30;
  c.DropBonus = 20;
  c.TeamXP = 10;
  c.TeamDrop = 5;
  return c;
}

TEST(ChallengeBadges, ArtAndFallbacks) {
  // The list holds ID 7 twice, once running and once completed, so the same icon is tested in both
  // states. No status art exists here, which sends the ended ones to the fallback.
  challengeBench cb({challenge(7, "zombie"), challenge(8, "", false, true), challenge(9, "éclair", true),
                     challenge(7, "zombie", true)},
                    true);
  EXPECT_TRUE(cb.t.screen.art.contains("challenge/7"));
  EXPECT_FALSE(cb.t.screen.art.contains("challenge/broken"));
  EXPECT_FALSE(cb.t.screen.art.contains("challenge/dir"));
  // The pointer is away from the column, so no badge is drawn hovered and no tooltip adds texts of
  // its own.
  cb.t.at(300, -200, cb.fs.state);
  const imaging::Image img = cb.t.picture();
  // Positions are given on the badge's 32-unit grid, as in UI::badge; (0.5, 0.5) lies within the
  // 2-unit frame.
  const double r = 38.0 / 32;
  auto at = [&](int i, double u, double v) { return bench::pixel(img, 9.5 + u * r, -363 + 44 * i + v * r); };
  // A running challenge with an icon shows the icon.
  EXPECT_EQ(at(0, 16, 16), challengeBench::icon);
  // A failed one without status art: red frame, a cross over the veil, its id as the letter.
  EXPECT_EQ(at(1, 0.5, 0.5), (imaging::RGBA{200, 30, 20, 255}));
  // The strokes of the cross run between 17 and 28 on both axes and meet at 22.5.
  EXPECT_EQ(at(1, 22.5, 22.5), (imaging::RGBA{200, 30, 20, 255}));
  EXPECT_TRUE(cb.t.drew("8"));
  // A completed one: green frame and tick, its upper-case initial.
  EXPECT_EQ(at(2, 0.5, 0.5), (imaging::RGBA{96, 160, 24, 255}));
  // The middle of the tick's long stroke, from (21, 27) to (29, 16).
  EXPECT_EQ(at(2, 25, 21.5), (imaging::RGBA{96, 160, 24, 255}));
  EXPECT_TRUE(cb.t.drew("É"));
  // Completed with its icon but no status art: the fallback, not the icon.
  EXPECT_EQ(at(3, 0.5, 0.5), (imaging::RGBA{96, 160, 24, 255}));
  // This point would have the icon's colour if the icon had been drawn.
  EXPECT_NE(at(3, 10, 10), challengeBench::icon);
  EXPECT_TRUE(cb.t.drew("Z"));
}

// One sequence of frames on a single panel, where each step relies on the selection, collapse
// state and clock left by the one before.
TEST(ChallengeColumn, TooltipViewerAndShowTarget) {
  online::FightChallenge ch = challenge(7, "Zombie");
  ch.ShowTarget = true;
  challengeBench cb({ch});
  // The tooltip of the hovered badge.
  cb.t.at(20, -350, cb.fs.state);
  for (const char* text : {"Zombie", "Faire quelque chose", "Butin : +20%", "XP : +30%", "Etat : Challenge en cours"}) {
    EXPECT_TRUE(cb.t.drew(text)) << text;
  }
  EXPECT_TRUE(cb.t.captures(20, -350, cb.fs.state));
  // A click opens the viewer, which then holds its area.
  cb.t.at(20, -350, cb.fs.state, true);
  EXPECT_EQ(cb.t.screen.challengePanel.selected, 7);
  EXPECT_TRUE(cb.t.captures(100, -200, cb.fs.state));
  // Over the label of the XP column, which spans x 71 to 130 and y -109 to -93, so both bonus tips
  // appear.
  cb.t.at(80, -100, cb.fs.state);
  EXPECT_TRUE(cb.t.drew("Bonus de base : 20%"));
  EXPECT_TRUE(cb.t.drew("Bonus de groupe : 10%"));
  EXPECT_TRUE(cb.t.drew("En cours"));
  // Collapsing the column keeps the viewer and its capture.
  cb.t.at(20, -372, cb.fs.state, true);
  EXPECT_TRUE(cb.t.screen.challengePanel.collapsed);
  EXPECT_EQ(cb.t.screen.challengePanel.selected, 7);
  EXPECT_TRUE(cb.t.captures(100, -200, cb.fs.state));
  EXPECT_FALSE(cb.t.captures(20, -350, cb.fs.state)) << "no badges while collapsed";
  // The show-target button sends and closes the viewer; a second ask within
  // a second is refused even with the viewer open again.
  cb.t.at(140, -120, cb.fs.state, true);
  EXPECT_EQ(cb.t.r.packets, std::vector<std::string>{"Gdi7"});
  EXPECT_EQ(cb.t.screen.challengePanel.selected, 0);
  cb.t.screen.challengePanel.selected = 7;
  // 999 ms after the ask is still too soon: the click sends nothing and the tooltip shows instead.
  cb.t.now = cb.t.now.Add(std::chrono::milliseconds(999));
  cb.t.at(140, -120, cb.fs.state, true);
  EXPECT_EQ(cb.t.r.packets.size(), 1u);
  EXPECT_TRUE(cb.t.drew("Voir la cible du challenge"));
  // The refused click did not restart the wait, so 999 + 2 = 1001 ms since the first ask is
  // enough.
  cb.t.now = cb.t.now.Add(std::chrono::milliseconds(2));
  cb.t.at(140, -120, cb.fs.state, true);
  EXPECT_EQ(cb.t.r.packets.size(), 2u);
  // The close box; a challenge that left the list closes it too.
  cb.t.screen.challengePanel.selected = 7;
  cb.t.at(215, -292, cb.fs.state, true);
  EXPECT_EQ(cb.t.screen.challengePanel.selected, 0);
  // No challenge in the list has this ID, so the next frame must clear the selection.
  cb.t.screen.challengePanel.selected = 99;
  cb.t.at(300, -200, cb.fs.state);
  EXPECT_EQ(cb.t.screen.challengePanel.selected, 0);
  // A fight without challenges resets the panel.
  cb.t.screen.challengePanel.collapsed = true;
  cb.fs.state.combat().Challenges.clear();
  cb.t.at(300, -200, cb.fs.state);
  // Emptying the list resets the whole panel, so a column collapsed in one fight starts open in
  // the next.
  EXPECT_FALSE(cb.t.screen.challengePanel.collapsed);
}

// The tooltip's texts are kept between frames: each change of what they
// are made from shows on the next frame, not the kept text.
TEST(ChallengeColumn, KeptTooltipFollowsTheChallengeAndItsTarget) {
  // The first two cases change fields compared by sameChallenge; the last two leave the challenge
  // alone and change its target, which challengeOf compares separately.
  const struct {
    const char* name;
    std::function<void(online::Combat&)> change;
    const char* before;
    const char* after;
  } cases[] = {
      {"completed", [](online::Combat& c) { c.Challenges[0].Completed = true; }, "Etat : Challenge en cours",
       "Etat : Challenge réussi"},
      {"a new bonus", [](online::Combat& c) { c.Challenges[0].DropBonus = 45; }, "Butin : +20%", "Butin : +45%"},
      {"the target's name", [](online::Combat& c) { c.Fighters[1].Name = "Ombre"; }, "Tuer Combattant 1 (Niv. 3)",
       "Tuer Ombre (Niv. 3)"},
      {"the target's level", [](online::Combat& c) { c.Fighters[1].Level = 4; }, "Tuer Combattant 1 (Niv. 3)",
       "Tuer Combattant 1 (Niv. 4)"},
  };
  for (const auto& c : cases) {
    online::FightChallenge ch = challenge(7, "Zombie");
    ch.Description = "Tuer %1";
    ch.Target = 1;
    challengeBench cb({ch});
    cb.fs.state.combat().Fighters[1].Name = "Combattant 1";
    cb.fs.state.combat().Fighters[1].Level = 3;
    // This frame fills the kept texts; without it the second one would build them fresh and prove
    // nothing.
    cb.t.at(20, -350, cb.fs.state);
    ASSERT_TRUE(cb.t.drew(c.before)) << c.name;
    c.change(cb.fs.state.combat());
    cb.t.at(20, -350, cb.fs.state);
    EXPECT_TRUE(cb.t.drew(c.after)) << c.name;
    // The old text must be gone too, since finding the new one would not rule out both being
    // drawn.
    EXPECT_FALSE(cb.t.drew(c.before)) << c.name << ": a stale text";
  }
}

TEST(DrawFlag, FortyNineFrames) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  for (int k = 0; k < 49; ++k) {
    // Each frame has its own red value, k + 1, so a pixel names the frame drawn and frame 0
    // differs from an empty background.
    tree.WriteArt("fight/challenges/flag" + std::to_string(k) + ".png",
                  testkit::PNG(testkit::SolidImage(4, 4, {uint8_t(k + 1), 0, 0, 255})));
  }
  UI u;
  view::Batch b;
  u.prepareChallenges(b, tree.ArtDir());
  ASSERT_TRUE(b.Pack());
  const base::Time at = base::FakeClock().Now();
  const struct {
    int64_t ms;
    // The cases sit on both sides of each limit: 49 and 50 ms around a frame change, 2449 and 2450
    // ms around the end, and -1 ms for a flag from the future.
    int frame;  // -1: nothing
  } cases[] = {{0, 0}, {49, 0}, {50, 1}, {2449, 48}, {2450, -1}, {-1, -1}};
  for (const auto& c : cases) {
    // Dropping the earlier vertices keeps the previous case's picture out of this one.
    b.Vertices.clear();
    const bool drawn = u.DrawFlag(b, {1, 100, at}, 200, 300, 1, at.Add(std::chrono::milliseconds(c.ms)));
    EXPECT_EQ(drawn, c.frame >= 0) << c.ms;
    if (c.frame < 0) continue;
    const imaging::Image img =
        testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 400, 400);
    // For a flag at (200, 300) the picture covers x 152 to 248 and y 208 to 320, so this point is
    // inside it.
    EXPECT_EQ(img.At(200, 250).R, c.frame + 1) << c.ms;
  }
  // A default flag has a zero time, which DrawFlag takes as no flag.
  EXPECT_FALSE(u.DrawFlag(b, {}, 200, 300, 1, at)) << "no flag yet";
  // Without the art, an orange line stands on the cell.
  UI bare;
  view::Batch plain;
  ASSERT_TRUE(plain.Pack());
  EXPECT_TRUE(bare.DrawFlag(plain, {1, 100, at}, 200, 300, 1, at));
  const imaging::Image img = testkit::RenderReference(plain.Atlas.Bytes(), plain.Atlas.Width(), plain.Atlas.Height(),
                                                      plain.Vertices, 400, 400);
  // The line runs from y 260 to 300 at x 200; this is its middle.
  EXPECT_EQ(img.At(200, 280), (imaging::RGBA{245, 107, 0, 255}));
}

}  // namespace
}  // namespace fightui
