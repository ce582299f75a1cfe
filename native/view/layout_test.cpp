#include "native/view/layout.h"

#include <gtest/gtest.h>

#include "testkit/png.h"

namespace view {
namespace {

TileRef tile(actors::Picture img) {
  auto t = std::make_shared<Tile>();
  t->Image = std::move(img);
  return t;
}

// Distinct pictures, so that none is shared.
TileRef blank(int w, int h) {
  static uint32_t seed = 100;
  return tile(testkit::PatternImage(w, h, ++seed));
}

TEST(Skyline, SingleTile) {
  std::vector<TileRef> ts{blank(4, 4)};
  EXPECT_EQ(skylineLayout(ts, 1024, 0), 6);
  EXPECT_EQ(ts[0]->rect, base::Rectangle::Rect(1, 1, 5, 5));
  std::vector<TileRef> none;
  EXPECT_EQ(skylineLayout(none, 1024, 40), 40);
}

TEST(Skyline, WidthLimit) {
  std::vector<TileRef> fits{blank(8190, 1)}, wide{blank(8191, 1)};
  EXPECT_EQ(skylineLayout(fits, 8192, 0), 3);
  EXPECT_EQ(fits[0]->rect, base::Rectangle::Rect(1, 1, 8191, 2));
  EXPECT_EQ(skylineLayout(wide, 8192, 0), 8193);
  std::vector<TileRef> shelfFits{blank(8190, 1)}, shelfWide{blank(8191, 1)};
  EXPECT_EQ(shelfLayout(shelfFits, 8192, 0), 3);
  EXPECT_EQ(shelfLayout(shelfWide, 8192, 0), 8193);
}

TEST(Skyline, LowestThenLeftmost) {
  // Tallest first, and the wider of equal heights first: the 10-high tile
  // at the left, the 10-wide one beside it on row 0. The 4-wide ones do not
  // fit the two free columns at the right, so they go on the lowest place
  // they fit, on the wide one, leftmost first. Neighbours share one free
  // pixel: one column between a and b, one row between the wide tile and them.
  std::vector<TileRef> ts{blank(4, 4), blank(6, 10), blank(4, 4), blank(10, 4)};
  const TileRef a = ts[0], tall = ts[1], b = ts[2], wide = ts[3];
  EXPECT_EQ(skylineLayout(ts, 20, 0), 12);
  EXPECT_EQ(tall->rect, base::Rectangle::Rect(1, 1, 7, 11));
  EXPECT_EQ(wide->rect, base::Rectangle::Rect(8, 1, 18, 5));
  EXPECT_EQ(a->rect, base::Rectangle::Rect(8, 6, 12, 10));
  EXPECT_EQ(b->rect, base::Rectangle::Rect(13, 6, 17, 10));
  EXPECT_EQ(ts[0], tall) << "sorted in place, tallest first";
  EXPECT_EQ(ts[1], a) << "equal heights keep their order";
  EXPECT_EQ(ts[3], wide);
}

TEST(Skyline, IdenticalPicturesShareARectangle) {
  const imaging::Image pic = testkit::PatternImage(16, 16, 3);
  const imaging::Image parent = testkit::PatternImage(20, 16, 3);
  auto deferred = std::make_shared<actors::Deferred>();
  deferred->Base = pic;
  std::vector<TileRef> ts{tile(pic), tile(imaging::MutableImage::From(pic).Freeze()),
                          tile(testkit::PatternImage(16, 16, 4)),
                          tile(parent.SubImage(base::Rectangle::Rect(0, 0, 16, 16))),
                          tile(actors::Picture(std::shared_ptr<const actors::Deferred>(deferred)))};
  const std::vector<TileRef> added = ts;
  skylineLayout(ts, 1024, 0);
  EXPECT_FALSE(added[0]->shared);
  EXPECT_TRUE(added[1]->shared);
  EXPECT_EQ(added[1]->rect, added[0]->rect);
  for (size_t i : {2u, 3u, 4u}) {
    EXPECT_FALSE(added[i]->shared) << i;
    EXPECT_NE(added[i]->rect, added[0]->rect) << i;
  }
  std::vector<TileRef> again{added[0], added[1]};
  shelfLayout(again, 1024, 0);
  EXPECT_FALSE(added[1]->shared) << "the shelf layout never shares";
  EXPECT_NE(added[1]->rect, added[0]->rect);
}

TEST(Shelf, Rows) {
  std::vector<TileRef> ts{blank(22, 24), blank(22, 24), blank(4, 4)};
  // Width 50 holds two 22-wide tiles (1..23, 25..47); the third starts a shelf.
  EXPECT_EQ(shelfLayout(ts, 50, 10), 10 + 1 + 24 + 2 + 4 + 1);
  EXPECT_EQ(ts[1]->rect, base::Rectangle::Rect(25, 11, 47, 35));
  EXPECT_EQ(ts[2]->rect, base::Rectangle::Rect(1, 37, 5, 41));
}

}  // namespace
}  // namespace view
