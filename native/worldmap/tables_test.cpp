/*
 * Checks the table readers, the recolouring of the flag, the filter byte and the stage geometry on
 * data held in memory, with no files or window. The reader tests mix good lines with malformed
 * ones and compare what is kept, so they fix which faults are skipped and which fail the whole
 * table. The others run small tables of inputs and expected results, and name the failing case in
 * the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "native/worldmap/world_map.h"

namespace worldmap {
namespace {

TEST(Places, LinesWithoutFourIntegersAreSkippedAndLaterLinesWin) {
  catalog::Catalog cat;
  // Map 3 has an empty name and must leave its place unlabelled. Map 4 shares its place with map
  // 2, so "Bois" must not replace "Forêt".
  cat.Subareas = {{1, "//Plaine"}, {2, "Forêt"}, {3, ""}, {4, "Bois"}};
  const std::string data =
      "1 0 -2 3\n"
      "2 0 5 5 trailing words\n"
      "3 1 0 0\r\n"
      "4 0 5 5\n"  // the first non-empty label of (0, 5, 5) stays
      "x 0 1 1\n"
      "9 0 1\n"
      "\n"
      "5 0 7 7\n"
      "5 2 -8 -9\n";
  auto t = readPlaces(data, &cat);
  ASSERT_TRUE(t) << t.error().Message();
  // Map 5 occurs twice and keeps its second place; map 2 is read in spite of the trailing words,
  // and map 3 in spite of the carriage return.
  const std::map<int64_t, location> want{
      {1, {0, -2, 3}}, {2, {0, 5, 5}}, {3, {1, 0, 0}}, {4, {0, 5, 5}}, {5, {2, -8, -9}}};
  EXPECT_EQ(t->places, want);
  const std::map<location, std::string> labels{{{0, -2, 3}, "Plaine"}, {{0, 5, 5}, "Forêt"}};
  EXPECT_EQ(t->labels, labels);
  // Without a catalogue the places are still read, but there is nothing to label them with.
  EXPECT_TRUE(readPlaces(data, nullptr)->labels.empty());
}

TEST(Places, AnOverlongLineIsAnError) {
  // The limit is 64 << 10 = 65536 bytes, so 70000 digits exceed it. The valid line before them
  // does not save the read.
  const std::string data = "1 0 0 0\n" + std::string(70000, '7') + "\n";
  auto t = readPlaces(data, nullptr);
  ASSERT_FALSE(t);
  EXPECT_NE(t.error().Message().find("too long"), std::string::npos) << t.error().Message();
}

TEST(Areas, MapRowsAndMasksOfTheShownWorld) {
  const std::string data =
      "map\t1\t10\tVillage\t//Place\n"
      "map\t2\t11\tChamps\tLisière\textra\n"
      "map\tx\ty\tNulle part\t\n"
      "map\t3\t12\tCourt\n"  // four fields
      "mask\t0\t10\t1.5\t-2\t40\t23\n"
      "mask\t1\t11\t0\t0\t40\t23\n"         // another world
      "mask\t0\t12\t0\t0\t40\t23\textra\n"  // eight fields
      "other\t0\t0\t0\t0\n";
  auto rows = readAreas(data, 0);
  ASSERT_TRUE(rows) << rows.error().Message();
  // Three "map" rows and one "mask" remain. The short row, the mask of world 1, the one with eight
  // fields and the unknown kind leave no trace and cause no error.
  ASSERT_EQ(rows->size(), 4u);
  EXPECT_EQ((*rows)[0].label, "Village");
  EXPECT_EQ((*rows)[0].area, 10);
  EXPECT_EQ((*rows)[1].label, "Champs (Lisière)");
  // The letters in the number fields of this row read as 0; the row itself is kept.
  EXPECT_EQ((*rows)[2].map, 0);
  EXPECT_EQ((*rows)[2].area, 0);
  EXPECT_EQ((*rows)[2].label, "Nulle part");
  const areaRow& k = (*rows)[3];
  EXPECT_TRUE(k.mask);
  EXPECT_EQ(k.area, 10);
  EXPECT_EQ(k.x, 1.5);
  EXPECT_EQ(k.y, -2);
  EXPECT_EQ(k.w, 40);
  EXPECT_EQ(k.h, 23);
}

TEST(Areas, AMaskOfTheShownWorldThatDoesNotScanIsAnError) {
  EXPECT_FALSE(readAreas("mask\t0\t1\tleft\t0\t40\t23\n", 0));
  // The empty first coordinate disappears when the fields are joined and split, leaving three
  // values where four are needed.
  EXPECT_FALSE(readAreas("mask\t0\t1\t\t0\t40\t23\n", 0));
  EXPECT_TRUE(readAreas("mask\t3\t1\tleft\t0\t40\t23\n", 0)) << "masks of other worlds are not read";
}

// Signs are allowed on both numbers and text after ".png" is tolerated, while a missing number,
// another separator or a number beyond 64 bits is refused.
TEST(Regions, FileNamesGiveTheirIndices) {
  struct testCase {
    std::string name;
    bool region;
    int64_t x, y;
  } cases[] = {{"0_0.png", true, 0, 0},         {"-2_3.png", true, -2, 3},
               {"12_-7.png.bak", true, 12, -7}, {"+4_5.png", true, 4, 5},
               {"notes.txt", false, 0, 0},      {"1_2.jpg", false, 0, 0},
               {"1-2.png", false, 0, 0},        {"_1_2.png", false, 0, 0},
               {"1_.png", false, 0, 0},         {"99999999999999999999_1.png", false, 0, 0}};
  for (const testCase& c : cases) {
    auto r = regionName(c.name);
    EXPECT_EQ(r.has_value(), c.region) << c.name;
    // The value is compared only when there is one and one was expected; a mismatch has already
    // been reported above.
    if (r && c.region) {
      EXPECT_EQ(*r, std::pair(c.x, c.y)) << c.name;
    }
  }
}

TEST(PartyFlagArt, MagentaTurnsBlueAndOtherPixelsStay) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 4, 1));
  ASSERT_TRUE(m);
  m->Set(0, 0, {200, 40, 200, 255});
  // Blue is one below red, which is enough to leave the pixel alone: the rule asks for equal
  // values, not similar ones.
  m->Set(1, 0, {200, 40, 199, 255});
  m->Set(2, 0, {0, 0, 0, 0});
  m->Set(3, 0, {90, 90, 90, 255});  // green not below red and blue
  const imaging::Image out = groupFlag(m->Freeze());
  EXPECT_EQ(out.At(0, 0), (imaging::RGBA{40, 104, 136, 255}));
  EXPECT_EQ(out.At(1, 0), (imaging::RGBA{200, 40, 199, 255}));
  EXPECT_EQ(out.At(2, 0), (imaging::RGBA{0, 0, 0, 0}));
  EXPECT_EQ(out.At(3, 0), (imaging::RGBA{90, 90, 90, 255}));
}

TEST(Filters, TheStoredByteAndTheCategories) {
  struct testCase {
    uint8_t stored;
    std::array<bool, 7> enabled;
  } cases[] = {
      {0x00, {false, true, false, true, false, false, false}},
      {0x0A, {false, false, false, false, false, false, false}},
      {0x08, {false, true, false, false, false, false, false}},
      {0x74, {false, true, true, true, true, true, true}},
      {0x0B, {}},  // bit 0 is the grid's and is not kept
  };
  for (const testCase& c : cases) {
    Screen m;
    // A new Screen reports 0 before any byte is set, the same value as a stored 0x00.
    EXPECT_EQ(m.MapFilters(), 0) << "never set";
    m.SetMapFilters(c.stored);
    EXPECT_EQ(m.hints.enabled, c.enabled) << int(c.stored);
    // Bit 0 is masked out of the expectation because it is lost on the way: 0x0B comes back as
    // 0x0A. The other bytes return unchanged.
    EXPECT_EQ(m.MapFilters(), c.stored & 0xFE) << int(c.stored);
  }
}

TEST(Stage, TheStageSitsOnTheBottomEdgeCentredAcross) {
  struct testCase {
    int64_t w, h;
    double s, left, top;
  } cases[] = {{742, 557, 1, 0, 0}, {2228, 1114, 2, 372, 0}, {742, 1114, 1, 0, 557}, {0, 557, 0, 0, 557}};
  for (const testCase& c : cases) {
    const stageMap m = stageOf(c.w, c.h);
    EXPECT_DOUBLE_EQ(m.s, c.s) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(m.left, c.left) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(m.top, c.top) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace worldmap
