/*
 * Runs the dressing operations on small frames built in memory and checks single pixels, bounds,
 * offsets and error texts. The fixture first writes an item table and four pictures into a
 * temporary artwork folder; a test then adds the attachment table and, where needed, the layer
 * records of a body before it calls an operation. An item id leads to an art name, the name and a
 * row's side to a picture, and the row to its place on the frame. Most positions are given from
 * the foot point, so the expected pixels follow from the frame's offset. Two further tests read
 * layer files directly, without drawing.
 */
#include "native/wear/wear.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/path.h"
#include "internal/imaging/zlib.h"
#include "native/wear/layers.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace wear {
namespace {

using imaging::RGBA;
using testkit::WearRow;
// clear is all zeros, the value of a pixel nothing was drawn on.
constexpr RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, clear{};

// A 4 x 8 body frame standing on (2, 6) of its picture.
actors::Frame bodyFrame(const imaging::Image& img = testkit::SolidImage(4, 8, blue)) { return {img, -2, -6, 0}; }

// The pixel of a frame at density 1 at a screen point relative to the foot point.
RGBA screen(const actors::Frame& f, int x, int y) { return f.Image.Base().At(x - int(f.X), y - int(f.Y)); }

// Gives each walking direction two frames, so index 2 is the first one past the end.
actors::Set plainSet(const actors::Frame& f) {
  actors::Set s;
  for (auto& idle : s.Idle) idle = f;
  for (auto& w : s.Walk) w = {f, f};
  return s;
}

// A 2 x 2 accessory: red column on the left, green on the right.
imaging::Image accessory() { return testkit::DotImage(2, 2, {{0, 0, red}, {0, 1, red}, {1, 0, green}, {1, 1, green}}); }

class Wear : public ::testing::Test {
 protected:
  // The pictures are named after the item's art name, a hyphen and the row's side; the files
  // written here answer rows with side "a".
  void SetUp() override {
    tree.WriteArt("wear/items.txt", testkit::WearItems({{100, "hat"}, {200, "cape"}, {300, "shield"}, {400, "pet"}}));
    for (const char* name : {"hat-a", "cape-a", "shield-a", "pet-a"})
      tree.WritePNG("outils/native-cache/wear/" + std::string(name) + ".png", accessory());
  }
  std::filesystem::path art() const { return tree.ArtDir(); }
  // Replaces the body's whole table, so a loop can call it again for each case and leave no rows
  // of the last one behind.
  void table(int body, const std::vector<WearRow>& rows) {
    tree.WriteArt("wear/" + std::to_string(body) + ".txt", testkit::WearTable(rows));
  }

