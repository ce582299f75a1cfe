/*
 * Checks the loading of the class table, the cutting of the spell frame, the unfolding curve and
 * the popup in use. The loading tests mostly write small tables into temporary folders and read
 * info back; the Details tests drive whole frames with clicks, keys and a clock moved by hand,
 * then look at the popup's state, the texts drawn and the icon quads. Input goes in through
 * d.frame(), and what it opened is often looked for in the next frame.
 */
#include <gtest/gtest.h>

#include "native/startui/startui_test_support.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"

namespace startui {
namespace {

namespace fs = std::filesystem;
namespace key = ::ui::key;
using namespace std::chrono_literals;

// Each case loads one table into a new UI and looks at class 1. Malformed rows must be passed over
// without failing the load.
TEST(LoadBreeds, Lines) {
  struct Case {
    std::string name, text;
    std::string title1;  // title of class 1 after loading
    size_t spells1;
  };
  const std::string one = "class\t1\tTitre\tCourt\tLong\n";
  std::string twentyOne;
  // Ids 0 to 20 make 21 rows, one more than maxSpells.
  for (int i = 0; i < 21; ++i) twentyOne += "spell\t1\t" + std::to_string(i) + "\tN\tD\n";
  const Case cases[] = {
      {"a class row", one, "Titre", 0},
      {"CR LF", "class\t1\tTitre\tCourt\tLong\r\n", "Titre", 0},
      {"class 13 and class 0", one + "class\t13\tX\tX\tX\nclass\t0\tX\tX\tX\nspell\t0\t1\tX\tX\n", "Titre", 0},
      {"four fields", "class\t1\tTitre\tCourt\n", "", 0},
      {"six fields", "class\t1\tTitre\tCourt\tLong\textra\n", "", 0},
      {"class id not a number", "class\tun\tTitre\tCourt\tLong\n", "", 0},
      {"another kind of row", "race\t1\tTitre\tCourt\tLong\n", "", 0},
      {"a later row replaces", one + "class\t1\tAutre\tCourt\tLong\n", "Autre", 0},
      {"twenty-one spells keep twenty", one + twentyOne, "Titre", 20},
      {"spells of a class without a class row", "spell\t1\t5\tN\tD\n", "", 1},
      {"blank and trailing lines", "\n\n" + one + "\n", "Titre", 0},
  };
  for (const Case& c : cases) {
    testkit::TempDir dir;
    const testkit::FixtureTree tree(dir.path());
    tree.WriteArt("start/breeds.tsv", c.text);
    UI ui;
    // Stale data in a class that no table here mentions, to show the clearing.
    ui.info[5].title = "gone";
    view::Batch b;
    ASSERT_TRUE(ui.loadBreeds(b, tree.ArtDir())) << c.name;
    EXPECT_EQ(ui.info[1].title, c.title1) << c.name;
    EXPECT_EQ(ui.info[1].spells.size(), c.spells1) << c.name;
    EXPECT_TRUE(ui.info[5].title.empty()) << c.name;  // every class cleared first
    // Rows with class 0 or 13 must not land in another class either.
    for (size_t i = 2; i < 13; ++i) EXPECT_TRUE(ui.info[i].spells.empty()) << c.name;
  }
}

TEST(LoadBreeds, SpellsIconsAndMissingFiles) {
  UI ui;
  view::Batch b;
  ASSERT_TRUE(ui.loadBreeds(b, characterArt()));
  const std::vector<breedSpell>& s = ui.info[1].spells;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].id, 101);
  EXPECT_EQ(s[0].name, "Flèche");
  EXPECT_EQ(s[0].description, "Une flèche.");
  EXPECT_TRUE(s[0].icon);
  EXPECT_EQ(s[2].id, 0);  // "x": no number, no icon, a zero summary
  EXPECT_EQ(s[2].name, "Sans nombre");
  EXPECT_FALSE(s[2].icon);
  EXPECT_EQ(s[2].rank.AP, 0);
  EXPECT_EQ(s[3].id, 999);
  EXPECT_FALSE(s[3].icon);
  EXPECT_EQ(ui.info[2].spells.size(), 20u);
  EXPECT_EQ(ui.info[2].spells.back().name, "S19");

