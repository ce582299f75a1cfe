// The demo world's start folder as the start screens read it: every piece
// of art loads, the login form, the three server pages and the server
// dialog draw their texts, and a roster of seven gets its own built
// figures, the walking one with its walking frames.
#include "tools/demoworld/start.h"

#include <gtest/gtest.h>

#include <optional>

#include "internal/imaging/codec.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/startui/startui.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"

namespace {

// One UI and one batch go through all the pages in turn, so each step builds on the state left by
// the step before: the login form first, then the servers handed over by Servers, then the dialog.
TEST(DemoStart, LoginFormAndServerPagesDraw) {
  testkit::TempDir dir;
  ASSERT_TRUE(demoworld::WriteCharacters(dir.path()));
  ASSERT_TRUE(demoworld::WriteStart(dir.path()));
  startui::UI ui;
  view::Batch b;
  auto prepared = ui.Prepare(b, testkit::FixtureTree(dir.path()).ArtDir());
  ASSERT_TRUE(prepared) << prepared.error().Message();
  ASSERT_TRUE(b.Pack());
  b.TraceTexts();
  // Asserted rather than expected because the next lines index the second item.
  ASSERT_EQ(ui.news.size(), 4u);
  EXPECT_TRUE(ui.news[1].tile);
  EXPECT_EQ(ui.news[1].Title, "Les champs sont\nouverts & fleuris");

  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  auto frame = [&](window::Input in) {
    // Exactly twice the 742 x 556 stage in both directions.
    in.Width = 1484;
    in.Height = 1112;
    // Vertices and recorded texts are dropped before each frame, so a text that Drew finds belongs
    // to the page just drawn. The check that Lointain is absent would mean little if older texts
    // stayed.
    b.Vertices.clear();
    b.ClearTexts();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(1484, 1112), clock.Now(), owner};
    return ui.Frame(f);
  };
  frame({});
  EXPECT_TRUE(testkit::Drew(b, "15 Février 2024"));
  EXPECT_TRUE(testkit::Drew(b, "Nom de compte"));

  ASSERT_TRUE(ui.HasServerPicker());
  // The three hosts differ on purpose: the first has characters, the second is in another state
  // and cannot be logged into, the third is open but has no characters. The number after them is
  // three days in milliseconds.
  ui.Servers(std::vector{online::Host{.ID = 1, .State = 1, .Characters = 2, .CanLog = true},
                         online::Host{.ID = 2, .State = 2}, online::Host{.ID = 3, .State = 1, .CanLog = true}},
             3 * 86'400'000, "Voyageur");
  frame({});
  EXPECT_TRUE(testkit::Drew(b, "Vallée"));  // the favourites page
  // The page is set directly instead of by a click, which keeps the test free of button positions.
  ui.servers.page = startui::automaticPage;
  frame({});
  EXPECT_TRUE(testkit::Drew(b, "Je choisis mon serveur"));
  ui.servers.page = startui::listPage;
  frame({});
  EXPECT_TRUE(testkit::Drew(b, "Falaise"));
  EXPECT_FALSE(testkit::Drew(b, "Lointain"));  // another community
  // The dialog is likewise opened through its state, with the first host selected.
  ui.servers.confirm = true;
  ui.servers.selected = 1;
  frame({});
  EXPECT_TRUE(testkit::Drew(b, "Serveur actif"));
  EXPECT_TRUE(testkit::Drew(b, "Serveur Classique"));
}

