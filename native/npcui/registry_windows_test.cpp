/*
 * Checks the crafter directory both as plain data and as a window driven by clicks and keys. The
 * row and sort tests call directoryRow and registryState::rows on a small catalog built by hand.
 * The window tests write art files, load them with prepare(), then alternate input with frame(),
 * because a click or key takes effect in the frame that follows it. Results are read from the
 * texts drawn, the host's state and the calls recorded by the server. A newly opened card needs
 * another prepare() before its figure is loaded.
 */
#include "native/npcui/registry_windows.h"

#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27;

// Job 24 is the one directoryFixture names "Forgeron". A map of 0 makes a crafter with no
// territory or coordinates.
online::Crafter crafter(int64_t id, std::string name, int64_t level, int64_t map = 0) {
  online::Crafter c;
  c.ID = id;
  c.Job = 24;
  c.Name = std::move(name);
  c.Level = level;
  c.Map = map;
  c.Breed = 3;
  return c;
}

TEST(DirectoryRow, TerritoryAndCoordinates) {
  catalog::Catalog cat;
  cat.Maps[1] = "Port [4,-2]";
  cat.Maps[2] = "Plaine [ -7 , 3] ";
  cat.Maps[3] = "Bois sans coordonnées";
  cat.Maps[4] = "Colline [x,3]";
  cat.Maps[5] = "Mine [12]";
  // The sign and the words after the second number stay in the coordinates text, though the
  // numbers read are just 5 and 6.
  cat.Maps[6] = "Ville [+5,6 en haut]";
  cat.Maps[7] = "Cité [1,2]";
  cat.Subareas[1] = "Quais";
  cat.Subareas[7] = "//caché";
  struct testCase {
    int64_t map;
    const char* area;
    const char* coord;
    int64_t x, y;
  } cases[] = {
      {1, "Port (Quais)", "4,-2", 4, -2},
      {2, "", "-", 0, 0},  // a blank before the comma does not match "%d,"
      {3, "", "-", 0, 0},
      {4, "", "-", 0, 0},
      {5, "", "-", 0, 0},
      {6, "Ville", "+5,6 en haut", 5, 6},
      {7, "Cité", "1,2", 1, 2},
      {0, "", "-", 0, 0},
      {99, "", "-", 0, 0},
  };
  for (const testCase& c : cases) {
    const crafterRow r = directoryRow(cat, crafter(1, "A", 1, c.map));
    EXPECT_EQ(r.area, c.area) << c.map;
    EXPECT_EQ(r.coord, c.coord) << c.map;
    EXPECT_EQ(r.x, c.x) << c.map;
    EXPECT_EQ(r.y, c.y) << c.map;
  }
  // Differs from map 2 in having no blank before its comma, which is enough for the pair to be
  // read.
  cat.Maps[8] = "Lande [ 3, -4]";
  const crafterRow blanks = directoryRow(cat, crafter(1, "A", 1, 8));
  EXPECT_EQ(blanks.coord, " 3, -4") << "blanks before each number";
  EXPECT_EQ(blanks.y, -4);
}

TEST(DirectoryRows, SortByEachColumn) {
  catalog::Catalog cat;
  cat.Maps[1] = "B [10,0]";
  cat.Maps[2] = "a [2,0]";
  cat.Maps[3] = "c [-3,0]";
  online::CrafterList list;
  // Levels and classes repeat on purpose in the data so that ties show; crafter 4 has no map, so
  // its territory is "" and its coordinates "-".
  list.Crafters = {crafter(1, "bob", 20, 1), crafter(2, "Alice", 5, 2), crafter(3, "carl", 20, 3),
                   crafter(4, "Dan", 5, 0)};
  list.Crafters[0].Breed = 9;
  list.Crafters[1].Breed = 11;
  // Column 6 sorts the texts "non" and "oui", so the only crafter in a workshop comes last going
  // up and first going down.
  list.Crafters[3].InWorkshop = true;
  // Sets the paid flag and 4 ingredients, which puts crafter 3 first in column 7 going down and
  // last in column 8 going up.
  list.Crafters[2].Options = {1, 4};
  list.Crafters[0].Options.MinSlots = 3;
  struct testCase {
    int64_t column;
    bool descending;
    std::vector<int64_t> ids;
  } cases[] = {
      {0, false, {1, 2, 3, 4}},
      {1, false, {3, 4, 1, 2}},  // 3, 3, 9, 11: ties in received order
      {2, false, {2, 1, 3, 4}},  // lower-cased names
      {2, true, {4, 3, 1, 2}},
      {3, false, {2, 4, 1, 3}},
      {3, true, {1, 3, 2, 4}},   // equal levels keep the received
                                 // order both ways
      {4, false, {4, 2, 1, 3}},  // "" < "a" < "b" < "c"
      {5, false, {4, 3, 1, 2}},  // texts, not numbers: "-" < "-3,0" < "10,0" < "2,0"
      {6, false, {1, 2, 3, 4}},
      {6, true, {4, 1, 2, 3}},
      {7, true, {3, 1, 2, 4}},
      {8, false, {2, 4, 1, 3}},
  };
  for (const testCase& c : cases) {
    registryState r;
    r.column = c.column;
    r.descending = c.descending;
    std::vector<int64_t> ids;
    for (const crafterRow& row : r.rows(list, cat)) ids.push_back(row.c.ID);
    EXPECT_EQ(ids, c.ids) << c.column << (c.descending ? " down" : " up");
  }
}