  // Declared before tree, which is built from its path; members are destroyed in reverse order, so
  // the folder outlives the tree.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(Wear, OnlyPlayableBodiesAreDressed) {
  // No wear folder at all: a body that is dressed fails to read items.txt.
  testkit::TempDir empty;
  // 9 and 122 lie just outside the range 10 to 121, while 102 and 35 lie inside it but do not end
  // in 0 or 1. Success in an empty folder shows that nothing was read.
  for (int body : {102, 9, 122, 35}) {
    actors::Set s = plainSet(bodyFrame());
    EXPECT_TRUE(Apply(empty.path(), body, s, {0, 100, 0, 0, 0})) << body;
  }
  actors::Set s = plainSet(bodyFrame());
  // An id in slot 0 alone does not count for a pose set, so this call also succeeds without files;
  // the next one, with slot 1 set, has to read them.
  EXPECT_TRUE(Apply(empty.path(), 101, s, {7, 0, 0, 0, 0}));
  auto err = Apply(empty.path(), 101, s, {0, 100, 0, 0, 0});
  ASSERT_FALSE(err);
  EXPECT_TRUE(err.error().Is(base::ErrorKind::NotFound));
}

TEST_F(Wear, AccessoryIsPlacedAroundTheFootPoint) {
  // Centre 10 pixels above the foot point: the accessory reaches above the
  // picture, so the canvas grows upwards and the frame's offset with it.
  table(101, {{.walk = 0, .dir = 1, .slot = 1, .x = 0, .y = -10}});
  actors::Set s = plainSet(bodyFrame());
  ASSERT_TRUE(Apply(art(), 101, s, {0, 100, 0, 0, 0}));
  const actors::Frame& f = s.Idle[1];
  // The body spans x -2 to 2 and y -6 to 2 from the foot point, the accessory x -1 to 1 and y -11
  // to -9. With one pixel of margin before it and two after, the union is x -2 to 3 and y -12 to
  // 2, hence 5 x 14.
  EXPECT_EQ(f.Image.Bounds(), base::Rectangle::Rect(0, 0, 5, 14));
  EXPECT_DOUBLE_EQ(f.X, -2);
  EXPECT_DOUBLE_EQ(f.Y, -12);
  EXPECT_EQ(f.Image.Base().At(1, 1), red);
  EXPECT_EQ(f.Image.Base().At(2, 2), green);
  EXPECT_EQ(f.Image.Base().At(0, 6), blue);
  EXPECT_EQ(f.Image.Base().At(0, 0), clear);
  // Other directions have no rows.
  EXPECT_EQ(s.Idle[2].Image.Bounds(), base::Rectangle::Rect(0, 0, 4, 8));
}

TEST_F(Wear, SlotsAreDrawnBehindOrInFrontByDirection) {
  // top is the colour expected where body and accessory overlap: blue when the slot is drawn
  // behind the body, red when in front. Slots 2 and 4 swap places between directions 1 and 5.
  struct want {
    int slot, dir;
    RGBA top;
  } cases[] = {
      {2, 1, blue}, {2, 5, red}, {4, 1, red}, {4, 5, blue}, {1, 1, red}, {3, 6, red},
  };
  for (const want& c : cases) {
    // All four ids are set below, but only the slot named by this single row is drawn. Its picture
    // covers pixels (1, 1) to (2, 2) of the body, so (1, 1) is red if it lies in front.
    table(101, {{.walk = 0, .dir = c.dir, .slot = c.slot, .x = 0, .y = -4}});
    actors::Set s = plainSet(bodyFrame());
    ASSERT_TRUE(Apply(art(), 101, s, {0, 100, 200, 300, 400}));
    EXPECT_EQ(s.Idle[size_t(c.dir)].Image.Base().At(1, 1), c.top) << c.slot << " " << c.dir;
  }
}

TEST_F(Wear, PlainRowsFindTheirPose) {
  // Walk 7 is walking; index 2 is past the two walking frames; slot 0 rows
  // are not used for pose sets.
  table(100, {{.walk = 7, .dir = 2, .index = 1, .slot = 1, .y = -4},
              {.walk = 7, .dir = 2, .index = 2, .slot = 1, .y = -4},
              {.walk = 0, .dir = 3, .slot = 0, .y = -4}});
  actors::Set s = plainSet(bodyFrame());
  // Slot 0 has an id here, so the direction 3 row is passed over because of its slot and not for
  // want of an item. The row for index 2 is ignored without an error.
  ASSERT_TRUE(Apply(art(), 100, s, {100, 100, 0, 0, 0}));
  EXPECT_EQ(s.Walk[2][1].Image.Base().At(1, 1), red);
  EXPECT_EQ(s.Walk[2][0].Image.Base().At(1, 1), blue);
  EXPECT_EQ(s.Idle[3].Image.Base().At(1, 1), blue);
}

TEST_F(Wear, SlotThreeIsMirroredInMirroredDirections) {
  for (int dir : {2, 3, 4, 7}) {
    table(101, {{.walk = 0, .dir = dir, .slot = 3, .x = 2, .y = -4}});
    // A clear body lets the accessory show whether its slot is drawn in front or behind.
    actors::Set s = plainSet(bodyFrame(testkit::SolidImage(4, 8, clear)));
    ASSERT_TRUE(Apply(art(), 101, s, {0, 0, 0, 300, 0}));
    // The centre lands 2 pixels right of the foot point or, mirrored, left;
    // the picture itself is not flipped.
    const int centre = dir == 2 ? 2 : -2;
    EXPECT_EQ(screen(s.Idle[size_t(dir)], centre - 1, -5), red) << dir;
    EXPECT_EQ(screen(s.Idle[size_t(dir)], centre, -5), green) << dir;
  }
}

TEST_F(Wear, MissingPictureSkipsOnlyItsRows) {
  // Item 200 names a picture that does not exist. Its row comes first in the table, so the test
  // also shows that the rows after it are still drawn.
  tree.WriteArt("wear/items.txt", testkit::WearItems({{100, "hat"}, {200, "gone"}}));
  table(101, {{.walk = 0, .dir = 1, .slot = 2, .y = -1}, {.walk = 0, .dir = 1, .slot = 1, .x = -1, .y = -5}});
  actors::Set s = plainSet(bodyFrame(testkit::SolidImage(4, 8, clear)));
  ASSERT_TRUE(Apply(art(), 101, s, {0, 100, 200, 0, 0}));
  EXPECT_EQ(screen(s.Idle[1], -2, -6), red);
  // The missing picture would have covered x -1 to 1 and y -2 to 0, including this point.
  EXPECT_EQ(screen(s.Idle[1], 0, -1), clear);
}

TEST_F(Wear, BadInputsFailBeforeAnyFrameChanges) {
  // "%s" stands for the file, in the system's separators.
  struct bad {
    std::string file, data, want;
  } cases[] = {
      {"wear/hat-a.png", "not a picture", ""},
      {"wear/items.txt", "100 ../hat", "invalid equipment picture \"../hat-a\""},
      {"wear/items.txt", "100", "%s: unexpected EOF"},
      {"wear/items.txt", "x hat", ""},
      {"wear/101.txt", "0 1 0 1 a 1 0 0 1 0", "%s: unexpected EOF"},
      {"wear/101.txt", "0 1 0 1 a 1 0 0 1 0 y", ""},
      {"wear/101.layers", "not zlib", ""},
  };
  for (const bad& c : cases) {
    testkit::TempDir t;
    testkit::FixtureTree other{t.path()};
    other.WriteArt("wear/items.txt", "100 hat");
    other.WritePNG("outils/native-cache/wear/hat-a.png", accessory());
    other.WriteArt("wear/101.txt", testkit::WearTable({{.walk = 0, .dir = 1, .slot = 1, .y = -4}}));
    // Each case starts from a complete folder that would dress the frame, then replaces or adds
    // one file, so the failure can only come from that file.
    other.WriteArt(c.file, c.data);
    actors::Set s = plainSet(bodyFrame());
    auto r = Apply(other.ArtDir(), 101, s, {0, 100, 0, 0, 0});
    ASSERT_FALSE(r) << c.file << " " << c.data;
    if (!c.want.empty()) {
      std::string want = c.want;
      if (size_t at = want.find("%s"); at != std::string::npos)
        want.replace(at, 2, base::PathToUTF8(other.ArtDir() / base::PathFromUTF8(c.file).make_preferred()));
      EXPECT_EQ(r.error().Message(), want) << c.data;
    }
    // An unchanged size shows the frame was left alone: the accessory's margin would have widened
    // the picture to 5.
    EXPECT_EQ(s.Idle[1].Image.Bounds(), base::Rectangle::Rect(0, 0, 4, 8)) << c.file;
  }
}

TEST_F(Wear, OversizedResultFails) {
  tree.WritePNG("outils/native-cache/wear/hat-a.png", testkit::SolidImage(509, 2, red));
  tree.WritePNG("outils/native-cache/wear/cape-a.png", testkit::SolidImage(510, 2, red));
  // Centred on the picture's left edge: 509 pixels span 512 with the
  // margins, 510 span 513.
  table(101, {{.walk = 0, .dir = 1, .slot = 1, .x = -2, .y = -5}, {.walk = 0, .dir = 2, .slot = 2, .x = -2, .y = -5}});
  actors::Set s = plainSet(bodyFrame());
  auto r = Apply(art(), 101, s, {0, 100, 200, 0, 0});
  ASSERT_FALSE(r);
  // The bounds count from the body picture's top-left corner. Centred at -2 from the foot point,
  // 510 pixels run from -255 to 255 there; the margins make that -256 to 257, which is 513 wide
  // and one more than the limit.
  EXPECT_EQ(r.error().Message(), "invalid equipment bounds (-256,-1)-(257,8)");
  // The pose drawn before the failure keeps its overlay.
  EXPECT_EQ(s.Idle[1].Image.Width(), 512);
  EXPECT_EQ(screen(s.Idle[1], -200, -6), red);
  EXPECT_EQ(s.Idle[2].Image.Width(), 4);
}

class WearLayers : public Wear {
 protected:
  // Must be given the same body number as table, since both files are looked up by it.
  void layers(int body, const std::vector<testkit::LayerRecord>& records) {
    tree.WriteArt("wear/" + std::to_string(body) + ".layers", testkit::LayerFile(records));
  }
};

TEST_F(WearLayers, MaskHidesTheAccessoryOnlyWhereTheBodyIs) {
  // Body pixels at (1,1) and (2,1); the slot-2 mask hides the accessory at
  // (1,1) and (1,2) of the cell.
  testkit::LayerRecord r{.walk = 0, .dir = 1, .index = 0, .width = 4, .height = 8};
  // One byte per pixel of the 4 x 8 cell, row by row: pixel (x, y) is at x + y * 4.
  std::vector<uint8_t> mask(32, 0);
  mask[1 + 1 * 4] = 255;
  mask[1 + 2 * 4] = 255;
  r.masks[2] = mask;
  layers(101, {r});
  // Without a mask, slot 2 lies wholly behind the body in direction 1. With one, the mask decides
  // pixel by pixel, which is why (2, 1) below comes out green although the body is opaque there.
  table(101, {{.walk = 0, .dir = 1, .slot = 2, .y = -4}});
  actors::Set s = plainSet(bodyFrame(testkit::DotImage(4, 8, {{1, 1, blue}, {2, 1, blue}})));
  ASSERT_TRUE(Apply(art(), 101, s, {0, 0, 200, 0, 0}));
  const imaging::Image& img = s.Idle[1].Image.Base();
  EXPECT_EQ(img.At(1, 1), blue);   // hidden behind the opaque body
  EXPECT_EQ(img.At(2, 1), green);  // mask 0: in front
  EXPECT_EQ(img.At(1, 2), red);    // mask 255 but no body: shown
  EXPECT_EQ(img.At(2, 2), green);
}

TEST_F(WearLayers, HeadIsReplacedAtWholeDensitiesOnly) {
  testkit::LayerRecord r{.walk = 0, .dir = 1, .index = 0, .width = 4, .height = 8, .hasHead = true};
  // Index 6 in a cell 4 wide is pixel (2, 1).
  r.head = {{2 + 1 * 4, RGBA{0, 255, 0, 255}}};
  layers(101, {r});
  // The hat sits low, away from the head pixels.
  table(101, {{.walk = 0, .dir = 1, .slot = 1, .y = -1}, {.walk = 0, .dir = 3, .slot = 1, .y = -1}});
  struct want {
    double zoom;
    int dir;
    // At density 2 pixel (2, 1) becomes the 2 x 2 block at (4, 2). Direction 3 uses the mirrored
    // record: column 2 turns into 4 - 1 - 2 = 1, so the block starts at (2, 2). At density 1.5 no
    // head is painted.
    base::Point block;  // top-left of the painted block; X < 0: none
  } cases[] = {{2, 1, {4, 2}}, {2, 3, {2, 2}}, {1, 1, {2, 1}}, {1.5, 1, {-1, 0}}};
  for (const want& c : cases) {
    const int side = int(4 * c.zoom), tall = int(8 * c.zoom);
    // The picture grows with the density while the offset stays in screen pixels, so the body
    // covers the same place in all cases.
    actors::Set s = plainSet({testkit::SolidImage(side, tall, blue), -2, -6, c.zoom});
    ASSERT_TRUE(Apply(art(), 101, s, {0, 100, 0, 0, 0}));
    const imaging::Image& img = s.Idle[size_t(c.dir)].Image.Base();
    if (c.block.X < 0) {
      // Only the top four rows are checked, because the hat covers lower ones: it starts 4 screen
      // pixels below the top, which is row 6 at density 1.5.
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < side; ++x) EXPECT_EQ(img.At(x, y), blue) << c.zoom << " " << x << "," << y;
      }
      continue;
    }
    const int zi = int(c.zoom);
    for (int dy = 0; dy < zi; ++dy) {
      for (int dx = 0; dx < zi; ++dx)
        EXPECT_EQ(img.At(c.block.X + dx, c.block.Y + dy), green) << c.zoom << " " << c.dir;
    }
    // The pixels on both sides of the block are still body, so the head was neither widened nor
    // smeared.
    EXPECT_EQ(img.At(c.block.X - 1, c.block.Y), blue) << c.zoom;
    EXPECT_EQ(img.At(c.block.X + zi, c.block.Y), blue) << c.zoom;
  }
}

