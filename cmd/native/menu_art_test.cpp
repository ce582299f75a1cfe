// The menus' layer on its own art and options: the pages draw with
// the kit the top controls load, and the general options reach the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/menu_host.h"
#include "internal/base/path.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/runtime_writer.h"
#include "testkit/kit_skins.h"
#include "testkit/tempdir.h"

namespace {

window::Input stageWindow() {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.X = in.Y = -100;
  return in;
}

// True when a quad of the batch samples inside the atlas rectangle of one
// of the kit's skins.
bool samplesASkin(const view::Batch& b, const npcui::Skins& kit) {
  const double w = b.Atlas.Width(), h = b.Atlas.Height();
  for (size_t q = 0; q + 48 <= b.Vertices.size(); q += 48) {
    double u = 0, v = 0;
    for (size_t k = 0; k < 6; ++k) {
      u += b.Vertices[q + k * 8 + 2] / 6;
      v += b.Vertices[q + k * 8 + 3] / 6;
    }
    const double px = u * w, py = v * h;
    for (const auto& [name, skin] : kit.Map()) {
      if (!skin.tile) continue;
      const base::Rectangle& r = skin.tile->rect;
      if (px >= r.Min.X && px < r.Max.X && py >= r.Min.Y && py < r.Max.Y) return true;
    }
  }
  return false;
}

TEST(MenuArt, TheMenuPagesDrawWithTheTopControlsKit) {
  testkit::TempDir root;
  const testkit::FixtureTree tree(root.path());
  testkit::WriteRuntime(root.path());
  testkit::WriteKitSkins(tree.ArtDir());
  gameParts g;
  g.opt.cache = base::PathToUTF8(tree.ArtDir());
  // The runtime folder is the working folder the NPC windows read the dumps under.
  g.npc.Work = root.path();
  testkit::StageTestFont(g.batch, tree.ArtDir());
  auto prepared = addStaticHUD(g.hudView, g.batch);
  ASSERT_TRUE(prepared) << prepared.error().Message();
  ASSERT_TRUE(g.batch.Pack());
  ASSERT_FALSE(g.ui.top.kit.Map().empty());
  g.menu.open = true;
  g.menu.page = 0;
  g.owner = ui::Capture(stageWindow());
  g.menuSide.drawMenu();
  EXPECT_TRUE(samplesASkin(g.batch, g.ui.top.kit)) << "the menu page is drawn with the loaded skins";
}

TEST(MenuArt, TheMapInformationFollowsTheGeneralOption) {
  testkit::TempDir art;
  gameParts g;
  base::FakeClock clock;
  g.clock = &clock;
  testkit::StageTestFont(g.batch, art.path());
  ASSERT_TRUE(g.batch.Pack());
  g.state.Map = 10340;
  g.cat.Maps[10340] = "Vallée [3,-2]";
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    g.menu.general.MapInfos = on;
    g.batch.Vertices.clear();
    g.owner = ui::Capture(stageWindow());
    drawHUD(g.hudView, clock.Now());
    const std::vector<std::string> seen = testkit::SeenStrings(g.batch);
    EXPECT_EQ(std::ranges::any_of(seen, [](const std::string& t) { return t.starts_with("Vallée"); }), on);
  }
}

}  // namespace