// An open directory of job 24 among 24 and 25, with two crafters.
struct directoryFixture : hostFixture {
  directoryFixture() {
    // Besides the two good lines, one with an extra field, one with too few fields and one whose
    // id is not a number; none of them may make the load fail.
    write("panels/jobs.tsv", "24\tForgeron\n25\tTailleur\textra\nseul\nx\tInconnu\n");
    online::CrafterList& l = state.npc().CrafterList;
    l.Open = true;
    l.Jobs = {24, 25};
    l.Job = 24;
    cat.Maps[7] = "Port [4,-2]";
    // Bob's map has coordinates and Alice has no map, so the two cards differ in their locate
    // button.
    l.Crafters = {crafter(1, "Bob", 20, 7), crafter(2, "Alice", 5, 0)};
    // The callback keeps a pointer to this fixture, so the fixture must stay where it was built.
    host.Locate = [this](int64_t m, int64_t x, int64_t y) { located.push_back({m, x, y}); };
  }
  std::vector<std::array<int64_t, 3>> located;
};

TEST(Directory, JobChoiceRequestsCrafters) {
  directoryFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Forgeron"));
  // Lands in the job box, which spans 96 to 266 across and 52 to 72 down.
  f.click(150, 60);
  f.frame();
  f.frame();
  EXPECT_TRUE(f.saw("Tailleur")) << "the open list";
  // y 95 is 23 below the top of the list at 72, hence its second row, job 25.
  f.click(150, 95);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"RequestCrafters 25"});
  EXPECT_EQ(f.host.trade.state.combo, 0);

  f.click(150, 60);
  f.frame();
  f.click(150, 75);
  f.frame();
  EXPECT_EQ(f.server.calls.back(), "RequestCrafters 24") << "the job already shown is asked again";
}

TEST(Directory, HeaderClicksSortAndFlip) {
  directoryFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  // x 200 lies in the level header (184 to 218); x 100 further down lies in the name header (57 to
  // 184).
  f.click(200, 85);
  f.frame();
  EXPECT_EQ(f.host.registry.column, 3);
  EXPECT_FALSE(f.host.registry.descending);
  f.click(200, 85);
  f.frame();
  EXPECT_TRUE(f.host.registry.descending);
  // Choosing another column starts going up again, even though the previous one was going down.
  f.click(100, 85);
  f.frame();
  EXPECT_EQ(f.host.registry.column, 2);
  EXPECT_FALSE(f.host.registry.descending);
}

