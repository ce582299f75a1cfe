/*
 * Exercises the buff icon row end to end: PNG files and an index go into a temporary tree, Prepare
 * stages the pictures in a batch, Pack builds the atlas, and Draw appends vertices that the tests
 * read back as rectangles. Prepare has to come before Pack, and Pack before the drawn quads are
 * checked. The last test covers the parser of single index lines on its own.
 */
#include "native/bufficons/bufficons.h"

#include <gtest/gtest.h>

#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace bufficons {
namespace {

class BuffIcons : public ::testing::Test {
 protected:
  void icon(const std::string& name, uint32_t seed) {
    tree.WritePNG("outils/native-cache/bufficons/" + name, testkit::PatternImage(10, 10, seed));
  }
  // Top-left and bottom-right corner of each quad drawn.
  static std::vector<std::array<float, 4>> quads(const view::Batch& b) {
    std::vector<std::array<float, 4>> out;
    // A quad takes 48 floats; floats 0 and 1 are one corner and floats 16 and 17 the opposite one.
    // The bound leaves out an incomplete quad at the end.
    for (size_t i = 0; i + 48 <= b.Vertices.size(); i += 48) {
      out.push_back({b.Vertices[i], b.Vertices[i + 1], b.Vertices[i + 16], b.Vertices[i + 17]});
    }
    return out;
  }
  // Writes the index, prepares the icons into the batch and packs it.
  void prepare(const std::string& index) {
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    tree.WriteArt("bufficons/index.txt", index);
    ASSERT_TRUE(icons.Prepare(b, tree.ArtDir()));
    ASSERT_TRUE(b.Pack());
  }
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  view::Batch b;
  Icons icons;
};

TEST_F(BuffIcons, RowCentredAboveTheFighter) {
  icon("3-7.png", 1);
  icon("4-1.png", 2);
  prepare("12 3-7\n5 3-7\n9 4-1\n");

  // At scale 1 an icon is 20 units wide, so two make a row of 40 centred on x = 100, from 80 to
  // 120, with its bottom at y = 50. The repeated 5 takes one place and gains a shadow shifted by 3
  // in both directions.
  icons.Draw(b, {{5}, {5}, {77}, {9}}, 100, 50, 1);
  // Two icons (77 has none): the shadow of 5, then 5, then 9.
  const auto q = quads(b);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0], (std::array<float, 4>{83, 33, 103, 53}));
  EXPECT_EQ(q[1], (std::array<float, 4>{80, 30, 100, 50}));
  EXPECT_EQ(q[2], (std::array<float, 4>{100, 30, 120, 50}));

  b.Vertices.clear();
  // Scale 2 doubles the side to 40: centred on 0 it spans -20 to 20, and it stands on y = 0.
  icons.Draw(b, {{12}}, 0, 0, 2);
  ASSERT_EQ(quads(b).size(), 1u);
  EXPECT_EQ(quads(b)[0], (std::array<float, 4>{-20, -40, 20, 0}));
  b.Vertices.clear();
  // A zero scale, an empty list and a list of unknown ids each add no vertices.
  icons.Draw(b, {{12}}, 0, 0, 0);
  icons.Draw(b, {}, 0, 0, 1);
  icons.Draw(b, {{77}}, 0, 0, 1);
  EXPECT_TRUE(b.Vertices.empty());

  // One effect's icon: ids of one file share its tile.
  EXPECT_NE(icons.Icon(9), nullptr);
  EXPECT_EQ(icons.Icon(5), icons.Icon(12));
  EXPECT_NE(icons.Icon(5), icons.Icon(9));
  EXPECT_EQ(icons.Icon(77), nullptr);
}

TEST_F(BuffIcons, SharedFilesAreStagedOnce) {
  icon("3-7.png", 1);
  prepare("12 3-7\n13 3-7\n");
  // One picture of 10 x 10 besides what the batch adds itself.
  view::Batch only;
  only.Add(testkit::PatternImage(10, 10, 1), 0, 0);
  ASSERT_TRUE(only.Pack());
  EXPECT_EQ(b.Atlas.Height(), only.Atlas.Height());
  icons.Draw(b, {{12}, {13}}, 0, 0, 1);
  const auto q = quads(b);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(b.Vertices[2], b.Vertices[48 + 2]);  // same atlas place
}

TEST_F(BuffIcons, BadIndexKeepsThePreviousIcons) {
  icon("3-7.png", 1);
  tree.WriteArt("bufficons/index.txt", "12 3-7\n");
  ASSERT_TRUE(icons.Prepare(b, tree.ArtDir()));
  struct bad {
    // The text the message must start with; empty means the error kind is checked instead.
    std::string index, want;
  } cases[] = {
      {"12 3-7\n13 3+7\n", "invalid buff icon index \"13 3+7\": input does not match format"},
      {"x 3-7\n", "invalid buff icon index \"x 3-7\": expected integer"},
      {"12 3\n", "invalid buff icon index \"12 3\": unexpected EOF"},
      {"\n", "invalid buff icon index \"\": unexpected EOF"},
      {"12 3-9\n", ""},
      {"12 3-7\n14 1-1\n", "1-1.png: "},
  };
  // This file exists but does not decode, unlike 3-9.png, which was never written.
  tree.WriteArt("bufficons/1-1.png", "not a picture");
  for (const bad& c : cases) {
    tree.WriteArt("bufficons/index.txt", c.index);
    auto r = icons.Prepare(b, tree.ArtDir());
    ASSERT_FALSE(r) << c.index;
    if (c.want.empty()) {
      EXPECT_TRUE(r.error().Is(base::ErrorKind::NotFound));
    } else {
      EXPECT_TRUE(r.error().Message().starts_with(c.want)) << r.error().Message();
    }
  }
  // Packing waits until after the failed calls, so it also shows that they left the batch usable.
  ASSERT_TRUE(b.Pack());
  icons.Draw(b, {{12}}, 0, 0, 1);
  EXPECT_EQ(quads(b).size(), 1u);

  std::filesystem::remove(tree.ArtDir() / "bufficons/index.txt");
  view::Batch other;
  EXPECT_FALSE(icons.Prepare(other, tree.ArtDir()));
}

TEST(IndexLines, Forms) {
  struct want {
    std::string line;
    bool ok;
    // In "0--2" the first dash separates and the second is a sign, giving 0 and -2. A space before
    // the separator is refused.
    std::tuple<int64_t, int64_t, int64_t> v;
  } cases[] = {
      {"12 3-7", true, {12, 3, 7}},   {"  12   3-7 trailing", true, {12, 3, 7}},
      {"-4 0--2", true, {-4, 0, -2}}, {"12 3 -7", false, {}},
      {"12 3-", false, {}},
  };
  for (const want& c : cases) {
    auto r = scanIndexLine(c.line);
    ASSERT_EQ(bool(r), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(*r, c.v) << c.line;
    }
  }
}

}  // namespace
}  // namespace bufficons