TEST(LayerFiles, RecordsAndTheirMirrors) {
  testkit::TempDir t;
  const std::filesystem::path file = t.path() / "x.layers";
  testkit::LayerRecord a{.walk = 3, .dir = 1, .index = 2, .width = 2, .height = 1, .hasHead = true};
  a.head = {{1, RGBA{1, 2, 3, 4}}};
  // Uses the largest walk, width and height that are accepted. Index 100 and slot 4 are possible
  // only in an extended record, and slot 0 only with its own flag.
  testkit::LayerRecord b{
      .walk = 22, .dir = 2, .index = 100, .width = 320, .height = 384, .extended = true, .slot0 = true};
  b.masks[0] = std::vector<uint8_t>(320 * 384, 7);
  b.masks[4] = std::vector<uint8_t>(320 * 384, 9);
  testkit::LayerRecord c{.walk = 3, .dir = 6, .index = 2, .width = 1, .height = 1};
  testkit::WriteFile(file, testkit::LayerFile({a, b, c}));
  auto m = readLayers(file);
  ASSERT_TRUE(m) << m.error().Message();
  // Three records give four entries: direction 1 is also stored under 3, while directions 2 and 6
  // have no mirror.
  EXPECT_EQ(m->size(), 4u);
  const auto& ra = m->at({3, 1, 2});
  // Compares the pointers: both poses hold the same record, not two equal copies.
  EXPECT_EQ(m->at({3, 3, 2}), ra);
  EXPECT_EQ(ra->head, (std::vector<std::pair<int32_t, RGBA>>{{1, RGBA{1, 2, 3, 4}}}));
  EXPECT_FALSE(ra->front[1] || ra->front[2]);
  const auto& rb = m->at({22, 2, 100});
  EXPECT_EQ(rb->front[0]->at(5), 7);
  EXPECT_EQ(rb->front[4]->at(5), 9);
  EXPECT_FALSE(rb->front[1] || rb->front[2] || rb->front[3]);
  EXPECT_TRUE(m->contains({3, 6, 2}));
  EXPECT_FALSE(m->contains({22, 6, 100}));

  // A missing file is not an error but an empty map, so a body without layer records can still be
  // dressed.
  std::filesystem::remove(file);
  auto none = readLayers(file);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(LayerFiles, InvalidRecords) {
  testkit::TempDir t;
  const std::filesystem::path file = t.path() / "x.layers";
  const auto rec = [](int walk, int dir, int index) {
    return testkit::LayerRecord{.walk = walk, .dir = dir, .index = index, .width = 2, .height = 2};
  };
  testkit::LayerRecord wide = rec(0, 0, 0), noHeight = rec(0, 0, 0), headLow = rec(1, 1, 1), headHigh = rec(1, 1, 1),
                       ext = rec(0, 0, 48);
  wide.width = 321;
  noHeight.height = 0;
  headLow.hasHead = headHigh.hasHead = true;
  // -2 is the negative index closest to zero that can be tested: -1 is stored as FF FF FF FF,
  // which ends the head list.
  headLow.head = {{-2, red}};
  // A 2 x 2 cell has the indices 0 to 3, so 4 is the first one past the end.
  headHigh.head = {{4, red}};
  ext.extended = true;
  // In the first two cases the first record already filled the mirrored pose, so the second counts
  // as a duplicate. The cut file holds 5 of the 8 header bytes; in the next, one stray byte after
  // a whole record is taken as the start of another header.
  struct bad {
    std::string data, want;
  } cases[] = {
      {testkit::LayerFile({rec(3, 0, 2), rec(3, 4, 2)}), "invalid equipment mask {3 4 2}"},
      {testkit::LayerFile({rec(3, 5, 2), rec(3, 7, 2)}), "invalid equipment mask {3 7 2}"},
      {testkit::LayerFile({rec(23, 0, 0)}), "invalid equipment mask {23 0 0}"},
      {testkit::LayerFile({rec(0, 8, 0)}), "invalid equipment mask {0 8 0}"},
      {testkit::LayerFile({rec(0, 0, 48)}), "invalid equipment mask {0 0 48}"},
      {testkit::LayerFile({wide}), "invalid equipment mask {0 0 0}"},
      {testkit::LayerFile({noHeight}), "invalid equipment mask {0 0 0}"},
      {testkit::LayerFile({headLow}), "invalid head pixel -2"},
      {testkit::LayerFile({headHigh}), "invalid head pixel 4"},
      {imaging::DeflateZlib(testkit::LayerBytes({rec(0, 0, 0)}).substr(0, 5)), file.string() + ": unexpected EOF"},
      {imaging::DeflateZlib(testkit::LayerBytes({rec(0, 0, 0)}) + "\x01"), file.string() + ": unexpected EOF"},
      // Refused as it inflates, before a record is read.
      {testkit::ZlibZeros(base::MaxLayerBytes + 1), file.string() + ": zlib: output larger than 134217728 bytes"},
  };
  for (const bad& c : cases) {
    testkit::WriteFile(file, c.data);
    auto m = readLayers(file);
    ASSERT_FALSE(m) << c.want;
    EXPECT_EQ(m.error().Message(), c.want);
  }
  // The accepted counterparts: index 48 passes once the record is extended, and directions 2 and 6
  // of one pose do not collide, as neither is mirrored.
  testkit::WriteFile(file, testkit::LayerFile({ext, rec(3, 2, 2), rec(3, 6, 2)}));
  EXPECT_TRUE(readLayers(file));
}

class WearBattle : public Wear {
 protected:
  // Animation 0 of a battle set: in direction 1 a blue 4 x 4 frame, in
  // direction 3 a separate one, in direction 0 a frame of its own.
  battleart::Set set() {
    battleart::Set s;
    battleart::Directions d;
    for (int k = 0; k < 8; ++k) {
      // Each direction gets a list of its own, so dressing one direction leaves the others as they
      // were.
      d[size_t(k)] = std::make_shared<std::vector<actors::Frame>>(
          std::vector<actors::Frame>{{testkit::SolidImage(4, 4, blue), -2, -4, 0}});
    }
    // Copying d copies the pointers, not the lists: both animations and Hit show the same frames,
    // and a change made through one is seen through the others.
    s.Poses[0] = d;
    s.Poses[10] = d;
    s.Hit = d;
    return s;
  }
  void battleTable(const std::vector<WearRow>& rows) {
    tree.WriteArt("wear/101.battle", testkit::WearBattleTable(rows));
  }
  // Reaches only frames kept in Poses; those of Hit have to be read directly.
  static const actors::Frame& frame(const battleart::Set& s, int anim, int dir) {
    return (*s.Poses.at(anim)[size_t(dir)])[0];
  }
};

TEST_F(WearBattle, RightSideRowDressesItsMirrorToo) {
  battleTable({{.walk = 4, .dir = 1, .slot = 1, .x = 3, .y = -2}});
  battleart::Set s = set();
  ASSERT_TRUE(ApplyBattle(art(), 101, &s, {0, 100, 0}));
  const actors::Frame& right = frame(s, 0, 1);
  // The accessory spans x 2 to 4 beside a body that ends at 2, so the picture becomes 6 wide. No
  // margin remains, unlike in pose sets.
  EXPECT_EQ(right.Image.Bounds(), base::Rectangle::Rect(0, 0, 6, 4));
  EXPECT_DOUBLE_EQ(right.X, -2);
  EXPECT_DOUBLE_EQ(right.Y, -4);
  EXPECT_EQ(right.Image.Base().At(4, 1), red);
  EXPECT_EQ(right.Image.Base().At(5, 1), green);
  const actors::Frame& left = frame(s, 0, 3);
  EXPECT_EQ(left.Image.Bounds(), base::Rectangle::Rect(0, 0, 6, 4));
  // In the mirrored direction the accessory spans x -4 to -2, which moves the left edge. The
  // picture is flipped too, so green comes first; slot 3 of a pose set moves without being
  // flipped.
  EXPECT_DOUBLE_EQ(left.X, -4);
  EXPECT_EQ(left.Image.Base().At(0, 1), green);
  EXPECT_EQ(left.Image.Base().At(1, 1), red);
  EXPECT_EQ(left.Image.Base().At(2, 1), blue);
  for (int d : {0, 2, 4, 5, 6, 7}) EXPECT_EQ(frame(s, 0, d).Image.Width(), 4) << d;
}

TEST_F(WearBattle, RowsThatFindNoFrameAreIgnored) {
  std::vector<WearRow> rows;
  // Only directions 1 and 5 of a battle table are used as rows; 3 and 7 are dressed as their
  // mirrors, and a row of their own has no effect.
  for (int d : {0, 2, 3, 4, 6, 7}) rows.push_back({.walk = 4, .dir = d, .slot = 1, .x = 3});
  rows.push_back({.walk = 4, .dir = 1, .index = 1, .slot = 1, .x = 3});  // past the one frame
  rows.push_back({.walk = 9, .dir = 1, .slot = 1, .x = 3});              // animation 5: none
  rows.push_back({.walk = 4, .dir = 5, .slot = 0, .x = 3});              // slot 0 below animation 10
  battleTable(rows);
  battleart::Set s = set();
  ASSERT_TRUE(ApplyBattle(art(), 101, &s, {100, 100, 0}));
  for (int d = 0; d < 8; ++d) EXPECT_EQ(frame(s, 0, d).Image.Width(), 4) << d;
}

TEST_F(WearBattle, SlotZeroOnToolAnimations) {
  // Walk 14 leads to animation 10, where slot 0 is drawn, and walk 2 to Hit. Both rows use the
  // same place, so the width is 6 however often the shared frame is dressed.
  battleTable({{.walk = 14, .dir = 5, .slot = 0, .x = 3, .y = -2}, {.walk = 2, .dir = 5, .slot = 2, .x = 3, .y = -2}});
  battleart::Set s = set();
  ASSERT_TRUE(ApplyBattle(art(), 101, &s, {100, 0, 200}));
  EXPECT_EQ(frame(s, 10, 5).Image.Width(), 6);
  // Hit and animation 10 share their lists in this set: dressed twice.
  EXPECT_EQ((*s.Hit[5])[0].Image.Width(), 6);
  // A null set succeeds before anything is read, even with an id given.
  EXPECT_EQ(ApplyBattle(art(), 101, nullptr, {100, 0, 0}), base::Result<>());
}

TEST_F(WearBattle, IdenticalResultsShareAPicture) {
  battleTable({{.walk = 4, .dir = 1, .slot = 1, .x = 3, .y = -2}, {.walk = 2, .dir = 1, .slot = 1, .x = 3, .y = -2}});
  battleart::Set s = set();
  battleart::Directions hit;
  // set() lets Hit share its lists with Poses, where the check below would compare a frame with
  // itself. Separate lists with equal pictures make the sharing a result of the dressing.
  for (auto& l : hit)
    l = std::make_shared<std::vector<actors::Frame>>(
        std::vector<actors::Frame>{{testkit::SolidImage(4, 4, blue), -2, -4, 0}});
  s.Hit = hit;
  ASSERT_TRUE(ApplyBattle(art(), 101, &s, {0, 100, 0}));
  EXPECT_TRUE(frame(s, 0, 1).Image.Base().SharesBuffer((*s.Hit[1])[0].Image.Base()));
}

TEST_F(WearBattle, LayerRecordRestoresTheCell) {
  // The cell is 8 x 8; the cropped frame sits at (2, 2) of it.
  testkit::LayerRecord r{.walk = 4, .dir = 1, .index = 0, .width = 8, .height = 8};
  // A full mask for slot 1, which would otherwise lie in front of the body.
  r.masks[1] = std::vector<uint8_t>(64, 255);
  tree.WriteArt("wear/101.battle.layers", testkit::LayerFile({r}));
  tree.WritePNG("outils/native-cache/wear/hat-a.png", testkit::SolidImage(4, 2, red));
  battleTable({{.walk = 4, .dir = 1, .slot = 1, .x = -1, .y = -3}});
  battleart::Set s = set();
  ASSERT_TRUE(ApplyBattle(art(), 101, &s, {0, 100, 0}));
  const actors::Frame& f = frame(s, 0, 1);
  // The accessory under the body is hidden; the part beside it shows.
  EXPECT_EQ(f.Image.Bounds(), base::Rectangle::Rect(0, 0, 5, 4));
  // The accessory spans x -3 to 1 and the body -2 to 2, so one column sticks out on the left: the
  // width is 5, column 0 is red and column 1 already body.
  EXPECT_DOUBLE_EQ(f.X, -3);
  EXPECT_DOUBLE_EQ(f.Y, -4);
  EXPECT_EQ(f.Image.Base().At(0, 0), red);
  EXPECT_EQ(f.Image.Base().At(1, 0), blue);
}

TEST_F(Wear, EmotesDrawEveryAttachmentOverTheBody) {
  // In an emote's table the walk value is the emote number, so the second row, with walk 4, does
  // not belong to emote 3 and direction 5 stays blue.
  tree.WriteArt("wear/101.emote3.battle",
                testkit::WearBattleTable({{.walk = 3, .dir = 1, .slot = 2, .x = 0, .y = -3},
                                          {.walk = 4, .dir = 5, .slot = 2, .x = 0, .y = -3}}));
  std::array<std::vector<actors::Frame>, 8> frames;
  frames[1] = {{testkit::SolidImage(4, 4, blue), -2, -4, 0}};
  frames[3] = frames[1];
  frames[5] = frames[1];
  ASSERT_TRUE(ApplyEmote(art(), 101, 3, {0, 0, 200, 0, 0}, frames));
  // Slot 2 in direction 1 would lie behind the body in a pose set; here it is on top. In direction
  // 3 the flipped picture has its red column on the right, at pixel 2.
  EXPECT_EQ(frames[1][0].Image.Base().At(1, 0), red);
  EXPECT_EQ(frames[3][0].Image.Base().At(2, 0), red);
  EXPECT_EQ(frames[5][0].Image.Base().At(1, 0), blue);
}

TEST_F(Wear, EmotesWithoutOverlaysReadNothing) {
  testkit::TempDir empty;
  std::array<std::vector<actors::Frame>, 8> frames;
  // 1 is sitting, which belongs to the pose set, and the other numbers have no overlays. All five
  // ids are set, so only the emote number can be what ends the call early.
  for (int emote : {1, 17, 18, 20, 22, 0, -3})
    EXPECT_TRUE(ApplyEmote(empty.path(), 101, emote, {1, 1, 1, 1, 1}, frames)) << emote;
  EXPECT_TRUE(ApplyEmote(empty.path(), 101, 3, {}, frames));
  // One id in the last slot is enough to go on to the tables, which are absent here.
  EXPECT_FALSE(ApplyEmote(empty.path(), 101, 21, {0, 0, 0, 0, 5}, frames));
}

}  // namespace
}  // namespace wear