TEST(Directory, CardLocatesWhispersAndEscapesFirst) {
  directoryFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  // The first row covers y 96 to 116, so this opens Bob's card.
  f.click(100, 105);
  f.frame();
  ASSERT_EQ(f.host.registry.card.ID, 1);
  EXPECT_TRUE(f.host.NeedsPack(f.state)) << "the card's figure";
  // Loads the figure of the card just opened; until then the host asks for a new pack.
  ASSERT_TRUE(f.prepare());
  EXPECT_FALSE(f.host.NeedsPack(f.state));
  f.frame();
  EXPECT_TRUE(f.saw("Artisan"));
  EXPECT_TRUE(f.saw("Forgeron"));
  f.clickText("Localiser");
  EXPECT_EQ(f.located, (std::vector<std::array<int64_t, 3>>{{7, 4, -2}}));
  // The outcome wanted is that of the frame which handles the click, so the button is found,
  // clicked and drawn in one step. The offset of 2 puts the pointer inside the text.
  const ui::Outcome out = [&] {
    const std::optional<testkit::SeenText> at = testkit::FindText(f.b, "Message privé");
    EXPECT_TRUE(at);
    f.click(at->X + 2, at->Y + 2);
    return f.frame();
  }();
  EXPECT_EQ(out.Whisper, "Bob");
  f.save("npc_directory_card");

  f.press(escape);
  f.frame();
  EXPECT_EQ(f.host.registry.card.ID, 0) << "Escape closes the card";
  EXPECT_TRUE(f.server.calls.empty()) << "and only the card";
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CloseNPC"});
}

TEST(Directory, CardWithoutCoordinates) {
  directoryFixture f;
  // Opens Alice's card directly, so the first load already sees it.
  f.host.registry.card = f.state.npc().CrafterList.Crafters[1];
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Pas dans un atelier"));
  EXPECT_FALSE(f.saw("Localiser"));
}

TEST(Directory, ClassIconsCutFromTheSheet) {
  directoryFixture f;
  // A sheet of 12 x 2 cells, each of its own colour, and a smaller one.
  auto sheet = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 12 * 64, 2 * 64));
  ASSERT_TRUE(sheet);
  for (int y = 0; y < 128; ++y) {
    // Red tells the column and green the row: the twelfth column gives 11 * 20 = 220, which still
    // fits in a byte, and the second row gives 200.
    for (int x = 0; x < 768; ++x) sheet->Set(x, y, {uint8_t(x / 64 * 20), uint8_t(y / 64 * 200), 7, 255});
  }
  f.write("npc/CrafterMini.png", testkit::PNG(sheet->Freeze()));
  ASSERT_TRUE(f.prepare());
  ASSERT_EQ(f.host.directory.icons.size(), 24u);
  for (int j : {1, 5, 12}) {
    for (int k : {0, 1}) {
      const view::TileRef& t = f.host.directory.icons.at(j * 10 + k);
      ASSERT_TRUE(t) << j << k;
      EXPECT_EQ(t->rect.Dx(), 64);
      // Samples the atlas 10 pixels inside the tile, at four bytes per pixel, to see which cell of
      // the sheet ended up there.
      const uint8_t* px =
          f.b.Atlas.Pixels() + size_t(t->rect.Min.Y + 10) * size_t(f.b.Atlas.Stride()) + size_t(t->rect.Min.X + 10) * 4;
      EXPECT_EQ(px[0], uint8_t((j - 1) * 20)) << j << k;
      EXPECT_EQ(px[1], uint8_t(k * 200)) << j << k;
    }
  }

  // 202 x 64 pixels hold three whole cells of the first row and none of the second, so the keys
  // are 10, 20 and 30.
  f.write("npc/CrafterMini.png", testkit::PNG(testkit::SolidImage(3 * 64 + 10, 64, {1, 2, 3, 255})));
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.host.directory.icons.size(), 3u) << "only the cells the sheet holds";
  EXPECT_TRUE(f.host.directory.icons.contains(30));
}

TEST(Directory, MissingAndBrokenArt) {
  {
    hostFixture f;
    f.state.npc().CrafterList.Open = true;
    f.state.npc().CrafterList.Job = 24;
    ASSERT_TRUE(f.prepare());
    EXPECT_TRUE(f.host.directory.icons.empty());
    f.frame();
    EXPECT_TRUE(f.saw("Métier")) << "a job without a name";
  }
  // Unlike a missing sheet, a file that is there but is not an image makes the load fail, and the
  // message must contain the file's name.
  for (const char* file : {"npc/CrafterMini.png", "panels/AuctionCheckOn.png"}) {
    hostFixture f;
    f.state.npc().CrafterList.Open = true;
    f.write("npc/items.tsv", "");
    f.write(file, "pas une image");
    auto r = f.prepare();
    ASSERT_FALSE(r) << file;
    const std::string name = std::filesystem::path(file).stem().string();
    EXPECT_NE(r.error().Message().find(name), std::string::npos) << r.error().Message();
  }
}

}  // namespace
}  // namespace npcui
