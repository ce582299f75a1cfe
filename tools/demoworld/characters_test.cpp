// The demo world's characters as the client reads them: the movies of the
// client folder through the character-movie cache, and the pose pictures
// of the artwork folder through the pose loaders, which must recolour them
// exactly as the movies are drawn in the same colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "internal/base/format.h"
#include "native/actors/poses.h"
#include "native/swf/movie.h"
#include "native/vector/movies.h"
#include "native/vector/render_set.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"
#include "tools/demoworld/figures.h"

namespace {

namespace fs = std::filesystem;

class DemoCharacters : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testkit::TempDir;
    auto done = demoworld::WriteCharacters(dir_->path());
    ASSERT_TRUE(done) << done.error().Message();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static testkit::FixtureTree tree() { return testkit::FixtureTree(dir_->path()); }

  static testkit::TempDir* dir_;
};

testkit::TempDir* DemoCharacters::dir_ = nullptr;

// The largest difference of any channel between two frames of one size.
int difference(const actors::Frame& a, const actors::Frame& b) {
  const imaging::Image &x = a.Image.Base(), &y = b.Image.Base();
  if (x.Width() != y.Width() || x.Height() != y.Height()) return 1000;
  int most = 0;
  for (int j = 0; j < x.Height(); ++j) {
    for (int i = 0; i < x.Width(); ++i) {
      const imaging::RGBA p = x.At(x.Bounds().Min.X + i, x.Bounds().Min.Y + j);
      const imaging::RGBA q = y.At(y.Bounds().Min.X + i, y.Bounds().Min.Y + j);
      for (auto [u, v] : {std::pair{p.R, q.R}, {p.G, q.G}, {p.B, q.B}, {p.A, q.A}})
        most = std::max(most, std::abs(u - v));
    }
  }
  return most;
}

bool visible(const actors::Frame& f) {
  const imaging::Image& img = f.Image.Base();
  for (int j = 0; j < img.Height(); ++j) {
    for (int i = 0; i < img.Width(); ++i) {
      if (img.At(img.Bounds().Min.X + i, img.Bounds().Min.Y + j).A) return true;
    }
  }
  return false;
}

TEST_F(DemoCharacters, EveryLookOfTheWorldHasAMovieAndPosePictures) {
  for (int gfx : {10, 11, 20, 21, 1563, 9001}) {
    EXPECT_TRUE(fs::is_regular_file(vector::SpritePath(tree().ClientDir(), gfx))) << gfx;
    EXPECT_TRUE(fs::is_regular_file(tree().ArtDir() / base::Sprintf("actors/%d/static-2-000.png", gfx))) << gfx;
  }
}

// Other art of a body, such as the runtime writer's own test pictures,
// would join the demo's poses (as sitting frames, say): it is replaced.
TEST(DemoCharacterFolders, OldPicturesOfABodyAreRemoved) {
  testkit::TempDir dir;
  const testkit::FixtureTree tree(dir.path());
  tree.WriteArt("actors/10/emote1-1-000.png", "old");
  tree.WriteArt("actors/10/color1/emote1-1-000.png", "old");
  tree.WriteArt("actors/12/static-0-000.png", "another body");
  ASSERT_TRUE(demoworld::WriteCharacters(dir.path()));
  EXPECT_FALSE(fs::exists(tree.ArtDir() / "actors/10/emote1-1-000.png"));
  EXPECT_FALSE(fs::exists(tree.ArtDir() / "actors/10/color1/emote1-1-000.png"));
  EXPECT_TRUE(fs::exists(tree.ArtDir() / "actors/10/static-0-000.png"));
  EXPECT_TRUE(fs::exists(tree.ArtDir() / "actors/12/static-0-000.png"));
}

