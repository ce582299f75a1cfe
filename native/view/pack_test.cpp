#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "native/fontart/font.h"
#include "native/view/batch.h"
#include "testkit/png.h"

namespace view {
namespace {

constexpr size_t rowBytes = 8192 * 4;

// The pixels of a tile's rectangle in the atlas.
std::vector<uint8_t> tilePixels(const Batch& b, const Tile& t) { return b.Atlas.Copy(t.rect).Pixels(); }

std::shared_ptr<const actors::Deferred> deferredOf(const imaging::Image& img, std::vector<actors::Dye> dyes) {
  auto d = std::make_shared<actors::Deferred>();
  d->Base = img;
  d->Pixels = std::move(dyes);
  return d;
}

// The records a batch forwarded, with the atlas pixel indices the renderer
// gives them.
std::vector<actors::Dye> forwarded(const Batch& b) {
  std::vector<actors::Dye> out(DyeCount(b.Dyes));
  out.resize(WriteDyes(b.Dyes, out.data()));
  return out;
}

// Turns a pixel pure blue wherever the record applies.
actors::Dye toBlue(uint32_t index, imaging::RGBA own) {
  return {index, {actors::PackMask(own), 0, 0}, {actors::PackColor(0x0000FF), 0, 0}};
}

TEST(Pack, EmptyBatchPacksTheFallbackGlyphs) {
  Batch b;
  ASSERT_TRUE(b.Pack());
  EXPECT_EQ(b.Atlas.Width(), 1024);
  EXPECT_EQ(b.Atlas.Height(), 156);
  EXPECT_EQ(b.Atlas.Stride(), 4096);
  EXPECT_EQ(b.Atlas.Bytes().size(), size_t(1024) * 156 * 4);
  b.Rect(255, 0, 0, 255, 10, 20, 30, 40);
  // The white tile is the 15th on the sixth shelf (row 131), shrunk to its inner 2 x 2.
  const float u0 = 338.0f / 1024, u1 = 340.0f / 1024, v0 = 132.0f / 156, v1 = 134.0f / 156;
  const std::vector<float> want = {
      10, 20, u0, v0, 1, 0, 0, 1, 40, 20, u1, v0, 1, 0, 0, 1, 40, 60, u1, v1, 1, 0, 0, 1,
      10, 20, u0, v0, 1, 0, 0, 1, 40, 60, u1, v1, 1, 0, 0, 1, 10, 60, u0, v1, 1, 0, 0, 1,
  };
  EXPECT_EQ(b.Vertices, want);
  EXPECT_EQ(b.Atlas.At(338, 132), (imaging::RGBA{255, 255, 255, 255}));
  EXPECT_EQ(b.Atlas.At(336, 131), (imaging::RGBA{}));
  EXPECT_GT(b.Width("Hello"), 0);
  EXPECT_EQ(b.Width("Hello"), b.BoldWidth("Hello"));
}

TEST(Pack, TooWideFails) {
  Batch b;
  b.Add(testkit::SolidImage(8191, 1, {1, 1, 1, 255}), 0, 0);
  auto r = b.Pack();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "map artwork exceeds 8192px atlas");
}

TEST(Pack, PicksTheFirstWidthThatFits) {
  Batch b;
  b.Add(testkit::SolidImage(1500, 10, {1, 1, 1, 255}), 0, 0);
  ASSERT_TRUE(b.Pack());
  EXPECT_EQ(b.Atlas.Width(), 2048);
}

TEST(Pack, DeferredTiles) {
  const imaging::RGBA own{200, 100, 50, 255};
  const imaging::Image pic = testkit::SolidImage(3, 2, own);
  const std::vector<actors::Dye> dyes = {toBlue(0, own), toBlue(5, own), toBlue(6, own)};  // 6 lies outside

  Batch b;
  b.EnableDyes();
  TileRef ui = b.Add(deferredOf(pic, dyes), 0, 0);
  b.PinUI();
  b.Pin();
  TileRef rest = b.Add(deferredOf(pic, dyes), 0, 0);
  ASSERT_TRUE(b.Pack());

  // The fixed part is recoloured on the CPU even with dyes enabled.
  EXPECT_FALSE(ui->dye);
  EXPECT_EQ(b.Atlas.At(ui->rect.Min.X, ui->rect.Min.Y), (imaging::RGBA{0, 0, 255, 255}));
  EXPECT_EQ(b.Atlas.At(ui->rect.Min.X + 2, ui->rect.Min.Y + 1), (imaging::RGBA{0, 0, 255, 255}));
  EXPECT_EQ(b.Atlas.At(ui->rect.Min.X + 1, ui->rect.Min.Y), own);

  // The rest is forwarded with atlas indices and left as drawn.
  EXPECT_TRUE(rest->dye);
  EXPECT_EQ(b.Atlas.At(rest->rect.Min.X, rest->rect.Min.Y), own);
  const std::vector<actors::Dye> sent = forwarded(b);
  ASSERT_EQ(sent.size(), 2u);
  const auto at = [&](int x, int y) { return uint32_t(y * b.Atlas.Width() + x); };
  EXPECT_EQ(sent[0].Index, at(rest->rect.Min.X, rest->rect.Min.Y));
  EXPECT_EQ(sent[1].Index, at(rest->rect.Min.X + 2, rest->rect.Min.Y + 1));
  EXPECT_EQ(sent[1].Mask[0], dyes[1].Mask[0]);
}

TEST(Pack, DyesWithoutForwardingOrBudgetAreAppliedAtOnce) {
  const imaging::RGBA own{200, 100, 50, 255};
  const imaging::Image pic = testkit::SolidImage(2, 1, own);
  const std::vector<actors::Dye> earlier(MaxDyes - 1);
  for (bool enable : {false, true}) {
    Batch b;
    if (enable) b.Dyes.push_back(AtlasRun(earlier, 1, 1));  // one record left: a tile of two does not fit
    if (enable) b.EnableDyes();
    TileRef t = b.Add(deferredOf(pic, {toBlue(0, own), toBlue(1, own)}), 0, 0);
    ASSERT_TRUE(b.Pack());
    EXPECT_FALSE(t->dye) << enable;
    EXPECT_EQ(DyeCount(b.Dyes), enable ? MaxDyes - 1 : 0u);
    EXPECT_EQ(b.Atlas.At(t->rect.Min.X + 1, t->rect.Min.Y), (imaging::RGBA{0, 0, 255, 255})) << enable;
  }
}

// The world loop's rebuild, with art that is easy to tell apart.
struct world {
  std::vector<TileRef> ui, actors, scenery, state;
};

world stage(Batch& b, const Batch* previous, bool sameMap, uint32_t seed) {
  world w;
  b.EnableDyes();
  const int kept = previous ? b.TakePinned(*previous, sameMap) : 0;
  if (kept == 0) {
    for (int i = 0; i < 5; ++i) w.ui.push_back(b.Add(testkit::PatternImage(30 + i, 20, 10 + i), 0, 0));
    b.PinUI();
  }
  if (kept == 0 || !sameMap) {
    Batch side = b.ActorBatch();
    for (int i = 0; i < 3; ++i) w.actors.push_back(side.Add(testkit::PatternImage(12, 40, seed * 7 + i), 0, 0));
    // Only a batch that took rows over can pin characters; else they stay per rebuild.
    const bool pinned = b.PinActors(side);
    EXPECT_EQ(pinned, kept > 0);
    for (int i = 0; i < 4; ++i) w.scenery.push_back(b.Add(testkit::PatternImage(90, 60, seed * 11 + i), 0, 0));
    b.Pin();
    if (!pinned) {
      for (TileRef& t : w.actors) t = b.Add(t->Image, 0, 0);
    }
  }
  for (int i = 0; i < 6; ++i) w.state.push_back(b.Add(testkit::PatternImage(20, 20 + i, seed * 13 + i), 0, 0));
  return w;
}

// Fills sample only the atlas's opaque square, and the filters, which read
// at most one pixel around a sampled point, find only opaque pixels there:
// the renderer draws such fills without blending. So in every atlas, the
// first and the rebuilt ones.
TEST(Pack, FillsSampleOnlyWhereTheAtlasIsOpaqueAllAround) {
  Batch first, same, other;
  stage(first, nullptr, true, 1);
  ASSERT_TRUE(first.Pack());
  stage(same, &first, true, 2);
  ASSERT_TRUE(same.Pack());
  stage(other, &same, false, 3);
  ASSERT_TRUE(other.Pack());
  for (Batch* b : {&first, &same, &other}) {
    const base::Rectangle o = b->Atlas.Opaque();
    ASSERT_FALSE(o.Empty());
    for (int y = o.Min.Y - 1; y <= o.Max.Y; ++y)
      for (int x = o.Min.X - 1; x <= o.Max.X; ++x) EXPECT_EQ(b->Atlas.At(x, y).A, 255) << x << ", " << y;
    b->Rect(10, 20, 30, 255, 1, 2, 300, 200);
    b->Line(10, 20, 30, 255, 0, 0, 50, 70, 3);
    b->Fill(10, 20, 30, 255, {0, 0}, {5, 1}, {6, 7}, {1, 9});
    const float w = float(b->Atlas.Width()), h = float(b->Atlas.Height());
    for (size_t i = 0; i < b->Vertices.size(); i += VertexFloats) {
      EXPECT_GE(b->Vertices[i + 2], float(o.Min.X) / w);
      EXPECT_LE(b->Vertices[i + 2], float(o.Max.X) / w);
      EXPECT_GE(b->Vertices[i + 3], float(o.Min.Y) / h);
      EXPECT_LE(b->Vertices[i + 3], float(o.Max.Y) / h);
    }
  }
}

// Memory made ready beforehand, for fewer rows than the atlas needs, as
// many or far more, gives the same atlas as a pack left to itself, also
// while it is still being made when the pack starts.
TEST(Pack, PreparedMemoryGivesTheSameAtlas) {
  Batch plain;
  stage(plain, nullptr, true, 4);
  ASSERT_TRUE(plain.Pack());
  const std::vector<uint8_t> want(plain.Atlas.Bytes().begin(), plain.Atlas.Bytes().end());
  const int rows = plain.Atlas.Height();
  plain = Batch{};
  for (int prepared : {rows / 2, rows, rows + 600, 4 * rows}) {
    PrepareAtlasMemory(prepared);
    Batch b;
    stage(b, nullptr, true, 4);
    ASSERT_TRUE(b.Pack());
    EXPECT_EQ(b.Atlas.Height(), rows) << prepared;
    EXPECT_TRUE(std::equal(want.begin(), want.end(), b.Atlas.Bytes().begin(), b.Atlas.Bytes().end())) << prepared;
  }
}

TEST(Rebuild, SameMapKeepsThePinnedRows) {
  Batch first;
  world w1 = stage(first, nullptr, true, 1);
  ASSERT_TRUE(first.Pack());
  ASSERT_EQ(first.Atlas.Width(), 8192);
  const int pinned = first.PinnedRows();
  ASSERT_GT(pinned, 0);
  EXPECT_GE(first.Atlas.Bytes().size(), size_t(pinned) * rowBytes);
  for (const TileRef& t : w1.scenery) EXPECT_LT(t->rect.Max.Y, pinned);
  for (const TileRef& t : w1.state) EXPECT_GT(t->rect.Min.Y, pinned);

  // With the previous batch alive the new atlas is fresh memory and the old one stays as it was.
  const std::vector<uint8_t> before(first.Atlas.Bytes().begin(), first.Atlas.Bytes().end());
  const auto rect0 = w1.scenery[0]->rect;
  Batch second;
  world w2 = stage(second, &first, true, 2);
  EXPECT_TRUE(w2.scenery.empty() && w2.ui.empty());
  ASSERT_TRUE(second.Pack());
  EXPECT_NE(second.Atlas.Pixels(), first.Atlas.Pixels());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), first.Atlas.Bytes().begin()));
  EXPECT_EQ(second.PinnedRows(), pinned);
  EXPECT_EQ(w1.scenery[0]->rect, rect0);
  EXPECT_EQ(0, std::memcmp(second.Atlas.Pixels(), before.data(), size_t(pinned) * rowBytes));
  for (size_t i = 0; i < w2.state.size(); ++i) {
    EXPECT_EQ(tilePixels(second, *w2.state[i]), testkit::PatternImage(20, 20 + int(i), 2 * 13 + uint32_t(i)).Pixels());
  }

  // Once the previous batch is gone, the next rebuild writes into its memory.
  const std::vector<uint8_t> keptRows(second.Atlas.Pixels(), second.Atlas.Pixels() + size_t(pinned) * rowBytes);
  const uint8_t* memory = second.Atlas.Pixels();
  Batch third;
  world w3 = stage(third, &second, true, 3);
  second = Batch{};
  first = Batch{};
  ASSERT_TRUE(third.Pack());
  EXPECT_EQ(third.Atlas.Pixels(), memory);
  EXPECT_EQ(0, std::memcmp(third.Atlas.Pixels(), keptRows.data(), keptRows.size()));
  for (size_t i = 0; i < w3.state.size(); ++i) {
    EXPECT_EQ(tilePixels(third, *w3.state[i]), testkit::PatternImage(20, 20 + int(i), 3 * 13 + uint32_t(i)).Pixels());
  }
  // Rows below the new art hold nothing of the old atlas.
  for (int x = 0; x < 8192; x += 97) EXPECT_EQ(third.Atlas.At(x, third.Atlas.Height() - 1).A, 0);
}

