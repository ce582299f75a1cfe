/*
 * Runs Movies::Render on small generated movies in temporary folders. Each movie is a rectangle at
 * a chosen x, and left() reads that x back from the rendered set, so a number tells which file a
 * result came from. Movies keeps what it loaded, errors included, so the order of writing a file
 * and first rendering its graphic number matters. Tests that need nothing held in memory construct
 * another Movies over the same folders, which leaves the disk cache as the only link between the
 * two.
 */
#include "native/vector/movies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "native/vector/movies_fixture_test.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace vector {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// A character whose standing pose is a rectangle from x0 to x0 + 4.
std::string character(int x0, SwfColor c = red) {
  return SwfMovie(rect(1, x0, -10, x0 + 4, 0, c) + sprite(10, {1}) + sprite(11, {1}) +
                  ExportAssets({{10, "staticR"}, {11, "walkR"}}) + ShowFrame() + End());
}

void spit(const fs::path& p, const std::string& data) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << data;
}

// The first visible column of direction 1's standing pose, from the foot point.
int left(const actors::Set& s) {
  // Frame X and Y place the image's top left corner relative to the foot point, in movie pixels.
  // The row read lies 3 movie pixels above the foot, inside the rectangle's -10 to 0. For a 96 x
  // 128 image at zoom 2, X is -24 and Y is -48: row (48 - 3) * 2 = 90, and a first visible column
  // of 52 gives 52 / 2 - 24 = 2.
  const actors::Frame& f = s.Idle[1];
  const imaging::Image& img = f.Image.Base();
  const int y = int((-f.Y - 3) * f.Zoom);
  for (int x = 0; x < img.Width(); ++x) {
    if (img.At(x, y).A) return int(x / f.Zoom + f.X);
  }
  // The row is wholly transparent; no rectangle used here starts at -1000.
  return -1000;
}

// The paths are built from dir, so dir must stay declared first. Only dir itself is created here,
// which lets a test check that the cache folder was not made.
struct folders {
  testkit::TempDir dir;
  fs::path artwork = dir.path() / "art", client = dir.path() / "client", cache = dir.path() / "poses";
  fs::path art(int gfx) const { return artwork / "sprites" / (std::to_string(gfx) + ".swf"); }
};

TEST(Movies, FindsTheMovieFile) {
  folders f;
  Movies movies(f.artwork, f.client, "");
  EXPECT_EQ(SpritePath(f.client, 12), f.client / "clips" / "sprites" / "12.swf");

  auto missing = movies.Render(12, 1, false, raster::NoColors);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(), "no SWF for actor 12");
  // The sign is kept in the file name and in the message.
  auto negative = movies.Render(-3, 1, false, raster::NoColors);
  ASSERT_FALSE(negative);
  EXPECT_EQ(negative.error().Message(), "no SWF for actor -3");

  // A new graphic number for each case: a failed load is kept, so writing 12 now would not help.
  spit(SpritePath(f.client, 13), character(2));
  auto fromClient = movies.Render(13, 1, false, raster::NoColors);
  ASSERT_TRUE(fromClient) << fromClient.error().Message();
  EXPECT_EQ(left(*fromClient), 2);

  // The artwork folder's movie comes first.
  spit(SpritePath(f.client, 14), character(2));
  spit(f.art(14), character(5));
  auto fromArt = movies.Render(14, 1, false, raster::NoColors);
  ASSERT_TRUE(fromArt) << fromArt.error().Message();
  EXPECT_EQ(left(*fromArt), 5);
}

TEST(Movies, LoadErrorsStayUntilTheMapIsEmptied) {
  folders f;
  Movies movies(f.artwork, f.client, "");
  spit(f.art(20), "FWS not a movie");
  auto bad = movies.Render(20, 1, false, raster::NoColors);
  ASSERT_FALSE(bad);
  const std::string text = bad.error().Message();
  // rfind from position 0 is a prefix test: the path comes first, then the parser's own text.
  EXPECT_EQ(text.rfind(f.art(20).string() + ": swf: ", 0), 0u) << text;

  // Mended on disk, the movie still fails: it was loaded once.
  spit(f.art(20), character(3));
  EXPECT_FALSE(movies.Render(20, 1, false, raster::NoColors));
  // 95 missing movies beside number 20 make 96 entries; failed loads take a place too.
  for (int gfx = 1000; gfx < 1095; ++gfx) EXPECT_FALSE(movies.Render(gfx, 1, false, raster::NoColors));
  EXPECT_EQ(movies.Held(), 96u);
  // Asking again for one held keeps the map.
  EXPECT_FALSE(movies.Render(1000, 1, false, raster::NoColors));
  EXPECT_EQ(movies.Held(), 96u);
  // The 97th graphic number starts a new map, so the movie loads again.
  EXPECT_FALSE(movies.Render(1095, 1, false, raster::NoColors));
  EXPECT_EQ(movies.Held(), 1u);
  auto mended = movies.Render(20, 1, false, raster::NoColors);
  ASSERT_TRUE(mended) << mended.error().Message();
  EXPECT_EQ(left(*mended), 3);

  // An empty compressed body: the inflater's error, which names nothing itself.
  spit(f.art(21), std::string("CWS\x08\x08\x00\x00\x00", 8));
  // Those eight bytes are a bare header, and the explicit length keeps its zero bytes in the
  // string.
  auto empty = movies.Render(21, 1, false, raster::NoColors);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Message(), f.art(21).string() + ": unexpected EOF");
}