// Every class of the creation form has its name, texts, spells with icons,
// a figure for the wheel and an emblem; the figure leaves the wheel's top
// clear, where the form's title stands.
TEST(DemoStart, EveryClassHasItsTextsSpellsAndPictures) {
  testkit::TempDir dir;
  ASSERT_TRUE(demoworld::WriteCharacters(dir.path()));
  ASSERT_TRUE(demoworld::WriteStart(dir.path()));
  const std::filesystem::path art = testkit::FixtureTree(dir.path()).ArtDir();
  startui::UI ui;
  view::Batch b;
  ASSERT_TRUE(ui.Prepare(b, art));
  // The empty entry at 0 lets the class number serve as the index.
  const char* names[13] = {"",          "Égidor",  "Fauvelin", "Orbalde", "Ombrin",  "Horlan",  "Hasardin",
                           "Soignelle", "Brandor", "Archelle", "Sylvain", "Sanguor", "Brasseur"};
  for (int c = 1; c <= 12; ++c) {
    const startui::breedInfo& info = ui.info[size_t(c)];
    EXPECT_EQ(info.title, names[c]);
    EXPECT_FALSE(info.shortText.empty()) << c;
    EXPECT_FALSE(info.history.empty()) << c;
    // Must stop the test on failure, as spells 0 and 1 are indexed after the loop.
    ASSERT_GE(info.spells.size(), 4u) << c;
    for (const startui::breedSpell& sp : info.spells) {
      EXPECT_TRUE(sp.icon) << c << " " << sp.name;
      EXPECT_FALSE(sp.description.empty()) << sp.name;
      EXPECT_GT(sp.rank.AP, 0) << sp.name << ": the viewer's cost";
      EXPECT_FALSE(sp.rank.Range.empty()) << sp.name;
      EXPECT_EQ(sp.rank.Normal.size(), 1u) << sp.name << ": its effect";
    }
    EXPECT_EQ(info.spells[1].tooltip(), info.spells[1].name + ", niveau requis: 3");
    EXPECT_EQ(info.spells[0].rank.Normal, std::vector<std::string>{"2 à 5 dégâts"});
    // One emblem and a figure for either sex; for class 12 the names are symbol12, slide120 and
    // slide121.
    for (const std::string& name :
         {"symbol" + std::to_string(c), "slide" + std::to_string(c) + "0", "slide" + std::to_string(c) + "1"}) {
      EXPECT_TRUE(ui.tiles.contains(name)) << name;
    }
  }
  auto slide = imaging::DecodeFile((art / "start/slide90.png").string());
  ASSERT_TRUE(slide);
  // Counts every pixel that is not fully clear in x 60 to 179 and y 0 to 49, so even a faint
  // shadow there fails the test.
  int inked = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 60; x < 180; ++x) inked += slide->At(x, y).A > 0;
  }
  EXPECT_EQ(inked, 0) << "the top of the front slide, over the title";
}

TEST(DemoStart, RosterFiguresAreBuiltFromTheDemoBodies) {
  testkit::TempDir dir;
  ASSERT_TRUE(demoworld::WriteCharacters(dir.path()));
  ASSERT_TRUE(demoworld::WriteStart(dir.path()));
  testkit::WriteFonts(testkit::FixtureTree(dir.path()));  // as the runtime folder has them
  const std::filesystem::path art = testkit::FixtureTree(dir.path()).ArtDir();
  startui::UI ui;
  view::Batch b;
  ASSERT_TRUE(ui.Prepare(b, art));
  std::vector<online::Character> seven;
  // Each number is class x 10 + sex, so 41 is class 4, sex 1. The ids follow the order here, from
  // 1 to 7.
  for (int64_t gfx : {10, 11, 20, 21, 30, 41, 120}) {
    online::Character c;
    c.ID = int64_t(seven.size()) + 1;
    c.GFX = gfx;
    c.Class = gfx / 10;
    c.Sex = gfx % 10;
    c.Name = "P" + std::to_string(c.ID);
    c.Colors = {0x336699, -1, 0xCC9933};
    seven.push_back(c);
  }
  ui.Roster(seven);
  // Only character 1 is set in motion, in direction 2; the last two checks depend on exactly this
  // choice.
  ui.turn = startui::rosterTurn{.id = 1, .dir = 2, .motion = 1, .pressed = {}};
  // A direct build first, so that a failure shows the builder's own message before the same kind
  // of work goes through Refresh.
  const startui::previewResult built = startui::buildPreviewBanner(art, 1, nullptr, ui.screenKey());
  ASSERT_FALSE(built.err) << built.err.Message();
  // Refresh has no result while the figures are still loading, so each round waits for the pending
  // work and asks again. Three rounds are the limit, which keeps a build that never settles from
  // hanging the test.
  for (int i = 0; i < 3 && ui.Refresh(art) == std::nullopt; ++i) {
    ASSERT_TRUE(ui.loading) << ui.Error;
    ui.loading->wait();
  }
  ASSERT_TRUE(ui.Error.empty()) << ui.Error;
  // Five of the seven characters have a figure in the preview at this point.
  EXPECT_EQ(ui.preview.actors.size(), 5u);
  // At least two frames, since a single one would show no movement; character 2 stands still and
  // must have none.
  EXPECT_GE(ui.preview.actors.at(1).walk[2].size(), 2u);
  EXPECT_TRUE(ui.preview.actors.at(2).walk[2].empty());
}

}  // namespace