// Characters that show the same pictures as in the previous atlas keep
// their places and their recolouring, forwarded before; only new pictures
// are placed and drawn, and the places of pictures gone are cleared.
TEST(Rebuild, SameMapKeepsThePlacesOfUnchangedPictures) {
  const imaging::Image pic = testkit::PatternImage(12, 40, 5);
  const imaging::RGBA own = pic.At(0, 0);
  std::vector<std::shared_ptr<const actors::Deferred>> dyed;
  for (int i = 0; i < 4; ++i) dyed.push_back(deferredOf(testkit::PatternImage(14, 30 + i, 40 + i), {toBlue(0, own)}));
  const imaging::Image stays = testkit::PatternImage(16, 16, 50), goes = testkit::PatternImage(18, 18, 51);
  auto characters = [&](Batch& b, const imaging::Image& plain) {
    std::vector<TileRef> out;
    for (const auto& d : dyed) out.push_back(b.Add(d, 0, 0));
    out.push_back(b.Add(stays, 0, 0));
    out.push_back(b.Add(plain, 0, 0));
    return out;
  };
  Batch first;
  first.EnableDyes();
  for (int i = 0; i < 5; ++i) first.Add(testkit::PatternImage(30 + i, 20, 10 + i), 0, 0);
  first.PinUI();
  for (int i = 0; i < 4; ++i) first.Add(testkit::PatternImage(90, 60, 11 + i), 0, 0);
  first.Pin();
  const std::vector<TileRef> before = characters(first, goes);
  ASSERT_TRUE(first.Pack());
  EXPECT_EQ(forwarded(first).size(), 4u);
  EXPECT_EQ(first.KeptRows(), 0);

  Batch second;
  second.EnableDyes();
  ASSERT_GT(second.TakePinned(first, true), 0);
  const imaging::Image arrives = testkit::PatternImage(4, 4, 52);
  const std::vector<TileRef> after = characters(second, arrives);
  const int height = first.Atlas.Height();
  const uint8_t* memory = first.Atlas.Pixels();
  first = Batch{};
  ASSERT_TRUE(second.Pack());
  EXPECT_EQ(second.Atlas.Pixels(), memory);
  EXPECT_EQ(second.KeptRows(), height);
  EXPECT_TRUE(forwarded(second).empty()) << "kept tiles were forwarded with the previous atlas";
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(after[i]->rect, before[i]->rect) << i;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i]->dye, dyed[i]);
    EXPECT_EQ(tilePixels(second, *after[i]), dyed[i]->Base.Pixels());
  }
  EXPECT_EQ(tilePixels(second, *after[4]), stays.Pixels());
  EXPECT_GE(after[5]->rect.Min.Y, height);
  EXPECT_EQ(tilePixels(second, *after[5]), arrives.Pixels());
  EXPECT_EQ(tilePixels(second, *before[5]), std::vector<uint8_t>(18 * 18 * 4, 0)) << "the place of a picture gone";
  EXPECT_EQ(std::vector<base::Rectangle>(second.Patches().begin(), second.Patches().end()),
            std::vector<base::Rectangle>{before[5]->rect})
      << "the renderer clears it too";

  // Most pictures new: placed afresh below the pinned rows, every
  // recolouring forwarded again.
  Batch third;
  third.EnableDyes();
  const int pinned = third.TakePinned(second, true);
  for (int i = 0; i < 8; ++i) third.Add(testkit::PatternImage(30, 30, 60 + uint32_t(i)), 0, 0);
  for (const auto& d : dyed) third.Add(d, 0, 0);
  second = Batch{};
  ASSERT_TRUE(third.Pack());
  EXPECT_EQ(third.KeptRows(), pinned);
  EXPECT_EQ(forwarded(third).size(), 4u);
}