  testkit::TempDir dir;
  UI none;
  // Shows that loadBreeds() reads the file before it clears info.
  none.info[3].title = "kept";
  EXPECT_TRUE(none.loadBreeds(b, dir.path()));  // no file: nothing changes
  EXPECT_EQ(none.info[3].title, "kept");
  fs::create_directories(dir.path() / "start/breeds.tsv");  // a folder cannot be read
  EXPECT_FALSE(none.loadBreeds(b, dir.path()));
}

// The ranks come from two further tables. If either is missing, loading still succeeds with empty
// ranks (AP 0); one that exists but cannot be read fails the load.
TEST(LoadBreeds, FirstLevelSummariesFromThePanelTables) {
  const std::string spellsTSV =
      "101\t1\tdesc\t98,1,0,0,2,0\t\t4\t1\t6\t50\t100\tfalse\ttrue\tfalse\ttrue\t0\t2\t1\t0\tz\t\t\t3\tfalse\n";
  struct Case {
    std::string name;
    bool spells, effects, readable;
    int64_t ap;
    bool ok;
  };
  const Case cases[] = {
      {"both tables", true, true, true, 4, true},
      {"no spell table", false, true, true, 0, true},
      {"no effect table", true, false, true, 0, true},
      {"an unreadable effect table", true, false, false, 0, false},
  };
  for (const Case& c : cases) {
    testkit::TempDir dir;
    const testkit::FixtureTree tree(dir.path());
    tree.WriteArt("start/breeds.tsv", "spell\t1\t101\tFlèche\tUne flèche.\n");
    if (c.spells) tree.WriteArt("hud/spells.tsv", spellsTSV);
    if (c.effects) tree.WriteArt("hud/effects.tsv", "98\t-\tdommages #1\n");
    if (!c.readable) fs::create_directories(tree.ArtDir() / "hud/effects.tsv");  // a folder cannot be read
    UI ui;
    view::Batch b;
    EXPECT_EQ(bool(ui.loadBreeds(b, tree.ArtDir())), c.ok) << c.name;
    if (!c.ok) continue;
    const creationSpell& r = ui.info[1].spells.at(0).rank;
    EXPECT_EQ(r.AP, c.ap) << c.name;
    if (c.ap == 0) continue;
    EXPECT_EQ(r.Required, 3);
    EXPECT_EQ(r.Range, "1 à 6");
    ASSERT_EQ(r.Normal.size(), 1u);
    EXPECT_TRUE(r.Normal[0].ends_with("(2 tours)")) << r.Normal[0];
  }
}

// A required level of 0 means no requirement and leaves the bare name.
TEST(LoadBreeds, Tooltip) {
  breedSpell s;
  s.name = "Flèche";
  EXPECT_EQ(s.tooltip(), "Flèche");
  s.rank.Required = 20;
  EXPECT_EQ(s.tooltip(), "Flèche, niveau requis: 20");
}

// A picture whose every pixel tells its place.
imaging::Image gradient(int w, int h) {
  imaging::MutableImage m = *imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  // The first two channels repeat after 251 pixels; the third tells the repeats apart. (387, 143)
  // gives 136, 143, 1, while (136, 143) gives 136, 143, 0.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      m.Set(x, y, {uint8_t(x % 251), uint8_t(y % 251), uint8_t(x / 251 + 8 * (y / 251)), 255});
  }
  return m.Freeze();
}

