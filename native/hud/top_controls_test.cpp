// The top controls with all their art and with none, on the login screen
// and in the game; pictures through the CPU reference renderer.
#include "native/hud/top_controls.h"

#include <gtest/gtest.h>

#include "testkit/fixture_tree.h"
#include "testkit/hud_art.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

constexpr imaging::RGBA white{255, 255, 255, 255};
constexpr imaging::RGBA black{0, 0, 0, 255};
constexpr imaging::RGBA idle{246, 145, 0, 255};
constexpr imaging::RGBA lit{255, 182, 0, 255};

class Controls : public testing::Test {
 protected:
  // The stage and the window agree at 742 x 557.
  void prepare(bool withArt) {
    // The art has to be on disk before Prepare reads it.
    if (withArt) testkit::WriteHUDArt(tree);
    // Both are reset so that no picture or atlas content from an earlier call survives.
    top = TopControls{};
    b = view::Batch{};
    top.Prepare(b, tree.ArtDir());
    ASSERT_TRUE(b.Pack());
    // Tracing keeps the drawn texts readable, so tests can check words and pen positions instead
    // of pixels.
    b.TraceTexts();
  }
  // Draws one frame and renders it. Vertices and traced texts are cleared first, so each image and
  // text list belongs to this call alone, while the packed atlas is kept.
  imaging::Image draw(int hovered, bool login, bool inGame, bool left = false) {
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    in.Left = left;
    b.Vertices.clear();
    b.ClearTexts();
    top.Draw(b, hovered, in, login, inGame);
    return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 742, 557);
  }

  // Members are built in the order they are declared, and tree needs the path of tmp, so tmp must
  // stay first.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  TopControls top;
  view::Batch b;
};

TEST_F(Controls, WithTheirArt) {
  prepare(true);
  ASSERT_TRUE(top.strip && top.up && top.down && top.icons[0] && top.icons[1] && top.icons[2]);
  imaging::Image img = draw(-1, false, true);
  EXPECT_EQ(img.At(695, 8), idle) << "the button picture in the idle colour";
  // x 650 is covered only by the left copy, which spans 612 to 694; the right one starts at 660.
  EXPECT_EQ(img.At(650, 5), (imaging::RGBA{60, 50, 40, 255})) << "two strips in the game";
  EXPECT_TRUE(b.Texts().empty()) << "icons, no letters";
  img = draw(0, false, true);
  EXPECT_EQ(img.At(695, 8), lit);
  // The left mouse button is down over the hovered button, so the picture and the tint both
  // change.
  img = draw(0, false, true, true);
  EXPECT_NE(img.At(695, 8), lit) << "pressed";
  EXPECT_NE(img.At(695, 8), idle);
  img = draw(-1, true, false);
  EXPECT_EQ(img.At(650, 5), black) << "one strip on the login screen";
  EXPECT_EQ(img.At(700, 20), (imaging::RGBA{0, 0, 0, 255}));
}

TEST_F(Controls, WithoutArtABandShapesAndLetters) {
  prepare(false);
  imaging::Image img = draw(-1, true, false);
  // The band covers y 0 to 17, making row 16 its last white one and row 17 the first black one.
  EXPECT_EQ(img.At(690, 16), white) << "a white band 17 high";
  EXPECT_EQ(img.At(690, 17), black);
  EXPECT_EQ(img.At(688, 5), black) << "from 689 on the login screen";
  // x 694 lies in the wide bar, which starts at 693, but not in the tall one, which starts at 695.
  // The corner at (693, 2) is in neither, so the white band shows through.
  EXPECT_EQ(img.At(694, 8), idle) << "the button's wide bar";
  EXPECT_EQ(img.At(693, 2), white) << "the shape's corner is left out";
  EXPECT_EQ(testkit::DrawnTexts(b), (std::vector<std::string>{"O", "?", "X"}));
  img = draw(-1, false, true);
  EXPECT_EQ(img.At(642, 5), white) << "from 641 in the game";
}

TEST_F(Controls, TooltipsRightAlignedToTheStage) {
  prepare(false);
  struct testCase {
    int hovered;
    bool login;
    const char* text;
  } cases[] = {
      {0, false, "Menu d'options"},  {1, false, "Base de connaissances"},
      {1, true, "Manuel du joueur"}, {2, false, "Changer de personnage / Déconnecter / Quitter"},
      {4, false, "Signaler un bug"}, {6, false, nullptr},
      {-1, false, nullptr},
  };
  for (const testCase& c : cases) {
    draw(c.hovered, c.login, !c.login);
    const std::vector<view::TextRun>& texts = b.Texts();
    // Without art the three buttons always draw their letters, so a tooltip is the fourth text
    // and, being drawn last, the one at the back.
    ASSERT_EQ(texts.size(), c.text ? 4u : 3u) << c.hovered;
    if (!c.text) continue;
    const view::TextRun& t = texts.back();
    EXPECT_EQ(t.Text, c.text);
    // At this window size the scale is 1, so the expected pen is the box's left edge, 742 - w,
    // plus the 3 units of padding.
    const double w = 0.625 * b.Width(t.Text) + 6;
    EXPECT_DOUBLE_EQ(t.Pen.X, 742 - w + 3) << c.text;
    EXPECT_DOUBLE_EQ(t.Pen.Y, 22 + 1.425);
  }
  draw(2, false, true);
  // 641 is where the band begins in the game; a tooltip is not limited to the band's width.
  EXPECT_LT(b.Texts().back().Pen.X, 641) << "the quit tip reaches past the strip";
}

}  // namespace
}  // namespace hud

namespace hud {
namespace {

// The points sit on both sides of the limits: 706.9 still hits the first button, 707 falls into
// the gap and 709 hits the second. x 645 hits a feedback button in the game and nothing outside
// it, and an open menu hides them all.
TEST(TopControlAt, ButtonsAndFeedbackButtons) {
  struct testCase {
    double x, y;
    bool inGame, menuOpen;
    int want;
  } cases[] = {
      {693, 2, true, false, 0}, {706.9, 15.9, false, false, 0}, {707, 8, true, false, -1}, {709, 8, true, false, 1},
      {725, 8, true, false, 2}, {700, 16, true, false, -1},     {645, 8, true, false, 3},  {661, 8, true, false, 4},
      {677, 8, true, false, 5}, {645, 8, false, false, -1},     {700, 8, true, true, -1},
  };
  for (const testCase& c : cases) {
    // A doubled window: stage point (x, y) is pixel (2x, 2y).
    window::Input in;
    in.Width = 1484;
    in.Height = 1114;
    // The cast cuts off the fraction: 706.9 becomes pixel 1413, which is stage 706.5 and still
    // inside the button.
    in.X = int64_t(2 * c.x);
    in.Y = int64_t(2 * c.y);
    EXPECT_EQ(TopControlAt(in, c.inGame, c.menuOpen), c.want) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace hud