// Above zoom 1 the client draws the looks from their movies: every
// direction stands, and the walkers walk and run in cycles of changing
// frames.
TEST_F(DemoCharacters, MoviesGiveEveryPoseAtZoomTwo) {
  vector::Movies movies(tree().ArtDir(), tree().ClientDir(), "");
  for (const demoworld::Character& c : demoworld::Characters()) {
    auto s = movies.Render(c.gfx, 2, true, raster::NoColors);
    ASSERT_TRUE(s) << c.gfx << ": " << s.error().Message();
    for (size_t d = 0; d < 8; ++d) {
      EXPECT_TRUE(visible(s->Idle[d])) << c.gfx << " dir " << d;
      EXPECT_EQ(s->Idle[d].Zoom, 2) << c.gfx;
      if (!c.animated) {
        EXPECT_EQ(s->Walk[d].size(), 1u) << c.gfx << " dir " << d;  // the standing pose
        EXPECT_TRUE(s->Run[d].empty()) << c.gfx << " dir " << d;
        continue;
      }
      ASSERT_EQ(s->Walk[d].size(), 8u) << c.gfx << " dir " << d;
      ASSERT_EQ(s->Run[d].size(), 6u) << c.gfx << " dir " << d;
      EXPECT_GT(difference(s->Walk[d][0], s->Walk[d][2]), 100) << c.gfx << " dir " << d;
      EXPECT_GT(difference(s->Run[d][0], s->Run[d][1]), 100) << c.gfx << " dir " << d;
    }
    // The west views are the east ones mirrored.
    EXPECT_EQ(s->Idle[4].Image.Width(), s->Idle[0].Image.Width()) << c.gfx;
  }
}

// At zoom 1 the client reads the pose pictures, recoloured through their
// masks: they must show what the movie draws in the same colours.
TEST_F(DemoCharacters, PosePicturesRecolourLikeTheMovie) {
  const raster::Colors cases[] = {
      raster::NoColors,
      {0xFF0000, 0x00FF00, 0x0000FF},
      {0x123456, -1, 0xFEDCBA},
      {-1, 0x808080, -1},
  };
  for (const demoworld::Character& c : demoworld::Characters()) {
    auto movie = swf::Parse(c.movie);
    ASSERT_TRUE(movie) << movie.error().Message();
    for (const raster::Colors& k : cases) {
      const std::string what = base::Sprintf("gfx %d colours %x %x %x", c.gfx, k[0], k[1], k[2]);
      auto want = vector::RenderSet(*movie, c.gfx, 1, c.animated, k);
      ASSERT_TRUE(want) << what << ": " << want.error().Message();
      auto got = c.animated ? actors::LoadColored(tree().ArtDir(), c.gfx, k[0], k[1], k[2])
                            : actors::LoadIdleColored(tree().ArtDir(), c.gfx, k[0], k[1], k[2]);
      ASSERT_TRUE(got) << what << ": " << got.error().Message();
      for (size_t d = 0; d < 8; ++d) {
        // Rounding of the masks and of the picture files moves a channel
        // by a step or two at most.
        EXPECT_LE(difference(got->Idle[d], want->Idle[d]), 3) << what << " dir " << d;
        EXPECT_EQ(got->Idle[d].X, want->Idle[d].X) << what;
        EXPECT_EQ(got->Idle[d].Y, want->Idle[d].Y) << what;
        ASSERT_EQ(got->Walk[d].size(), want->Walk[d].size()) << what << " dir " << d;
        ASSERT_EQ(got->Run[d].size(), want->Run[d].size()) << what << " dir " << d;
        for (size_t i = 0; i < got->Walk[d].size(); ++i) {
          EXPECT_LE(difference(got->Walk[d][i], want->Walk[d][i]), 3) << what << " walk " << d << " " << i;
        }
        for (size_t i = 0; i < got->Run[d].size(); ++i) {
          EXPECT_LE(difference(got->Run[d][i], want->Run[d][i]), 3) << what << " run " << d << " " << i;
        }
      }
    }
  }
}

// The device path keeps the masks as recolouring records; applied, they
// give the processor's result.
TEST_F(DemoCharacters, DeferredRecolouringMatchesTheProcessor) {
  const raster::Colors k{0x20C0E0, 0xE0A020, 0x402060};
  auto cpu = actors::LoadColored(tree().ArtDir(), 10, k[0], k[1], k[2]);
  auto gpu = actors::LoadDeferred(tree().ArtDir(), 10, true, k[0], k[1], k[2]);
  ASSERT_TRUE(cpu && gpu);
  for (size_t d = 0; d < 8; ++d) {
    const auto& deferred = gpu->Idle[d].Image.AsDeferred();
    ASSERT_TRUE(deferred) << d;
    EXPECT_FALSE(deferred->Pixels.empty()) << d;
    imaging::MutableImage m = imaging::MutableImage::From(deferred->Base);
    for (const actors::Dye& dye : deferred->Pixels) dye.Apply(m.Data() + size_t(dye.Index) * 4);
    actors::Frame applied = gpu->Idle[d];
    applied.Image = m.Freeze();
    EXPECT_EQ(difference(applied, cpu->Idle[d]), 0) << d;
  }
}

}  // namespace