// A new picture takes the place of one gone below the rows of the last full
// layout when it fits there: the atlas does not grow, the renderer keeps
// every row but that place, and only the new tile's recolouring is
// forwarded (the kept ones are recoloured on the device already).
TEST(Rebuild, NewPicturesTakeThePlacesOfPicturesGoneBelowTheLaidRows) {
  auto dyedPicture = [&](int w, int h, uint32_t seed) {
    const imaging::Image img = testkit::PatternImage(w, h, seed);
    return deferredOf(img, {toBlue(0, img.At(0, 0))});
  };
  const auto stays = dyedPicture(14, 30, 40);
  const auto firstNew = dyedPicture(18, 24, 41), keptNew = dyedPicture(20, 24, 42), secondNew = dyedPicture(16, 22, 43);
  auto stage = [&](Batch& b, const Batch* previous, std::vector<std::shared_ptr<const actors::Deferred>> below) {
    b.EnableDyes();
    if (previous) {
      EXPECT_GT(b.TakePinned(*previous, true), 0);
    } else {
      for (int i = 0; i < 3; ++i) b.Add(testkit::PatternImage(30 + i, 20, 10 + i), 0, 0);
      b.PinUI();
      b.Add(testkit::PatternImage(90, 60, 20), 0, 0);
      b.Pin();
    }
    std::vector<TileRef> out{b.Add(stays, 0, 0)};
    for (const auto& d : below) out.push_back(b.Add(d, 0, 0));
    return out;
  };
  Batch first;
  stage(first, nullptr, {});
  ASSERT_TRUE(first.Pack());
  Batch second;
  const std::vector<TileRef> two = stage(second, &first, {firstNew, keptNew});
  const int height = first.Atlas.Height();
  first = Batch{};
  ASSERT_TRUE(second.Pack());
  ASSERT_GE(two[1]->rect.Min.Y, height) << "placed below the previous atlas";
  ASSERT_EQ(two[2]->rect.Min.Y, two[1]->rect.Min.Y);
  const base::Rectangle gone = two[1]->rect;

  Batch third;
  const std::vector<TileRef> three = stage(third, &second, {secondNew, keptNew});
  const int grown = second.Atlas.Height();
  second = Batch{};
  ASSERT_TRUE(third.Pack());
  EXPECT_EQ(third.Atlas.Height(), grown);
  EXPECT_EQ(third.KeptRows(), grown);
  EXPECT_EQ(std::vector<base::Rectangle>(third.Patches().begin(), third.Patches().end()),
            std::vector<base::Rectangle>{gone});
  EXPECT_EQ(three[1]->rect, base::Rectangle::Rect(gone.Min.X, gone.Min.Y, gone.Min.X + 16, gone.Min.Y + 22));
  EXPECT_EQ(three[2]->rect, two[2]->rect);
  EXPECT_EQ(tilePixels(third, *three[1]), secondNew->Base.Pixels());
  EXPECT_EQ(tilePixels(third, *three[2]), keptNew->Base.Pixels());
  int leftover = 0;
  for (int y = gone.Min.Y; y < gone.Max.Y; ++y) {
    for (int x = gone.Min.X; x < gone.Max.X; ++x) {
      if (!three[1]->rect.Contains({x, y})) leftover += third.Atlas.At(x, y).A != 0;
    }
  }
  EXPECT_EQ(leftover, 0) << "the rest of the place is cleared";
  // The record of the new tile only, none of those kept.
  const std::vector<actors::Dye> sent = forwarded(third);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Index, uint32_t(three[1]->rect.Min.Y * 8192 + three[1]->rect.Min.X));
  EXPECT_EQ(three[0]->dye, stays);
  EXPECT_EQ(three[2]->dye, keptNew);
}

