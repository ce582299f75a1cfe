/*
 * Tests the fight results window, from its text and layout helpers up to whole frames drawn on a
 * bench. The helpers are checked on plain values. The window tests build rewards, hand them to a
 * bench that prepares artwork and an ended fight, then draw a frame with the pointer at a chosen
 * spot and read back the texts, pixels, pointer capture or dismissal. Positions come from the
 * window's stage coordinates, with 427 taken off y to get the coordinate that the bench takes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "native/ui/keys.h"
#include "testkit/kit_skins.h"
#include "testkit/png.h"

namespace fightui {
namespace {

using testkit::FightState;

// Zero and negative durations both read as a dash, while 1 to 999 ms would still count as a
// duration: 999 gives "0 s" because milliseconds are cut, not rounded. Once a larger unit appears
// the smaller ones stay, even at zero, as in "1 h 0 min 0 s".
TEST(Results, DurationText) {
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {{0, "-"},
               {-5, "-"},
               {999, "0 s"},
               {59999, "59 s"},
               {60000, "1 min 0 s"},
               {61000, "1 min 1 s"},
               {3600000, "1 h 0 min 0 s"},
               {3661000, "1 h 1 min 1 s"}};
  for (const auto& c : cases) EXPECT_EQ(durationText(c.ms), c.text) << c.ms;
}

// A bad entry costs only itself, never its neighbours: "7~0" goes for its zero quantity, "1~1~1"
// for its extra separator, and the twenty-digit id for overflowing, yet the "5~1" after it is
// kept.
TEST(Results, ParseDrops) {
  const struct {
    const char* items;
    std::vector<drop> drops;
  } cases[] = {
      {"12~1,abc,7~0,8~3", {{12, 1}, {8, 3}}},  {"", {}}, {",,~,~5,5~,-1~2,3~-2,4~x,x~4", {}}, {"1~1~1,2~2", {{2, 2}}},
      {"99999999999999999999~1,5~1", {{5, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDrops(c.items), c.drops) << c.items;
}

// Heights fit 162 plus 20 a row, with at most six rows counted on each side: 8 winners and 1 loser
// give 162 + 7 * 20 = 302. The top centres the box in 432, so 382 lands at 25, but the tallest
// box, 402, is expected at 74 rather than at the centred 15.
TEST(Results, Bounds) {
  const struct {
    size_t w, l;
    resultBox box;
  } cases[] = {{6, 5, {25, 382}},
               {6, 6, {74, 402}},
               {8, 1, {(432 - 302) / 2.0, 302}},
               {1, 0, {(432 - 182) / 2.0, 182}},
               {20, 20, {74, 402}}};
  for (const auto& c : cases) EXPECT_EQ(resultBounds(c.w, c.l), c.box) << c.w << " " << c.l;
}

// The tests rely on these numbers: the level is 20 + id, so Ana with id 1 shows "21" and id -2
// shows 18, and the XP tooltip reads "150 / 200" from TotalXP and MaxXP.
online::Reward reward(int64_t id, std::string name, bool won, std::string items = "") {
  online::Reward r;
  r.ID = id;
  r.Name = std::move(name);
  r.Won = won;
  r.Level = 20 + id;
  r.XP = 150;
  r.Ducats = 12;
  r.MinXP = 100;
  r.TotalXP = 150;
  r.MaxXP = 200;
  r.Items = std::move(items);
  return r;
}

// An ended fight's results on the bench, with item icons for items 1 to 3.
// With kitSkins, the test kit's skin set stands in for the kit's plain
// fallback shapes.
struct resultsBench {
  // Order matters here: the art is on disk before anything is prepared, everything is staged in
  // the fresh batch before Pack, and text tracing is on before the first frame. The screen keeps a
  // pointer to this object's own skins, so a bench must stay where it was built.
  explicit resultsBench(std::vector<online::Reward> rewards, bool kitSkins = false) {
    testkit::FixtureTree tree(t.dir.path());
    testkit::WriteFightArt(tree);
    if (kitSkins) testkit::WriteKitSkins(tree.ArtDir());
    for (int id = 1; id <= 3; ++id) {
      tree.WriteArt("itemicons/" + std::to_string(id) + ".png", testkit::PNG(testkit::SolidImage(8, 8, iconColour)));
    }
    online::Combat& c = fs.state.combat();
    c.Result = "Victoire";
    c.DurationMS = 61000;
    c.Rewards = std::move(rewards);
    t.b = view::Batch{};
    EXPECT_TRUE(t.screen.PrepareStatic(t.b, tree.ArtDir()));
    EXPECT_TRUE(t.screen.PrepareFighters(t.b, tree.ArtDir(), fs.state));
    if (kitSkins) {
      EXPECT_TRUE(skins.Prepare(t.b, tree.ArtDir()));
      t.screen.Skins = &skins;
    }
    EXPECT_TRUE(t.b.Pack());
    t.b.TraceTexts();
  }
  static constexpr imaging::RGBA iconColour{30, 160, 200, 255};
  bench t;
  FightState fs;
  ui::kit::Skins skins;
};

TEST(Results, RowsTextsAndTooltips) {
  catalog::Catalog cat;
  cat.Monsters[31] = "Grignon";
  cat.Items[2] = "Plume";
  // Negative ids are looked up as monsters by the number in their name: "31" becomes "Grignon" and
  // "77", absent from the catalogue, "Monstre". Id 4 is positive, so its name "1234" is shown as
  // it is.
  resultsBench rb({reward(1, "Ana", true, "1~2,2~1,9~4"), reward(-2, "31", false), reward(-3, "77", false),
                   reward(4, "1234", false)});
  rb.t.cat = cat;
  online::Reward& dead = rb.fs.state.combat().Rewards[1];
  dead.Dead = true;
  rb.t.at(100, -300, rb.fs.state);
  for (const char* text : {"Résultats du combat", "1 min 1 s", "Gagnants", "Perdants", "Ana", "21", "150", "12",
                           "Grignon", "Monstre", "1234", "?", "Fermer", "Nom", "Objets gagnés"}) {
    EXPECT_TRUE(rb.t.drew(text)) << text;
  }
  EXPECT_TRUE(rb.t.captures(100, -300, rb.fs.state));
  // Winners at top + 32: W 1, L 3, top = (432 - 242) / 2 = 95; Ana's row at stage 177.
  const double top = 95, row = top + 32 + 50;
  const imaging::Image img = rb.t.picture();
  EXPECT_EQ(bench::pixel(img, 452.7 + 8, row + 10 - 427), resultsBench::iconColour) << "the first drop's icon";
  // The item tooltip and the XP bar tooltip.
  rb.t.at(452.7 + 24 + 8, row + 10 - 427, rb.fs.state);
  EXPECT_TRUE(rb.t.drew("1 x Plume"));
  rb.t.at(200, row + 10 - 427, rb.fs.state);
  EXPECT_TRUE(rb.t.drew("150 / 200"));
  // Drop icons sit 24 apart from 452.7, so + 48 reaches the third one, item 9, which has neither
  // an icon file nor a catalogue name.
  rb.t.at(452.7 + 48 + 8, row + 10 - 427, rb.fs.state);
  EXPECT_TRUE(rb.t.drew("4 x Objet")) << "an item the catalogue lacks";
}

// The window keeps its texts between frames: each change of what they are
// made from shows on the next frame, never the text of the frame before.
TEST(Results, KeptTextsFollowWhatTheyAreMadeOf) {
  const struct {
    const char* name;
    std::function<void(resultsBench&)> change;
    const char* before;
    const char* after;
  } cases[] = {
      {"a player's name", [](resultsBench& rb) { rb.fs.state.combat().Rewards[0].Name = "Bea"; }, "Ana", "Bea"},
      {"a level", [](resultsBench& rb) { rb.fs.state.combat().Rewards[0].Level = 57; }, "21", "57"},
      {"the ducats",
       [](resultsBench& rb) {
         // Both rows start with 12 ducats, so both must change, or the other row would still draw
         // the old text and fail the stale check.
         for (online::Reward& r : rb.fs.state.combat().Rewards) r.Ducats = 345;
       },
       "12", "345"},
      {"an item's name in the catalogue", [](resultsBench& rb) { rb.t.cat.Items[2] = "Plume"; }, "1 x Objet",
       "1 x Plume"},
      {"the duration", [](resultsBench& rb) { rb.fs.state.combat().DurationMS = 3000; }, "1 min 1 s", "3 s"},
      {"a monster's name in another catalogue",
       [](resultsBench& rb) {
         // The new catalogue is assigned into the same object, so its address cannot reveal the
         // change; only the name it holds can.
         rb.t.cat = catalog::Catalog{};
         rb.t.cat.Monsters[31] = "Ronceau";
       },
       "Grignon", "Ronceau"},
  };
  for (const auto& c : cases) {
    resultsBench rb({reward(1, "Ana", true, "2~1"), reward(-2, "31", false)});
    rb.t.cat.Monsters[31] = "Grignon";
    // The pointer over Ana's drop: its tooltip shows.
    const double row = (432 - 202) / 2.0 + 32 + 50;
    rb.t.at(452.7 + 8, row + 10 - 427, rb.fs.state);
    // Proves the old text was really drawn first; without it, the later check that it is gone
    // could pass for nothing.
    ASSERT_TRUE(rb.t.drew(c.before)) << c.name;
    c.change(rb);
    rb.t.at(452.7 + 8, row + 10 - 427, rb.fs.state);
    EXPECT_TRUE(rb.t.drew(c.after)) << c.name;
    EXPECT_FALSE(rb.t.drew(c.before)) << c.name << ": a stale text";
  }
}

TEST(Results, DropsBeyondTen) {
  // Ten drops fit in the row and leave nothing to hover at x 699; the eleventh brings a tooltip
  // there.
  for (int n : {10, 11}) {
    std::string items;
    for (int k = 1; k <= n; ++k) items += (k > 1 ? "," : "") + std::to_string(k) + "~1";
    resultsBench rb({reward(1, "Ana", true, items)});
    rb.t.at(100, -300, rb.fs.state);
    const double top = (432 - 182) / 2.0, row = top + 32 + 50;
    rb.t.at(699, row + 10 - 427, rb.fs.state);
    const auto texts = testkit::DrawnTexts(rb.t.b);
    // Each drop has quantity 1 and no catalogue name, so its line reads "1 x Objet". Eleven such
    // lines are expected, which means the tooltip lists all the drops and not just the one past
    // ten.
    EXPECT_EQ(
        std::ranges::count(texts, std::string("11 x Objet")) + std::ranges::count(texts, std::string("1 x Objet")),
        n == 11 ? 11 : 0)
        << n;
  }
}

TEST(Results, ScrollAndClose) {
  std::vector<online::Reward> rewards;
  for (int64_t id = 1; id <= 8; ++id) rewards.push_back(reward(id, "W" + std::to_string(id), true));
  resultsBench rb(rewards);
  const resultBox box = resultBounds(8, 0);
  const double rows = box.top + 32 + 50;
  // The wheel scrolls only over the rows; never past two.
  window::Input in = testkit::PointerAt(100, rows + 30 - 427, benchWidth, benchHeight);
  // A negative wheel scrolls down. Eight winners with six rows shown leave 8 - 6 = 2 as the
  // furthest scroll, so the five steps are clamped.
  in.Wheel = -5;
  rb.t.frame(in, rb.fs.state);
  EXPECT_EQ(rb.t.screen.resultsView.scroll[0], 2);
  EXPECT_TRUE(rb.t.drew("W8"));
  EXPECT_FALSE(rb.t.drew("W1"));
  in = testkit::PointerAt(100, -420, benchWidth, benchHeight);
  in.Wheel = 5;
  rb.t.frame(in, rb.fs.state);
  // Had the window taken this upward wheel, the scroll would have gone back to 0.
  EXPECT_EQ(rb.t.screen.resultsView.scroll[0], 2) << "the wheel elsewhere";
  // A click outside the close button does nothing; Escape closes.
  rb.t.at(100, -420, rb.fs.state, true);
  EXPECT_TRUE(rb.t.screen.dismissed.empty());
  rb.t.keys(rb.fs.state, {ui::key::Escape});
  EXPECT_EQ(rb.t.screen.dismissed, "Victoire");
  EXPECT_EQ(rb.t.screen.resultsView.scroll[0], 0);
  rb.t.at(100, -300, rb.fs.state);
  EXPECT_FALSE(rb.t.drew("Résultats du combat")) << "the same result stays closed";
  EXPECT_FALSE(rb.t.captures(100, -300, rb.fs.state));
  // Dismissal is remembered as the result's text, and only the latest one: "Défaite" reopens the
  // window, and "Victoire" can be shown and closed again further down.
  rb.fs.state.combat().Result = "Défaite";
  rb.t.at(100, -300, rb.fs.state);
  EXPECT_TRUE(rb.t.drew("Résultats du combat")) << "a new result shows";
  // Enter closes too, and so does the close button.
  rb.t.keys(rb.fs.state, {ui::key::Enter});
  EXPECT_EQ(rb.t.screen.dismissed, "Défaite");
  rb.fs.state.combat().Result = "Victoire";
  // The close button lies below the box: its y is 10 past top + height.
  rb.t.at(600, box.top + box.height + 10 - 427, rb.fs.state, true);
  EXPECT_EQ(rb.t.screen.dismissed, "Victoire");
}

TEST(Results, ChallengeBadgesOnTheKitRows) {
  for (bool kitSkins : {false, true}) {
    SCOPED_TRACE(kitSkins ? "the test kit's skins" : "the kit's fallbacks");
    resultsBench rb({reward(1, "Ana", true)}, kitSkins);
    online::FightChallenge ch;
    ch.ID = 7;
    ch.Name = "zombie";
    ch.Completed = true;
    rb.fs.state.combat().Challenges = {ch};
    rb.t.at(100, -300, rb.fs.state);
    const resultBox box = resultBounds(1, 0);
    const double y = box.top + 42;
    ASSERT_TRUE(rb.t.drew("Bonus de challenges :"));
    // The label's text and the badge's letter sit on the same stage rows.
    const view::TextRun* label = nullptr;
    const view::TextRun* letter = nullptr;
    for (const view::TextRun& r : rb.t.b.Texts()) {
      if (r.Text == "Bonus de challenges :") label = &r;
      if (r.Text == "Z") letter = &r;
    }
    ASSERT_TRUE(label && letter);
    const imaging::Image img = rb.t.picture();
    EXPECT_EQ(bench::pixel(img, 659.5 + 0.5, y + 1.5 - 427), (imaging::RGBA{96, 160, 24, 255})) << "the badge's frame";
    EXPECT_NEAR(letter->Pen.Y, label->Pen.Y, 2 * 20) << "same row of the window";
    // Hovering the badge shows the challenge's tooltip.
    rb.t.at(659.5 + 8, y + 8 - 427, rb.fs.state);
    EXPECT_TRUE(rb.t.drew("Etat : Challenge réussi"));
  }
}

// The close button and the scroll bar's arrows are the kit's skins when the
// screen has them, and the kit's plain shapes when it has none.
TEST(Results, KitSkinsAndTheirFallbacks) {
  const struct {
    bool kitSkins;
    imaging::RGBA close, arrow;
  } cases[] = {
      {false, {255, 97, 0, 255}, {190, 186, 152, 255}},
      {true, testkit::KitSkinColour("ButtonCraftUp", ".m"), testkit::KitSkinColour("ScrollBarUpArrow")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kitSkins);
    std::vector<online::Reward> rewards;
    for (int64_t id = 1; id <= 8; ++id) rewards.push_back(reward(id, "W" + std::to_string(id), true));
    resultsBench rb(rewards, c.kitSkins);
    // The pointer rests at stage y 7, above the window's top at 75, so no button is sampled in a
    // hovered state.
    rb.t.at(100, -420, rb.fs.state);
    const resultBox box = resultBounds(8, 0);
    const imaging::Image img = rb.t.picture();
    EXPECT_EQ(bench::pixel(img, 547 + 14, box.top + box.height + 10 - 427), c.close) << "Fermer, left of its caption";
    EXPECT_EQ(bench::pixel(img, 707 + 6, box.top + 32 + 50 + 6 - 427), c.arrow) << "the winners' scroll arrow";
    EXPECT_TRUE(rb.t.drew("Fermer"));
    EXPECT_TRUE(rb.t.drew("W1"));
  }
}

}  // namespace
}  // namespace fightui
