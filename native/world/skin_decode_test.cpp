// Decoding looks from real character art written by the test kit: which
// loader a look takes, what a fight, idle-only or inventory key adds, one
// tile per picture, and the zoomed path through the character movie.
#include "native/world/skin_decode.h"

#include <gtest/gtest.h>

#include <set>

#include "native/world/actor_zoom.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/vector/movies_fixture_test.h"
#include "internal/base/path.h"
#include "native/world/skin_store.h"
#include "testkit/character_writer.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace world {

namespace {

// Leaving out the gear gives five zeros, which decodeSkin treats as a plain body.
appearance body(int64_t gfx, std::array<int64_t, 5> gear = {}) { return {gfx, {0xff0000, -1, -1}, gear}; }

// Collects tiles by address over the standing, moving and clip poses, so a tile used by many
// frames counts once. Standing tiles go in unchecked: a missing one would add a null entry.
std::set<const view::Tile*> distinctTiles(const skin& s) {
  std::set<const view::Tile*> out;
  const auto add = [&](const tileLists& l) {
    for (const auto& d : l) {
      for (const auto& t : d) out.insert(t.get());
    }
  };
  for (const auto& t : s.idle) out.insert(t.get());
  add(s.sit);
  add(s.walk);
  add(s.run);
  for (const auto& [name, l] : s.clips) add(l);
  return out;
}

// Writes two bodies into a temporary folder: 10 has inventory strips, 1563 has none. Members
// initialise in declaration order, and each path or pointer passed on must exist by then, so tmp
// precedes tree, and tree and zoom precede movies. The zoom is shared with movies, so setting it
// affects the next decode.
class SkinDecode : public ::testing::Test {
 protected:
  SkinDecode() {
    testkit::WriteCharacter(tree, {.gfx = 10, .colorMask = true, .inventoryPose = true});
    testkit::WriteCharacter(tree, {.gfx = 1563, .colorMask = true});
  }
  preparedSkin decode(const skinKey& k) { return decodeSkin(tree.ArtDir(), movies, k); }

  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  std::shared_ptr<ActorZoom> zoom = std::make_shared<ActorZoom>();
  movieArt movies{tree.ClientDir(), zoom};
};

// Rows two to four each test one part of the loader choice: explicit zeros equal no gear, one worn
// item ends the deferral, and 1563 is ungeared but no player body.
TEST_F(SkinDecode, RecolouringGoesToTheDeviceOnlyForPlainPlayerBodies) {
  struct row {
    appearance look;
    bool deferred;
  };
  for (const row& r : std::vector<row>{{body(10), true},
                                       {body(10, {0, 0, 0, 0, 0}), true},
                                       {body(10, {7, 0, 0, 0, 0}), false},
                                       {body(1563), false}}) {
    const preparedSkin p = decode({.id = r.look, .animated = true});
    ASSERT_TRUE(p.skin) << r.look.gfx;
    const view::TileRef& t = p.skin->idle[2];
    EXPECT_EQ(t->Image.AsDeferred() != nullptr, r.deferred) << r.look.gfx << " gear " << r.look.gear[0];
  }
}

// All three keys name the same look, so the differences come from the flags alone. The sizes count
// frames, not distinct tiles.
TEST_F(SkinDecode, KeyDecidesThePosesOfTheSkin) {
  const preparedSkin walk = decode({.id = body(1563), .animated = true});
  const preparedSkin fight = decode({.id = body(1563), .combat = true, .animated = true});
  const preparedSkin idle = decode({.id = body(1563)});
  ASSERT_TRUE(walk.skin && fight.skin && idle.skin);
  for (size_t d = 0; d < 8; ++d) {
    EXPECT_EQ(walk.skin->walk[d].size(), 4u);
    EXPECT_EQ(walk.skin->run[d].size(), 2u);
    EXPECT_EQ(walk.skin->sit[d].size(), 1u);
    EXPECT_TRUE(fight.skin->sit[d].empty()) << "a fight skin has no sit frames";
    EXPECT_EQ(fight.skin->walk[d].size(), 4u);
    // decodeSkin skips the moving lists for this key; copying what the loader filled in would put
    // the standing picture into walk.
    EXPECT_TRUE(idle.skin->walk[d].empty() && idle.skin->run[d].empty() && idle.skin->sit[d].empty());
    EXPECT_TRUE(idle.skin->idle[d]);
  }
  EXPECT_TRUE(fight.skin->combat && fight.skin->animated);
  EXPECT_FALSE(idle.skin->animated);
  EXPECT_EQ(walk.skin->source, body(1563));
}

TEST_F(SkinDecode, InventoryKeyAddsTheInventoryPoseForTwoDirections) {
  const preparedSkin p = decode({.id = body(10), .animated = true, .inventory = true});
  ASSERT_TRUE(p.skin);
  auto it = p.skin->clips.find("anim2");
  ASSERT_NE(it, p.skin->clips.end());
  for (size_t d = 0; d < 8; ++d) EXPECT_EQ(it->second[d].size(), d == 1 || d == 5 ? 2u : 0u) << d;
  // Strip frames reach the skin as the battle art cut them (a one-pixel
  // dot), without the margin of the cropped pose pictures.
  EXPECT_EQ(it->second[1][0]->Image.Width(), 1);
  // The pose picture is 14 pixels wide and loses one column on each side, since compaction is
  // switched on after the inventory clip is made.
  EXPECT_EQ(p.skin->idle[0]->Image.Width(), 14 - 2);
  // Body 10 has the strips, so here only the missing inventory flag keeps the clip away.
  EXPECT_FALSE(decode({.id = body(10), .animated = true}).skin->clips.contains("anim2"));
  // No inventory strips: the skin comes without the pose.
  EXPECT_FALSE(decode({.id = body(1563), .animated = true, .inventory = true}).skin->clips.contains("anim2"));
}

// Eight standing directions and the filled-in moving poses must all collapse into one tile,
// because their frames carry the same picture object and so the same key.
TEST_F(SkinDecode, OneTilePerPictureAndItsBytesOnce) {
  // Only direction 3 has pictures: the other directions reuse them.
  testkit::FixtureTree alone{tmp.path() / "alone"};
  // With no walk, run or sit frames written, the loader has only standing pictures to complete
  // those poses from.
  testkit::WriteCharacter(alone, {.gfx = 1600, .walkFrames = 0, .runFrames = 0, .sitFrames = 0});
  for (int d = 0; d < 8; ++d) {
    if (d != 3) std::filesystem::remove(alone.ArtDir() / "actors/1600" / base::Sprintf("static-%d-000.png", d));
  }
  movieArt aloneMovies(alone.ClientDir(), nullptr);
  const preparedSkin p = decodeSkin(alone.ArtDir(), aloneMovies, {.id = body(1600), .animated = true});
  ASSERT_TRUE(p.skin);
  const std::set<const view::Tile*> tiles = distinctTiles(*p.skin);
  ASSERT_EQ(tiles.size(), 1u);
  const view::Tile& t = **tiles.begin();
  // Four bytes a pixel for the cropped size: 4 * 12 * 20 = 960, counted once however many frames
  // show the picture.
  EXPECT_EQ(p.bytes, int64_t(4) * t.Image.Width() * t.Image.Height());
  // Cropped to the body plus one pixel of margin, the offset moved with it.
  EXPECT_EQ(t.Image.Width(), 12);
  EXPECT_EQ(t.Image.Height(), 20);
  // Cutting one column on the left moves the offset from -7 to -6, and one row on top moves it
  // from -16.5 to -15.5, so the body stays in place on screen.
  EXPECT_DOUBLE_EQ(t.X, -7 + 1);
  EXPECT_DOUBLE_EQ(t.Y, -22 * 0.75 + 1);

  // A look with many pictures: the total must equal the sum over distinct tiles, which fails if a
  // shared tile is counted twice or a new one is missed.
  const preparedSkin full = decode({.id = body(1563), .animated = true});
  int64_t sum = 0;
  for (const view::Tile* tile : distinctTiles(*full.skin)) sum += actors::ImageBytes(tile->Image);
  EXPECT_EQ(full.bytes, sum);
}

// Nothing is written for 4242, so both the movie path and the picture loader yield nothing. The
// key must survive so that the result can still be matched to its request.
TEST_F(SkinDecode, MissingArtGivesNoSkinAndNoBytes) {
  const preparedSkin p = decode({.id = body(4242), .animated = true});
  EXPECT_FALSE(p.skin);
  EXPECT_EQ(p.bytes, 0);
  EXPECT_EQ(p.key.id.gfx, 4242);
}

// The tile's zoom tells the source: 0 for the extracted pictures, the actor zoom for a rendered
// movie. At zoom 1 vectorSet returns before it looks for a movie, so 1563 gives 0 there and 2 or 4
// at the higher zooms. Body 10 has no movie and falls back to its pictures at zoom 2.
TEST_F(SkinDecode, ZoomedLooksComeFromTheMovieAndFallBackToPictures) {
  testkit::UserDirsOverride user;
  using namespace vector::fixture;
  // One small shape exported under two names, for standing and walking; only 1563 gets a movie.
  const std::string movie = SwfMovie(rect(1, -2, -10, 2, 0) + sprite(10, {1}) + sprite(11, {1}) +
                                     ExportAssets({{10, "staticR"}, {11, "walkR"}}) + ShowFrame() + End());
  tree.WriteArt("sprites/1563.swf", movie);
  const std::filesystem::path logFile = tmp.path() / "log.txt";
  base::LogToFile(logFile.string());

  struct row {
    int zoom;
    int64_t gfx;
    double tileZoom;
    bool logged;
  };
  for (const row& r :
       std::vector<row>{{1, 1563, 0, false}, {2, 1563, 2, false}, {4, 1563, 4, false}, {2, 10, 0, true}}) {
    zoom->Set(r.zoom);
    const preparedSkin p = decode({.id = body(r.gfx), .animated = true});
    ASSERT_TRUE(p.skin) << r.zoom << " " << r.gfx;
    EXPECT_DOUBLE_EQ(p.skin->idle[1]->Zoom, r.tileZoom) << r.zoom << " " << r.gfx;
  }
  base::LogToFile("");
  auto log = base::ReadFile(logFile, 1 << 20);
  ASSERT_TRUE(log);
  // The start of the line is vectorSet's own format, the rest is the renderer's error.
  EXPECT_NE(log->find("actor 10 at x2: no SWF for actor 10"), std::string::npos) << *log;
  // Neither skipping the movie at zoom 1 nor a successful render may log a failure.
  EXPECT_EQ(log->find("actor 1563 at"), std::string::npos) << *log;
}

TEST_F(SkinDecode, EachArtworkFolderRendersItsOwnMovies) {
  testkit::UserDirsOverride user;
  using namespace vector::fixture;
  testkit::FixtureTree other{tmp.path() / "other"};
  testkit::WriteCharacter(other, {.gfx = 1563, .colorMask = true});
  // The same graphic id as in the first folder, so only the folder can tell the two looks apart.
  other.WriteArt("sprites/1563.swf", SwfMovie(rect(1, -2, -10, 2, 0) + sprite(10, {1}) + sprite(11, {1}) +
                                              ExportAssets({{10, "staticR"}, {11, "walkR"}}) + ShowFrame() + End()));
  zoom->Set(2);
  // The first folder has no movie: its look falls back to the pictures; the
  // second one's movie is read although the first made the movie cache.
  const preparedSkin first = decodeSkin(tree.ArtDir(), movies, {.id = body(1563), .animated = true});
  // Uses the same movieArt as the first decode. Had it kept the first folder's movies, this look
  // would find none and fall back with zoom 0.
  const preparedSkin second = decodeSkin(other.ArtDir(), movies, {.id = body(1563), .animated = true});
  ASSERT_TRUE(first.skin);
  ASSERT_TRUE(second.skin);
  EXPECT_DOUBLE_EQ(first.skin->idle[1]->Zoom, 0);
  EXPECT_DOUBLE_EQ(second.skin->idle[1]->Zoom, 2);
}

// The two dumps differ only in the template's graphic, so 31 or 32 shows which folder was read.
TEST(ClientSkinSources, MonsterLooksComeFromTheirOwnDataFolder) {
  testkit::TempDir tmp;
  // Returns the data folder itself, the path the sources take, not the dump's path below it.
  const auto write = [&](const std::string& name, int64_t gfx) {
    testkit::SqlDump dump;
    dump.Row("MONSTER_TEMPLATE", {1, "Monstre", gfx, "-1,-1,-1", 1, "grades"});
    dump.Row("MONSTER_GROUP", {1, 0, 1, "x", "1", 0});
    dump.Row("MONSTER_GROUP_POSITION", {7, 100, 1});
    dump.Write(tmp.path() / name / "sql" / "donnees" / "08_monstres.sql");
    return tmp.path() / name;
  };
  const std::filesystem::path a = write("a", 31), b = write("b", 32);
  const auto gfx = [](const std::filesystem::path& data) {
    std::vector<int64_t> out;
    // New sources are made for each call, so an answer from the other folder could only come from
    // state shared between them.
    for (const appearance& l : clientSkinSources({}, data, nullptr).monsters(7)) out.push_back(l.gfx);
    return out;
  };
  EXPECT_EQ(gfx(a), std::vector<int64_t>{31});
  EXPECT_EQ(gfx(b), std::vector<int64_t>{32});
  // No data folder at all gives an empty list, the same as a folder that does not exist.
  EXPECT_EQ(gfx({}), std::vector<int64_t>{});
  EXPECT_EQ(gfx(tmp.path() / "none"), std::vector<int64_t>{}) << "an unreadable dump: no monster looks";
}

}  // namespace

}  // namespace world