// When most characters change, the new pictures take the places gone
// within the laid rows too, rather than a full layout that would have the
// renderer take every unpinned row anew: it writes those places only.
TEST(Rebuild, MostPicturesNewTakeThePlacesGoneInTheLaidRows) {
  const imaging::Image stays = testkit::PatternImage(120, 80, 1);
  auto characters = [&](Batch& b, uint32_t seed) {
    std::vector<TileRef> out{b.Add(stays, 0, 0)};
    for (int i = 0; i < 5; ++i) out.push_back(b.Add(testkit::PatternImage(120, 80, seed + uint32_t(i)), 0, 0));
    return out;
  };
  Batch first;
  for (int i = 0; i < 3; ++i) first.Add(testkit::PatternImage(30 + i, 20, 10 + i), 0, 0);
  first.PinUI();
  first.Add(testkit::PatternImage(90, 60, 20), 0, 0);
  first.Pin();
  const std::vector<TileRef> before = characters(first, 100);
  ASSERT_TRUE(first.Pack());
  Batch second;
  ASSERT_GT(second.TakePinned(first, true), 0);
  const std::vector<TileRef> after = characters(second, 200);
  const int height = first.Atlas.Height();
  first = Batch{};
  ASSERT_TRUE(second.Pack());
  EXPECT_EQ(second.Atlas.Height(), height);
  EXPECT_EQ(after[0]->rect, before[0]->rect);
  int top = height;
  std::vector<base::Rectangle> gone;
  for (size_t i = 1; i < after.size(); ++i) {
    top = std::min(top, after[i]->rect.Min.Y);
    gone.push_back(before[i]->rect);
    EXPECT_EQ(tilePixels(second, *after[i]), testkit::PatternImage(120, 80, 200 + uint32_t(i - 1)).Pixels()) << i;
  }
  EXPECT_LT(top, height);
  EXPECT_EQ(second.KeptRows(), height);
  std::vector<base::Rectangle> patches(second.Patches().begin(), second.Patches().end());
  std::sort(gone.begin(), gone.end(), [](const base::Rectangle& a, const base::Rectangle& b) {
    return std::tie(a.Min.Y, a.Min.X) < std::tie(b.Min.Y, b.Min.X);
  });
  EXPECT_EQ(patches, gone);
}

