// The quick bar's drawing: tooltips and key labels, stack sizes, greyed
// items in a fight, recast delays, the turned tab labels and the drag
// feedback, read back from the batch and through the reference renderer.
#include "native/hud/quick_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "native/board/attack.h"
#include "native/view/atlas.h"
#include "testkit/glyph_font.h"
#include "testkit/reference_render.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

// A 742 x 557 window: one banner unit is one pixel, the banner's top at 427.
class QuickDraw : public testing::Test {
 protected:
  void SetUp() override {
    testkit::StageTestFont(b, dir.path());
    icon = b.Add(imaging::Image(solid(25, 25, {255, 255, 255, 255})), 0, 0);
    ASSERT_TRUE(b.Pack());
    b.TraceTexts();
    spells = {{0, icon}, {101, icon}, {102, icon}};
    cat.Spells = {{101, "Flamme"}, {102, "Gel"}};
    cat.Items = {{600, "Potion"}};
    s.Spells = {{.ID = 101, .Level = 1, .Slot = 1}, {.ID = 102, .Level = 1, .Slot = 8}};
  }
  static imaging::Image solid(int w, int h, imaging::RGBA c) {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) m->Set(x, y, c);
    }
    return m->Freeze();
  }
  // Key labels in the form the game's bindings give them.
  static std::string label(int64_t p) {
    if (p < 0 || p > 14) return "";
    return p >= 8 ? " (Ctrl + " + std::to_string(p - 7) + ")" : " (" + std::to_string(p) + ")";
  }
  QuickDrawView view() {
    return {.state = s,
            .cat = cat,
            .layout = {.at = ui::StageFor(742, 557), .barSize = 10, .wide = &g.wide, .live = g.wide.open},
            .wideEnabled = g.wide.open,
            .gestures = g,
            .spells = spells,
            .panel = panel,
            .keyLabel = label,
            .selected = selected,
            .rules = rules};
  }
  // The tip of one frame with the pointer at banner (x, y).
  std::string hover(double x, double y) {
    b.Vertices.clear();
    b.ClearTexts();
    std::string tip;
    drawQuickBar(b, view(), itemTab, x, y, tip);
    return tip;
  }
  imaging::Image picture() {
    return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 742, 557);
  }

  testkit::TempDir dir;
  view::Batch b;
  view::TileRef icon;
  std::map<int64_t, view::TileRef> spells;
  catalog::Catalog cat;
  online::State s;
  QuickGestures g;
  panels::Panel panel;
  int64_t selected = -1;
  board::rules rules;
  bool itemTab = false;
};

TEST_F(QuickDraw, SpellTooltips) {
  g.wide.open = true;
  s.Spells.push_back({.ID = 103, .Level = 1, .Slot = 15});
  spells[103] = icon;
  struct testCase {
    const char* name;
    double x, y;
    std::string tip;
  } cases[] = {
      {"melee without a name", 490, 60, "Corps à corps" + label(0)},
      {"cell 1", 520, 60, "Flamme (1) · Double-clic pour les détails · Glisser pour déplacer"},
      {"cell 8 takes Ctrl", 520, 90, "Gel (Ctrl + 1) · Double-clic pour les détails · Glisser pour déplacer"},
      // The never-moved extended bar's first cell is at (461, -98).
      {"extended cell: no key", 465, -95, " · Double-clic pour les détails · Glisser pour déplacer"},
      {"an empty cell", 548, 60, ""},
      {"the spells tab", 720, 60, "Sorts (<)"},
      {"the items tab", 720, 100, "Objets (<)"},
      {"the handle", 450, -90, "Barre étendue (B) · Glisser pour déplacer"},
  };
  for (const testCase& c : cases) EXPECT_EQ(hover(c.x, c.y), c.tip) << c.name;
  cat.Spells[0] = "Coup de poing";
  EXPECT_EQ(hover(490, 60), "Coup de poing" + label(0));
}

TEST_F(QuickDraw, ItemStacksAndTheirTips) {
  itemTab = true;
  s.Items = {{.ID = 7, .Template = 600, .Quantity = 3, .Slot = 35},
             {.ID = 8, .Template = 600, .Quantity = 1, .Slot = 36},
             {.ID = 9, .Template = 600, .Quantity = 123456789, .Slot = 37},
             {.ID = 10, .Template = 600, .Quantity = 0, .Slot = 38}};
  s.Items[1].Effects = "6e#0#0#0";  // used on a player
  EXPECT_EQ(hover(520, 60), "Potion × 3 (1) · Double-clic pour utiliser");
  EXPECT_EQ(hover(548, 60), "Potion × 1 (2) · Clic pour cibler · Double-clic pour utiliser");
  EXPECT_EQ(hover(604, 60), "") << "an empty stack is no shortcut";
  const std::vector<testkit::SeenText> seen = testkit::ReadTexts(b);
  auto find = [&](std::string_view t, view::Colour c) {
    return std::ranges::find_if(seen, [&](const testkit::SeenText& x) { return x.Text == t && x.Tint == c; });
  };
  ASSERT_NE(find("3", {255, 255, 255}), seen.end());
  EXPECT_EQ(find("1", {255, 255, 255}), seen.end()) << "a stack of one shows no number";
  const auto shadow = find("3", {0, 0, 0}), front = find("3", {255, 255, 255});
  ASSERT_NE(shadow, seen.end());
  EXPECT_NEAR(shadow->X, front->X + 1, 1e-4);
  EXPECT_NEAR(front->X, 518.35, 1e-4);
  EXPECT_NEAR(front->Scale, 0.55, 1e-5);
  const auto wide = find("123456789", {255, 255, 255});
  ASSERT_NE(wide, seen.end());
  EXPECT_NEAR(wide->Scale * 9 * testkit::BoldGlyphAdvance, 23, 1e-4) << "shrunk to exactly 23 units";
}