TEST(ExpandedSpellArt, CutsTitleAndBodyFromTheFrame) {
  view::Batch b;
  UI ui;
  const imaging::Image src = gradient(742, 556);
  ui.tiles["UI_SpellViewerOnCreate"] = b.Add(src, 0, 0);
  ui.expandedSpellArt(b);
  ASSERT_TRUE(ui.tiles.contains("spellTitle"));
  const imaging::Image& title = ui.tiles["spellTitle"]->Image.Base();
  const imaging::Image& body = ui.tiles["spellBody"]->Image.Base();
  EXPECT_EQ(title.Width(), 338);
  EXPECT_EQ(title.Height(), 26);
  EXPECT_EQ(body.Height(), 201);
  const base::Point t = title.Bounds().Min, o = body.Bounds().Min;
  EXPECT_EQ(title.At(t.X, t.Y), src.At(202, 118));
  // Column 185 is the last one left of the band laid over the link: 202 + 185 = 387, 118 + 25 =
  // 143.
  EXPECT_EQ(title.At(t.X + 185, t.Y + 25), src.At(387, 143));
  EXPECT_EQ(title.At(t.X + 186, t.Y + 25), src.At(213, 143));  // the title band moved over the link
  // Row 0 of the body is row 26 of the whole piece, the band's second row, hence 143 + 1.
  EXPECT_EQ(body.At(o.X + 186, o.Y), src.At(213, 144));
  // The first pixel past the band's corner: it ends before column 186 + 148 = 334 and row 25 + 18
  // = 43, which is row 17 of the body.
  EXPECT_EQ(body.At(o.X + 334, o.Y + 17), src.At(202 + 334, 118 + 43));
  EXPECT_EQ(body.At(o.X + 10, o.Y + 200), src.At(212, 118 + 226));

  UI other;
  other.tiles["UI_SpellViewerOnCreate"] = b.Add(gradient(741, 556), 0, 0);
  other.expandedSpellArt(b);
  EXPECT_FALSE(other.tiles.contains("spellTitle"));
}