TEST(Rebuild, AnotherMapKeepsTheInterfaceRows) {
  Batch first;
  world w1 = stage(first, nullptr, true, 1);
  ASSERT_TRUE(first.Pack());
  Batch second;
  const int kept = second.TakePinned(first, false);
  int uiBottom = 0;
  for (const TileRef& t : w1.ui) uiBottom = std::max(uiBottom, t->rect.Max.Y);
  EXPECT_EQ(kept, uiBottom + 1);
  Batch side = second.ActorBatch();
  TileRef actor = side.Add(testkit::PatternImage(12, 40, 99), 0, 0);
  ASSERT_TRUE(second.PinActors(side));
  TileRef scenery = second.Add(testkit::PatternImage(90, 60, 98), 0, 0);
  second.Pin();
  ASSERT_TRUE(second.Pack());
  EXPECT_GE(actor->rect.Min.Y, kept);
  EXPECT_GT(scenery->rect.Min.Y, actor->rect.Max.Y);
  EXPECT_EQ(tilePixels(second, *actor), testkit::PatternImage(12, 40, 99).Pixels());
  for (const TileRef& t : w1.ui) EXPECT_EQ(tilePixels(second, *t), tilePixels(first, *t));
}

TEST(Rebuild, PinActorsRefusals) {
  Batch first;
  stage(first, nullptr, true, 1);
  ASSERT_TRUE(first.Pack());

  Batch late;
  late.TakePinned(first, false);
  late.Add(testkit::PatternImage(4, 4, 1), 0, 0);
  Batch side = late.ActorBatch();
  side.Add(testkit::PatternImage(4, 4, 2), 0, 0);
  EXPECT_FALSE(late.PinActors(side)) << "a tile was added after the interface part";

  Batch tall;
  tall.TakePinned(first, false);
  Batch big = tall.ActorBatch();
  big.Add(testkit::PatternImage(4, 511, 3), 0, 0);
  EXPECT_FALSE(tall.PinActors(big)) << "more than 512 actor rows";
  Batch empty = tall.ActorBatch();
  EXPECT_FALSE(tall.PinActors(empty));
  Batch foreign;
  foreign.Add(testkit::PatternImage(4, 4, 4), 0, 0);
  EXPECT_FALSE(tall.PinActors(foreign)) << "not a side batch of this one";

  Batch fresh;
  Batch freshSide = fresh.ActorBatch();
  freshSide.Add(testkit::PatternImage(4, 4, 5), 0, 0);
  EXPECT_FALSE(fresh.PinActors(freshSide)) << "nothing taken over";

  // Actor rows add up over successive atlases.
  Batch ok;
  ok.TakePinned(first, false);
  Batch fits = ok.ActorBatch();
  fits.Add(testkit::PatternImage(4, 300, 6), 0, 0);
  ASSERT_TRUE(ok.PinActors(fits));
  ok.Pin();
  ASSERT_TRUE(ok.Pack());
  Batch next;
  next.TakePinned(ok, false);
  Batch more = next.ActorBatch();
  more.Add(testkit::PatternImage(4, 300, 7), 0, 0);
  EXPECT_FALSE(next.PinActors(more));
}

TEST(Rebuild, OverflowGivesUpThePinnedParts) {
  Batch first;
  TileRef ui = first.Add(testkit::PatternImage(10, 3000, 1), 0, 0);
  first.PinUI();
  first.Add(testkit::PatternImage(10, 3000, 2), 0, 0);
  first.Pin();
  ASSERT_TRUE(first.Pack());
  ASSERT_EQ(first.Atlas.Width(), 8192);

  Batch second;
  ASSERT_GT(second.TakePinned(first, true), 0);
  second.Add(testkit::PatternImage(10, 3000, 3), 0, 0);
  ASSERT_TRUE(second.Pack());
  EXPECT_EQ(second.Atlas.Width(), 4096);
  EXPECT_EQ(second.PinnedRows(), 0);
  EXPECT_EQ(tilePixels(second, *ui), testkit::PatternImage(10, 3000, 1).Pixels());

  Batch third;
  EXPECT_EQ(third.TakePinned(second, true), 0);
  EXPECT_EQ(third.TakePinned(second, false), 0);
  ASSERT_TRUE(third.Pack());
  EXPECT_EQ(third.Atlas.Width(), 1024);
  EXPECT_EQ(third.Atlas.Height(), 156) << "nothing was taken over";
}

TEST(Rebuild, CopyTile) {
  const imaging::RGBA own{200, 100, 50, 255};
  Batch first;
  first.EnableDyes();
  TileRef plain = first.Add(testkit::PatternImage(6, 5, 1), 2, 3);
  plain->Zoom = 2;
  TileRef dyed = first.Add(deferredOf(testkit::SolidImage(2, 2, own), {toBlue(3, own)}), 0, 0);
  ASSERT_TRUE(first.Pack());
  ASSERT_TRUE(dyed->dye);

  Batch second;
  second.EnableDyes();
  TileRef p = second.CopyTile(first, *plain);
  TileRef d = second.CopyTile(first, *dyed);
  EXPECT_EQ(p->X, 2);
  EXPECT_EQ(p->Y, 3);
  EXPECT_EQ(p->Zoom, 2);
  ASSERT_TRUE(second.Pack());
  EXPECT_EQ(tilePixels(second, *p), testkit::PatternImage(6, 5, 1).Pixels());
  const std::vector<actors::Dye> sent = forwarded(second);
  ASSERT_EQ(sent.size(), 1u) << "the recolouring is redone in the new atlas";
  EXPECT_EQ(sent[0].Index, uint32_t((d->rect.Min.Y + 1) * second.Atlas.Width() + d->rect.Min.X + 1));
}

TEST(Rebuild, FallbackGlyphsAreNotTakenOver) {
  Batch first;
  first.Add(testkit::PatternImage(8, 8, 1), 0, 0);
  first.PinUI();
  first.Pin();
  ASSERT_TRUE(first.Pack());
  Batch second;
  ASSERT_GT(second.TakePinned(first, false), 0);
  second.Pin();
  ASSERT_TRUE(second.Pack());
  second.Label("A", 255, 255, 255, 255, 0, 0, 1);
  ASSERT_EQ(second.Vertices.size(), 48u);
  const int x = int(std::lround(second.Vertices[2] * second.Atlas.Width()));
  const int y = int(std::lround(second.Vertices[3] * second.Atlas.Height()));
  const imaging::Image want = fontart::Fallback()->at(U'A').Image;
  EXPECT_EQ(second.Atlas.Copy(base::Rectangle::Rect(x, y, x + 22, y + 24)).Pixels(), want.Pixels());
}

