// The party column's faces: the cut of a standing picture, and one face per
// look of the listed members from the world's pose or the artwork folder.
#include "native/hud/party_faces.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "native/actors/poses.h"
#include "native/hud/party.h"
#include "testkit/character_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

constexpr imaging::RGBA red{255, 0, 0, 255};
constexpr imaging::RGBA blue{0, 0, 255, 255};

// 10 x 20: the left half red, the right half blue.
imaging::Image halves() {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 10, 20));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) m->Set(x, y, x < 5 ? red : blue);
  }
  return m->Freeze();
}

bool near(imaging::RGBA a, imaging::RGBA b) {
  return std::abs(a.R - b.R) <= 1 && std::abs(a.G - b.G) <= 1 && std::abs(a.B - b.B) <= 1 && std::abs(a.A - b.A) <= 1;
}

TEST(PartyFace, MirroredEnlargedWithTheFeetLow) {
  // The picture's top-left 5 left of and 40 above the feet: it lands on
  // x 24 - 1.3 (-5 + sx), from 30.5 down to 17.5, and y 56 + 1.3 (-40 + sy),
  // from 4 to 30.
  const imaging::Image face = faceImage(halves(), -5, -40);
  ASSERT_EQ(face.Width(), FaceWidth);
  ASSERT_EQ(face.Height(), FaceHeight);
  struct probe {
    int x, y;
    imaging::RGBA want;
  } probes[] = {
      {27, 10, red},                                  // the left half, mirrored to the right
      {20, 10, blue},                                 // the right half, to the left
      {19, 25, blue},         {5, 10, {0, 0, 0, 0}},  // beside the picture
      {24, 2, {0, 0, 0, 0}},                          // above it
      {24, 35, {0, 0, 0, 0}},                         // below it
  };
  for (const probe& p : probes) {
    const imaging::RGBA got = face.At(p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.x << "," << p.y << ": " << int(got.R) << " " << int(got.G) << " " << int(got.B)
                                   << " " << int(got.A);
  }
  // Across the seam the two halves blend.
  const imaging::RGBA seam = face.At(24, 10);
  EXPECT_GT(seam.R, 0);
  EXPECT_GT(seam.B, 0);
}

class PartyFaces : public testing::Test {
 protected:
  PartyFaces() {
    testkit::WriteCharacter(tree, {.gfx = 10});
    s.Self = 1;
    s.Party.Members = {{.ID = 1, .Name = "Aldo", .GFX = 10},
                       {.ID = 2, .Name = "Bea", .GFX = 10},  // the same look: one face
                       {.ID = 3, .Name = "Cid", .GFX = 99},  // no art: an empty face
                       {.ID = 4, .Name = "Dan"},             // no look: nothing
                       {.ID = 5, .Name = "Eve"}};            // the look of its actor
    s.Actors[5].ID = 5;
    s.Actors[5].GFX = 10;
    s.Actors[5].Colors = {0xff0000, -1, -1};
  }
  PartyLook look(size_t i) const { return partyAppearance(s, s.Party.Members[i]); }
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
  online::State s;
  view::Batch b;
};

TEST_F(PartyFaces, OnePerLookFromTheArtworkFolder) {
  const auto faces = preparePartyFaces(b, tree.ArtDir(), s, nullptr);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_TRUE(faces.at(look(0)));
  EXPECT_FALSE(faces.at(look(2))) << "a face that cannot be made stays empty";
  EXPECT_TRUE(faces.at(look(4)));
  EXPECT_FALSE(needPartyFaces(faces, s)) << "an empty face asks for no rebuild";
  s.Party.Members.push_back({.ID = 6, .Name = "Fay", .GFX = 11});
  EXPECT_TRUE(needPartyFaces(faces, s));

  // The face is the standing picture facing direction 1, cut as above.
  auto set = actors::LoadIdle(tree.ArtDir(), 10);
  ASSERT_TRUE(set);
  const actors::Frame& idle = set->Idle[1];
  const imaging::Image want = faceImage(idle.Image.Base(), idle.X, idle.Y);
  const imaging::Image& got = faces.at(look(0))->Image.Base();
  ASSERT_EQ(got.Width(), want.Width());
  for (int y = 0; y < FaceHeight; ++y) {
    for (int x = 0; x < FaceWidth; ++x) ASSERT_TRUE(near(got.At(x, y), want.At(x, y))) << x << "," << y;
  }
}

TEST_F(PartyFaces, TheWorldsLoadedPoseComesFirst) {
  view::Tile pose;
  pose.Image = halves();
  pose.X = -5;
  pose.Y = -40;
  int asked = 0;
  const auto faces = preparePartyFaces(b, tree.ArtDir(), s, [&](const PartyLook& k) -> const view::Tile* {
    ++asked;
    return k.gfx == 99 ? &pose : nullptr;
  });
  EXPECT_EQ(asked, 3);
  ASSERT_TRUE(faces.at(look(2)));
  EXPECT_TRUE(near(faces.at(look(2))->Image.Base().At(27, 10), red));
}

TEST_F(PartyFaces, OnlyTheListedRows) {
  // Nine members from the server: the column lists eight, and only their
  // looks get faces.
  s.Party.Members.clear();
  for (int64_t i = 1; i <= 9; ++i) {
    s.Party.Members.push_back({.ID = i, .Name = "M" + std::to_string(i), .GFX = 100 + i, .Initiative = 10 - i});
  }
  const auto faces = preparePartyFaces(b, tree.ArtDir(), s, nullptr);
  EXPECT_EQ(faces.size(), 8u);
  EXPECT_FALSE(faces.contains(look(8))) << "the lowest initiative has no row";
  EXPECT_FALSE(needPartyFaces(faces, s));
}

}  // namespace
}  // namespace hud