TEST(Popup, Expansion) {
  const base::Time t0(0, 1'000'000'000);
  breedPopup p;
  EXPECT_EQ(p.expanded(t0.Add(1s)), 0);
  p.all = true;
  p.expandAt = t0;
  // Times on either side of a step: 549 ms is still step 10, 1 - 2^-10, and 550 ms is step 11.
  // Such fractions are exact in a double, so EXPECT_EQ can compare them.
  const std::pair<std::chrono::milliseconds, double> points[] = {
      {0ms, 0}, {49ms, 0}, {50ms, 0.5}, {100ms, 0.75}, {549ms, 1 - 1.0 / 1024}, {550ms, 1}, {5s, 1}};
  for (auto [at, want] : points) EXPECT_EQ(p.expanded(t0.Add(at)), want) << at.count();
  EXPECT_EQ(p.expanded(t0.Add(-100ms)), 0);
}

class Details : public ::testing::Test {
 protected:
  void SetUp() override {
    prepare(d, characterArt());
    d.ui.Choices.emplace();
  }
  // The 25 x 25 icon quads of the last frame: their top-left corners.
  std::vector<view::Point> icons() const {
    std::vector<view::Point> out;
    // A quad is six vertices of eight floats, x and y first, hence 48.
    for (size_t i = 0; i + 48 <= d.b.Vertices.size(); i += 48) {
      const float* v = &d.b.Vertices[i];
      double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
      for (int k = 0; k < 6; ++k) {
        x0 = std::min<double>(x0, v[k * 8]);
        x1 = std::max<double>(x1, v[k * 8]);
        y0 = std::min<double>(y0, v[k * 8 + 1]);
        y1 = std::max<double>(y1, v[k * 8 + 1]);
      }
      // The selected spell's large icon is 40 wide and so is left out.
      if (std::abs(x1 - x0 - 25) < 0.01 && std::abs(y1 - y0 - 25) < 0.01) out.push_back({x0, y0});
    }
    return out;
  }
  driver d;
};

TEST_F(Details, PanelOpensEitherPage) {
  d.ui.Class = 1;
  d.frame();
  EXPECT_TRUE(d.drew("Classe 1"));
  EXPECT_TRUE(d.drew("Description 1"));
  EXPECT_TRUE(d.drew("Histoire"));
  d.frame(click(100, 410));
  EXPECT_EQ(d.ui.details.page, "Histoire");
  d.frame();
  EXPECT_TRUE(d.drew("Histoire 1"));
  d.frame(press(key::Escape));
  EXPECT_EQ(d.ui.details.page, "");
  d.frame(click(200, 410));
  EXPECT_EQ(d.ui.details.page, "Sorts");
  d.frame(click(520, 130));  // the close box
  EXPECT_EQ(d.ui.details.page, "");
  d.frame(click(370, 250));  // the class's emblem on the form
  EXPECT_EQ(d.ui.details.page, "Sorts");
  d.frame(click(100, 100));  // outside the window
  EXPECT_EQ(d.ui.details.page, "");

  // A class without a title: its name, no texts, no links.
  d.ui.info[4] = breedInfo{};
  d.ui.Class = 4;
  d.frame(click(100, 410));
  EXPECT_TRUE(d.drew("Ombrin"));
  EXPECT_FALSE(d.drew("Histoire"));
  EXPECT_EQ(d.ui.details.page, "");
}

// Follows the icons from folded to fully placed with the clock moved by hand: step 0, step 1, then
// step 11.
TEST_F(Details, SpellsFlyInAndReopenFolded) {
  d.ui.Class = 2;
  d.ui.details.page = "Sorts";
  d.frame();
  EXPECT_EQ(icons().size(), 3u);
  EXPECT_TRUE(d.drew("Voir tous les sorts"));
  d.frame(click(450, 149));
  EXPECT_TRUE(d.ui.details.all);
  d.frame();
  EXPECT_EQ(icons().size(), 3u);  // the others still stand beyond the stage
  EXPECT_FALSE(d.drew("Voir tous les sorts"));
  d.clock.Advance(50ms);
  d.frame();
  std::vector<view::Point> half = icons();
  // Halfway, the rightmost is icon 9 at (941.5 + 494) / 2 = 717.75, so all twenty are on the
  // stage, 742 wide.
  ASSERT_EQ(half.size(), 20u);
  EXPECT_NEAR(half[3].X, (874.5 + 314) / 2, 1e-3);
  EXPECT_NEAR(half[3].Y, (173.5 + 153) / 2, 1e-3);
  // 50 + 500 = 550 ms, the first step at which expanded() is 1.
  d.clock.Advance(500ms);
  d.frame();
  std::vector<view::Point> done = icons();
  ASSERT_EQ(done.size(), 20u);
  EXPECT_NEAR(done[19].X, 224 + 270, 1e-3);
  EXPECT_NEAR(done[19].Y, 183, 1e-3);

  // Closing and opening again must fold the page: the panel starts a new popup.
  d.frame(press(key::Escape));
  d.frame(click(200, 410));
  EXPECT_FALSE(d.ui.details.all);
  d.frame();
  EXPECT_EQ(icons().size(), 3u);
}

TEST_F(Details, TooltipsSelectionAndTheNumberlessSpell) {
  d.ui.Class = 1;
  d.ui.details.page = "Sorts";
  d.ui.info[1].spells[1].rank.Required = 20;
  d.frame(pointer(230, 180));  // over the first icon, where it starts
  EXPECT_TRUE(d.drew("Flèche"));
  // The icon starts at 364.5 and is 25 wide, so x = 366 hits it; selection and tooltip come in the
  // same frame.
  d.frame(click(366, 180));  // the second icon
  EXPECT_EQ(d.ui.details.spell, 1);
  EXPECT_TRUE(d.drew("Pluie, niveau requis: 20"));
  d.frame(pointer(520, 130));
  EXPECT_TRUE(d.drew("Fermer"));
  d.frame(click(400, 180));  // the third: no id, no icon, still shown
  EXPECT_EQ(d.ui.details.spell, 2);
  d.frame();
  EXPECT_TRUE(d.drew("Sans nombre"));
  EXPECT_TRUE(d.drew("Sans icône."));
  EXPECT_FALSE(d.drew("Portée : "));  // no range, no cost
  d.ui.details.spell = 9;             // beyond the list: back to the first
  d.frame();
  EXPECT_EQ(d.ui.details.spell, 0);
}

// Ten description rows and two effect lines make 12 rows, so offsets run from 0 to 7.
TEST_F(Details, DescriptionScrolls) {
  d.ui.Class = 1;
  d.ui.details.page = "Sorts";
  breedSpell& s = d.ui.info[1].spells[0];
  s.description = "l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9";
  s.rank.Normal = {"e0", "e1"};
  s.rank.Range = "1 à 5";
  s.rank.AP = 4;
  d.frame();
  EXPECT_TRUE(d.drew("Portée : 1 à 5"));
  EXPECT_TRUE(d.drew("Points d'actions : 4"));
  EXPECT_TRUE(d.drew("l4"));
  EXPECT_FALSE(d.drew("l5"));
  const double top = 211.05 + 47.9;
  // int(top + 69) is 327, so (327 - 258.95) * 7 / 70 = 6.8, rounded to 7.
  d.frame(click(512, int(top + 69)));  // the bottom of the strip
  EXPECT_EQ(d.ui.details.offset, 7);
  d.frame();
  // Rows 7 to 11 show: l7, l8, l9, e0 and e1.
  EXPECT_EQ(d.texts().back(), "e1");
  EXPECT_FALSE(d.drew("l6"));
  window::Input wheel = pointer(300, int(top + 20));
  // A positive wheel moves towards the start: 7 - 3 = 4.
  wheel.Wheel = 3;
  d.frame(wheel);
  EXPECT_EQ(d.ui.details.offset, 4);
  // 4 + 30 = 34 is held at 7.
  wheel.Wheel = -30;
  d.frame(wheel);
  EXPECT_EQ(d.ui.details.offset, 7);
}

TEST_F(Details, PopupPictures) {
  const imaging::RGBA history = testkit::StartColour("UI_HistoryViewerOnCreate");
  const imaging::RGBA spells = testkit::StartColour("UI_SpellViewerOnCreate");
  d.ui.Class = 1;
  d.ui.details.page = "Histoire";
  d.frame();
  imaging::Image img =
      testkit::RenderReference(d.b.Atlas.Bytes(), d.b.Atlas.Width(), d.b.Atlas.Height(), d.b.Vertices, 742, 556);
  EXPECT_EQ(img.At(5, 5), history);  // the frame art covers the stage
  // Placed open directly; one second is past the 550 ms of the unfolding.
  d.ui.details = breedPopup{.page = "Sorts", .all = true, .expandAt = d.clock.Now()};
  d.clock.Advance(1s);
  d.frame();
  img = testkit::RenderReference(d.b.Atlas.Bytes(), d.b.Atlas.Width(), d.b.Atlas.Height(), d.b.Vertices, 742, 556);
  EXPECT_EQ(img.At(205, 120), spells);            // the title piece
  // The body ends at 118 + 231.95 = 349.95, between the rows 349 and 351 tested here.
  EXPECT_EQ(img.At(205, 118 + 227 + 4), spells);  // the body stretched 4.95 lower
  EXPECT_NE(img.At(205, 118 + 227 + 6), spells);  // and no further
  EXPECT_NE(img.At(5, 5), spells);                // the stage is dimmed around it

  // drawDetails() looks for the frame tile first, so the cut pieces are not used without it.
  d.ui.tiles.erase("UI_SpellViewerOnCreate");  // no art: a plain frame
  d.frame();
  img = testkit::RenderReference(d.b.Atlas.Bytes(), d.b.Atlas.Width(), d.b.Atlas.Height(), d.b.Vertices, 742, 556);
  EXPECT_EQ(img.At(205, 300), (imaging::RGBA{59, 51, 39, 255}));
}

}  // namespace
}  // namespace startui