// Atlas memory is reused without being cleared first: a cold pack takes the
// memory of a dropped atlas, a same-map rebuild writes into the previous
// one. Nothing of the old, opaque pictures may show between the new tiles.
TEST(Rebuild, ReusedMemoryHoldsNothingOfTheOldAtlas) {
  const imaging::RGBA old{9, 9, 9, 255};
  auto leftovers = [&](const Batch& b, int fromRow) {
    int n = 0;
    for (int y = fromRow; y < b.Atlas.Height(); ++y) {
      for (int x = 0; x < b.Atlas.Width(); ++x) n += b.Atlas.At(x, y) == old;
    }
    return n;
  };
  auto opaque = [&](Batch& b, int count) {
    for (int i = 0; i < count; ++i) b.Add(testkit::SolidImage(120 + i, 90 + i % 7, old), 0, 0);
  };
  struct staged {
    TileRef tile;
    imaging::Image picture;
  };
  auto patterns = [](Batch& b, int count, uint32_t seed) {
    std::vector<staged> out;
    for (int i = 0; i < count; ++i) {
      imaging::Image p = testkit::PatternImage(30 + i * 7 % 50, 20 + i * 13 % 60, seed + uint32_t(i));
      out.push_back({b.Add(p, 0, 0), p});
    }
    return out;
  };

  // A cold pack into the memory of a dropped atlas: the pinned rows hold
  // only the new tiles, and zeros around them.
  Batch first;
  opaque(first, 60);
  first.PinUI();
  first.Pin();
  ASSERT_TRUE(first.Pack());
  const uint8_t* memory = first.Atlas.Pixels();
  first = Batch{};
  Batch second;
  const std::vector<staged> pinned = patterns(second, 40, 1);
  second.PinUI();
  second.Pin();
  ASSERT_TRUE(second.Pack());
  ASSERT_EQ(second.Atlas.Pixels(), memory) << "the dropped atlas's memory is taken over";
  std::vector<uint8_t> want(size_t(second.PinnedRows()) * rowBytes, 0);
  for (const staged& s : pinned) {
    for (int y = 0; y < s.picture.Height(); ++y) {
      std::memcpy(want.data() + size_t(s.tile->rect.Min.Y + y) * rowBytes + size_t(s.tile->rect.Min.X) * 4,
                  s.picture.Data() + size_t(y) * size_t(s.picture.Stride()), size_t(s.picture.Width()) * 4);
    }
  }
  EXPECT_EQ(0, std::memcmp(second.Atlas.Pixels(), want.data(), want.size()));
  EXPECT_EQ(leftovers(second, 0), 0);

  // A same-map rebuild in place, after opaque characters: the kept rows
  // stay, and nothing of the old characters is left below them.
  Batch third;
  third.TakePinned(second, true);
  opaque(third, 70);
  second = Batch{};
  ASSERT_TRUE(third.Pack());
  Batch fourth;
  const int kept = fourth.TakePinned(third, true);
  const std::vector<uint8_t> keptRows(third.Atlas.Pixels(), third.Atlas.Pixels() + size_t(kept) * rowBytes);
  memory = third.Atlas.Pixels();
  const std::vector<staged> moved = patterns(fourth, 5, 100);
  third = Batch{};
  ASSERT_TRUE(fourth.Pack());
  ASSERT_EQ(fourth.Atlas.Pixels(), memory) << "written in place";
  EXPECT_EQ(0, std::memcmp(fourth.Atlas.Pixels(), keptRows.data(), keptRows.size()));
  for (const staged& s : moved) EXPECT_EQ(tilePixels(fourth, *s.tile), s.picture.Pixels());
  EXPECT_EQ(leftovers(fourth, kept), 0);
}

}  // namespace
}  // namespace view

namespace view {
namespace {

// The renderer's side of a rebuild, as the device does it: the rows above
// KeptRows stay as they were but for the patches, which come from the
// batch's atlas with the rest; the recolouring is applied to what came.
// It serves the rows back to an atlas that let go of its own.
class fakeDevice final : public AtlasReader {
 public:
  void Upload(const Batch& b) {
    const size_t stride = size_t(b.Atlas.Stride());
    std::vector<uint8_t> next(stride * size_t(b.Atlas.Height()));
    const size_t kept = size_t(b.KeptRows()) * stride;
    ASSERT_LE(kept, pixels.size());
    if (kept > 0) std::memcpy(next.data(), pixels.data(), kept);
    ASSERT_GE(b.KeptRows(), b.Atlas.Held()) << "rows uploaded that the atlas does not hold";
    std::memcpy(next.data() + kept, b.Atlas.Pixels() + kept, next.size() - kept);
    for (const base::Rectangle& p : b.Patches()) {
      ASSERT_GE(p.Min.Y, b.Atlas.Held()) << "a patch the atlas does not hold";
      ASSERT_LE(p.Max.Y, b.KeptRows());
      for (int y = p.Min.Y; y < p.Max.Y; ++y) {
        const size_t at = size_t(y) * stride + size_t(p.Min.X) * 4;
        std::memcpy(next.data() + at, b.Atlas.Pixels() + at, size_t(p.Dx()) * 4);
      }
    }
    for (const actors::Dye& d : forwarded(b)) {
      const base::Point at{int(d.Index % uint32_t(b.Atlas.Width())), int(d.Index / uint32_t(b.Atlas.Width()))};
      const bool sent =
          size_t(d.Index) * 4 >= kept ||
          std::any_of(b.Patches().begin(), b.Patches().end(), [&](const base::Rectangle& p) { return p.Contains(at); });
      ASSERT_TRUE(sent) << "a record for pixels the device keeps recoloured";
      d.Apply(next.data() + size_t(d.Index) * 4);
    }
    pixels = std::move(next);
    width = b.Atlas.Width();
  }