TEST(Movies, ZoomsAboveOneGoThroughTheDiskCache) {
  folders f;
  const std::string movie = character(2);
  spit(f.art(12), movie);
  const Digest digest = sha256(movie.data(), movie.size());
  const raster::Colors colors{0x00FF00, -1, -1};
  // The key must match the Render call below in every argument, and the digest is that of the
  // movie file's bytes; otherwise the file would be looked for under another name.
  const fs::path file = compiledPath(f.cache, 12, 2, true, digest, colors);
  {
    Movies movies(f.artwork, f.client, f.cache);
    ASSERT_TRUE(movies.Render(12, 1, true, colors));
    // Zoom 1 does not even create the folder.
    EXPECT_FALSE(fs::exists(f.cache));
    ASSERT_TRUE(movies.Render(12, 2, true, colors));
    EXPECT_TRUE(fs::exists(file));
  }
  // A new Movies finds the file: replaced by another valid set, that set
  // is what it returns.
  {
    spit(f.art(99), character(-5));
    Movies other(f.artwork, f.client, "");
    auto elsewhere = other.Render(99, 2, true, colors);
    ASSERT_TRUE(elsewhere);
    // The stored hash covers the body, not the key, so a set of another movie under this name is
    // accepted. Its x of -5 proves that the result was read and not rendered.
    writeCompiled(file, *elsewhere);
    Movies movies(f.artwork, f.client, f.cache);
    auto cached = movies.Render(12, 2, true, colors);
    ASSERT_TRUE(cached);
    EXPECT_EQ(left(*cached), -5);
  }
  // A damaged file is rendered again and rewritten.
  {
    // The body still parses, but the reader finds a byte after the last group and refuses the
    // file.
    std::ofstream(file, std::ios::binary | std::ios::app) << "x";
    EXPECT_FALSE(readCompiled(file));
    Movies movies(f.artwork, f.client, f.cache);
    auto again = movies.Render(12, 2, true, colors);
    ASSERT_TRUE(again);
    EXPECT_EQ(left(*again), 2);
    EXPECT_TRUE(readCompiled(file));
  }
}

TEST(Movies, WithoutACacheFolderNothingIsWritten) {
  testkit::UserDirsOverride user;
  EXPECT_EQ(PoseCacheFolder(), user.CacheDir() / "brenlo-native" / "poses");
  user.Unset("XDG_CACHE_HOME");
  user.Unset("LOCALAPPDATA");
  user.Unset("HOME");
  // With all three variables unset there is nothing to derive a folder from.
  EXPECT_EQ(PoseCacheFolder(), fs::path());

  folders f;
  spit(f.art(12), character(2));
  // This constructor takes PoseCacheFolder(), empty at this point, so zoom 4 renders without the
  // disk.
  Movies movies(f.artwork, f.client);
  ASSERT_TRUE(movies.Render(12, 4, false, raster::NoColors));
  EXPECT_FALSE(fs::exists(user.CacheDir() / "brenlo-native"));
}

TEST(Movies, ManyThreadsAtOnce) {
  folders f;
  spit(f.art(12), character(2));
  spit(f.art(13), character(4));
  Movies movies(f.artwork, f.client, f.cache);
  std::vector<int> got(8);
  {
    // The jthreads join when this block ends, before got is read. Each thread writes only its own
    // element, so got needs no lock.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&, i] {
        // Eight threads cover four pairs of graphic and zoom, each twice: threads 2 and 6 both ask
        // for 12 at zoom 2.
        auto s = movies.Render(12 + i % 2, i % 4 < 2 ? 1 : 2, true, raster::NoColors);
        got[size_t(i)] = s ? left(*s) : -1000;
      });
    }
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[size_t(i)], i % 2 ? 4 : 2) << i;
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.cache)) ++files;
  // One file for each graphic at zoom 2; a temporary file left behind would be counted too.
  EXPECT_EQ(files, 2u);
}

}  // namespace
}  // namespace vector