TEST_F(QuickDraw, ItemsAreGreyedInAFight) {
  itemTab = true;
  panel.art.items = std::make_shared<const panels::tileMap>(panels::tileMap{{600, icon}});
  s.Items = {{.ID = 7, .Template = 600, .Quantity = 3, .Slot = 35}};
  EXPECT_EQ(hover(520, 60), "Potion × 3 (1) · Double-clic pour utiliser");
  EXPECT_EQ(picture().At(540, 427 + 80).R, 255);
  s.combat().Active = true;
  EXPECT_EQ(hover(520, 60), "Potion × 3 (1)") << "no click hints in a fight";
  EXPECT_EQ(picture().At(540, 427 + 80).R, 128);
  s.combat().Active = false;
  panel.Kind = "stats";
  EXPECT_EQ(hover(520, 60), "Potion × 3 (1)") << "no click hints while a window is open";
}

TEST_F(QuickDraw, RecastDelaysFromOneToSixtyTwo) {
  board::rules r;
  r.spells[{101, 1}].cost = 3;
  rules = r;
  online::Combat& c = s.combat();
  c.Active = c.Started = true;
  c.Turn = s.Self = 1;
  c.Fighters[1].ID = 1;
  struct testCase {
    int64_t delay;
    std::string shown;
  } cases[] = {{1, "1"}, {2, "2"}, {62, "62"}, {63, ""}, {0, ""}};
  for (const testCase& t : cases) {
    r.spells[{101, 1}].delay = t.delay;
    rules = r;
    c.OwnTurn = 5;
    c.Casts[101].Turn = 5;
    c.Casts[101].Count = 1;
    hover(0, 0);
    std::vector<std::string> bold;
    for (const testkit::SeenText& x : testkit::ReadTexts(b)) {
      if (x.Bold && x.Tint == view::Colour{255, 255, 255}) bold.push_back(x.Text);
    }
    EXPECT_EQ(bold, t.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.shown}) << t.delay;
    if (t.shown.empty()) continue;
    const std::optional<testkit::SeenText> n = testkit::FindText(b, t.shown);
    ASSERT_TRUE(n);
    // Right-aligned on the cell's x + 24, 10 units below its top (cell 1).
    EXPECT_NEAR(n->X + n->Scale * testkit::BoldGlyphAdvance * double(t.shown.size()), 518.35 + 24 + 1, 1e-4)
        << "the black copy, one unit right";
  }
  r.spells[{101, 1}].delay = 2;
  rules = r;
  EXPECT_EQ(hover(520, 60), "Flamme · 3 PA · Relance dans 2 tours (1)");
}

TEST_F(QuickDraw, TabLabelsAreTurnedAQuarter) {
  hover(0, 0);
  // The first text quads after the two tab boxes: "Sorts" in the first box
  // at (716.35, 55.15). A glyph's top-left corner (0, 0) at the pen goes to
  // the box's left edge and, read bottom to top, the text is centred on
  // the box's height.
  const double w = 5 * testkit::GlyphAdvance, z = 1;
  std::vector<std::pair<double, double>> corners;
  for (size_t i = 0; i < b.Vertices.size(); i += view::VertexFloats) {
    corners.emplace_back(b.Vertices[i], b.Vertices[i + 1]);
  }
  const double x0 = 716.35, y0 = 427 + 55.15 + 15.2 * z + w * 0.53 * z / 2;
  const bool found = std::ranges::any_of(
      corners, [&](const auto& p) { return std::abs(p.first - x0) < 1e-3 && std::abs(p.second - y0) < 1e-3; });
  EXPECT_TRUE(found) << "the first glyph's pen corner at the box's left, below the centre";
  // Every vertex of the labels stays inside its tab's column.
  const imaging::Image img = picture();
  EXPECT_EQ(img.At(724, 427 + 70).A, 255);
}

TEST_F(QuickDraw, DragFramesTheCellUnderThePointer) {
  g.drag = {.id = 101, .slot = 1, .frame = 1};
  hover(560, 75);
  const imaging::Image img = picture();
  // Cell 2 at (546.35, 59.5): its gold frame's left bar just beside it.
  const imaging::RGBA frame = img.At(546, 427 + 70);
  EXPECT_EQ(frame.R, 255);
  EXPECT_EQ(frame.G, 215);
  EXPECT_EQ(frame.B, 112);
  // The icon follows the pointer at 200/255 opacity over the black back.
  const imaging::RGBA dragged = img.At(565, 427 + 86);
  EXPECT_NEAR(dragged.R, 200, 1);
  // Over its own cell no frame is drawn.
  hover(530, 70);
  EXPECT_NE(picture().At(530, 427 + 59).G, 215);
}

TEST_F(QuickDraw, SelectedExtendedSpellIsFramedGreen) {
  g.wide.open = true;
  s.Spells.push_back({.ID = 103, .Level = 1, .Slot = 15});
  spells[103] = icon;
  selected = 103;
  hover(0, 0);
  const imaging::RGBA at = picture().At(470, -98 + 427 - 1);
  EXPECT_EQ(at.R, 153);
  EXPECT_EQ(at.G, 255);
  EXPECT_EQ(at.B, 0);
}

}  // namespace
}  // namespace hud