  base::Result<> Read(int w, int h, int top, int rows, std::span<uint8_t> into) const override {
    ++reads;
    if (w != width || size_t(w) * 4 * size_t(h) != pixels.size()) return base::Fail("another atlas");
    std::memcpy(into.data(), pixels.data() + size_t(top) * size_t(w) * 4, size_t(rows) * size_t(w) * 4);
    return {};
  }

  std::vector<uint8_t> pixels;
  int width = 0;
  mutable int reads = 0;
};

// Rebuilds of one world, each uploaded to its device; the atlas lets go of
// its pixels after each upload when asked to.
struct rebuilds {
  explicit rebuilds(bool drop) : drop(drop), device(std::make_shared<fakeDevice>()) {}

  struct step {
    int keptRows = 0;
    std::vector<uint8_t> device;
    std::vector<actors::Dye> dyes;
    std::vector<bool> hits;
    std::vector<std::vector<uint8_t>> copies;
  };

  // The pictures of the step: the pinned parts on a first pack or another
  // map, then the characters.
  step Run(bool sameMap, const std::vector<actors::Picture>& pinned, const std::vector<actors::Picture>& characters) {
    Batch b;
    b.EnableDyes();
    const int kept = packed ? b.TakePinned(batch, sameMap) : 0;
    if (kept == 0) {
      for (int i = 0; i < 4; ++i) b.Add(testkit::PatternImage(30 + i, 20, 10 + uint32_t(i)), 0, 0);
      b.PinUI();
    }
    if (kept == 0 || !sameMap) {
      for (const actors::Picture& p : pinned) b.Add(p, 0, 0);
      b.Pin();
    }
    std::vector<TileRef> tiles;
    for (const actors::Picture& p : characters) tiles.push_back(b.Add(p, 0, 0));
    // A tile copied over from the previous atlas, read from wherever its pixels are.
    if (packed && copyFrom) tiles.push_back(b.CopyTile(batch, *copyFrom));
    EXPECT_TRUE(b.Pack());
    device->Upload(b);
    if (!drop) {
      // What the device holds is what a cold pack would give: the atlas
      // with every tile's recolouring, the kept tiles' as well.
      std::vector<uint8_t> want(b.Atlas.Bytes().begin(), b.Atlas.Bytes().end());
      for (const TileRef& t : tiles) {
        if (!t->dye || t->shared) continue;
        const int w = t->rect.Dx();
        for (const actors::Dye& d : t->dye->Pixels) {
          const int x = int(d.Index) % w, y = int(d.Index) / w;
          if (y < t->rect.Dy())
            d.Apply(want.data() + (size_t(t->rect.Min.Y + y) * 8192 + size_t(t->rect.Min.X + x)) * 4);
        }
      }
      EXPECT_TRUE(device->pixels == want) << "the device's atlas is not the recoloured one";
    }
    step s{b.KeptRows(), device->pixels, forwarded(b), {}, {}};
    b.Dyes.clear();
    if (drop) {
      b.Atlas.Drop(device);
      EXPECT_GE(b.Atlas.Held(), b.PinnedRows()) << "pinned rows still held";
      EXPECT_GT(b.Atlas.MaskBytes(), 0u);
      EXPECT_LE(b.Atlas.MaskBytes() * 30, size_t(b.Atlas.Stride()) * size_t(b.Atlas.Height()));
    }
    for (const TileRef& t : tiles) {
      for (int y = 0; y < t->rect.Dy(); ++y) {
        for (int x = 0; x < t->rect.Dx(); ++x) s.hits.push_back(b.Hit(t, x, y, 1, 1));
      }
      if (!t->dye) s.copies.push_back(b.Atlas.Copy(t->rect).Pixels());
    }
    // The pinned rows, which a dropped atlas reads back from the device.
    s.copies.push_back(b.Atlas.Copy(base::Rectangle::Rect(0, 0, 120, b.PinnedRows())).Pixels());
    copyFrom = tiles.empty() ? nullptr : tiles.back();
    batch = std::move(b);
    packed = true;
    return s;
  }

  bool drop;
  std::shared_ptr<fakeDevice> device;
  Batch batch;
  TileRef copyFrom;
  bool packed = false;
};

// An atlas that let go of its pixels once uploaded gives the same device
// picture, recolouring records, hits and tile copies through every kind of
// rebuild as one that kept them: a first pack, same-map rebuilds that keep
// places, fill places gone or lay the characters out again, and another map.
TEST(Rebuild, AnAtlasThatLetGoOfItsPixelsRebuildsTheSame) {
  auto dyed = [](int w, int h, uint32_t seed) {
    const imaging::Image img = testkit::PatternImage(w, h, seed);
    return actors::Picture(deferredOf(img, {toBlue(0, img.At(0, 0)), toBlue(uint32_t(w + 1), img.At(1, 1))}));
  };
  auto plain = [](int w, int h, uint32_t seed) { return actors::Picture(testkit::PatternImage(w, h, seed)); };
  const std::vector<actors::Picture> scenery{plain(90, 60, 20), plain(80, 50, 21)}, other{plain(70, 90, 22)};
  const actors::Picture a = dyed(14, 30, 40), b = dyed(18, 24, 41), c = dyed(20, 24, 42), d = dyed(16, 22, 43),
                        p = plain(16, 16, 50), q = plain(18, 18, 51), r = plain(12, 10, 52);
  std::vector<actors::Picture> many;
  for (int i = 0; i < 12; ++i) many.push_back(i % 2 ? dyed(24, 30, 60 + uint32_t(i)) : plain(26, 28, 80 + uint32_t(i)));
  struct stepCase {
    const char* name;
    bool sameMap;
    const std::vector<actors::Picture>* pinned;
    std::vector<actors::Picture> characters;
  };
  const std::vector<stepCase> steps{
      {"first pack", true, &scenery, {a, p, q}},
      {"new pictures below", true, &scenery, {a, p, b, c}},
      {"a place gone filled", true, &scenery, {a, p, d, c}},
      {"most pictures new", true, &scenery, many},
      {"the same again", true, &scenery, many},
      {"another map", false, &other, {a, r, c}},
      {"back to a few", true, &other, {a, r}},
  };
  rebuilds kept(false), dropped(true);
  bool partial = false;
  for (const stepCase& s : steps) {
    SCOPED_TRACE(s.name);
    const rebuilds::step want = kept.Run(s.sameMap, *s.pinned, s.characters);
    const rebuilds::step got = dropped.Run(s.sameMap, *s.pinned, s.characters);
    EXPECT_EQ(got.keptRows, want.keptRows);
    EXPECT_TRUE(got.device == want.device) << "the device's atlas differs";
    EXPECT_EQ(got.dyes, want.dyes);
    EXPECT_EQ(got.hits, want.hits);
    EXPECT_EQ(got.copies, want.copies);
    partial =
        partial || (want.keptRows > dropped.batch.PinnedRows() && want.keptRows < int(want.device.size() / rowBytes));
  }
  EXPECT_TRUE(partial) << "no rebuild kept part of the characters' rows";
  EXPECT_GT(dropped.device->reads, 0);
  ASSERT_TRUE(dropped.batch.Atlas.Restore());
  EXPECT_TRUE(std::equal(dropped.batch.Atlas.Bytes().begin(), dropped.batch.Atlas.Bytes().end(),
                         dropped.device->pixels.begin(), dropped.device->pixels.end()));
}

// A dropped atlas keeps the rows below the pinned ones, as they were before
// recolouring, so that a same-map rebuild takes them over in the same
// memory; the pinned rows and their pixels are let go. A copy of the atlas
// made before the drop keeps every row.
TEST(Rebuild, ADroppedAtlasKeepsTheRowsARebuildTakesOver) {
  const imaging::Image look = testkit::PatternImage(14, 30, 40);
  const actors::Picture a(deferredOf(look, {toBlue(0, look.At(0, 0))}));
  const actors::Picture b(testkit::PatternImage(18, 24, 41)), c(testkit::PatternImage(18, 24, 42));
  std::vector<actors::Picture> others;
  for (int i = 0; i < 8; ++i) others.emplace_back(testkit::PatternImage(16, 16, 50 + uint32_t(i)));
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "a copy held" : "alone");
    Batch first;
    first.EnableDyes();
    for (int i = 0; i < 4; ++i) first.Add(testkit::PatternImage(30 + i, 20, 10 + uint32_t(i)), 0, 0);
    first.PinUI();
    first.Add(testkit::PatternImage(90, 60, 20), 0, 0);
    first.Add(testkit::PatternImage(80, 50, 21), 0, 0);
    first.Pin();
    first.Add(a, 0, 0);
    first.Add(b, 0, 0);
    for (const actors::Picture& p : others) first.Add(p, 0, 0);
    ASSERT_TRUE(first.Pack());
    auto device = std::make_shared<fakeDevice>();
    device->Upload(first);
    const std::vector<uint8_t> before(first.Atlas.Bytes().begin(), first.Atlas.Bytes().end());
    Atlas copy;
    if (copied) copy = first.Atlas;
    first.Atlas.Drop(device);
    const int pinned = first.PinnedRows();
    ASSERT_GT(pinned, 0);
    ASSERT_EQ(first.Atlas.Held(), pinned);
    ASSERT_NE(first.Atlas.Pixels(), nullptr);
    const size_t from = size_t(pinned) * rowBytes;
    EXPECT_EQ(0, std::memcmp(first.Atlas.Pixels() + from, before.data() + from, before.size() - from))
        << "the kept rows hold the colours before recolouring";
    EXPECT_EQ(first.Atlas.MaskBytes(), size_t(pinned) * 8192 / 8) << "a mask of the pinned rows only";
    if (copied) EXPECT_TRUE(std::equal(copy.Bytes().begin(), copy.Bytes().end(), before.begin(), before.end()));
    const uint8_t* memory = first.Atlas.Pixels();
    Batch second;
    second.EnableDyes();
    ASSERT_GT(second.TakePinned(first, true), 0);
    const TileRef keptA = second.Add(a, 0, 0), newC = second.Add(c, 0, 0);
    for (const actors::Picture& p : others) second.Add(p, 0, 0);
    first = Batch{};
    ASSERT_TRUE(second.Pack());
    EXPECT_EQ(second.Atlas.Pixels(), memory) << "taken over in place";
    EXPECT_GT(second.KeptRows(), pinned) << "the kept characters' rows stay on the device";
    EXPECT_EQ(second.Atlas.Held(), pinned);
    EXPECT_EQ(tilePixels(second, *keptA), look.Pixels());
    EXPECT_EQ(tilePixels(second, *newC), c.Base().Pixels());
    device->Upload(second);
  }
}

// A dropped atlas whose device went away cannot be read back: its hits
// still answer from the mask, copies come back empty, Restore fails.
TEST(Rebuild, ADroppedAtlasWithoutItsDeviceStillHits) {
  Batch b;
  const TileRef t = b.Add(testkit::PatternImage(10, 10, 3), 0, 0);
  ASSERT_TRUE(b.Pack());
  const bool hit = b.Hit(t, 2, 2, 1, 1);
  auto device = std::make_shared<fakeDevice>();
  b.Atlas.Drop(device);
  EXPECT_EQ(b.Hit(t, 2, 2, 1, 1), hit);
  EXPECT_TRUE(b.Atlas.Copy(t->rect).Empty());
  EXPECT_FALSE(b.Atlas.Restore());
}

}  // namespace
}  // namespace view
