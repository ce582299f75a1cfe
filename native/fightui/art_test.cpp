#include <gtest/gtest.h>

#include <filesystem>

#include "internal/imaging/codec.h"
#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "testkit/character_writer.h"
#include "testkit/png.h"

namespace fightui {
namespace {

namespace fs = std::filesystem;

// An artwork folder with the fight art and body 10.
struct folder {
  folder() {
    testkit::WriteFightArt(tree);
    testkit::WriteCharacter(tree, testkit::CharacterArt{});
  }
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
};

TEST(PrepareStatic, RequiredArtFailsWithItsFile) {
  const struct {
    const char* name;
    std::function<void(const testkit::FixtureTree&)> spoil;
    const char* inError;
  } cases[] = {
      {"missing", [](const testkit::FixtureTree& t) { fs::remove(t.ArtDir() / "fight/ResultSkull.png"); },
       "fight/ResultSkull.png"},
      {"not a picture", [](const testkit::FixtureTree& t) { t.WriteArt("fight/ButtonNormalUp.png", "not a picture"); },
       "fight/ButtonNormalUp.png"},
  };
  for (const auto& c : cases) {
    folder f;
    c.spoil(f.tree);
    UI u;
    view::Batch b;
    auto r = u.PrepareStatic(b, f.tree.ArtDir());
    ASSERT_FALSE(r) << c.name;
    const std::string file = fs::path(c.inError).make_preferred().string();
    EXPECT_NE(r.error().Message().find(file), std::string::npos) << c.name << ": " << r.error().Message();
  }
}

TEST(PrepareStatic, OptionalArtAndThePointerLook) {
  for (const int h : {48, 49}) {
    folder f;
    f.tree.WriteArt("fight/TimelinePointer.png", testkit::PNG(testkit::SolidImage(34, h, {1, 2, 3, 255})));
    UI u;
    view::Batch b;
    ASSERT_TRUE(u.PrepareStatic(b, f.tree.ArtDir()));
    EXPECT_EQ(u.pointerCropped, h <= 48) << h;
    // The optional pictures are known and absent.
    ASSERT_TRUE(u.art.contains("Highlight"));
    EXPECT_FALSE(u.art["Highlight"]);
    ASSERT_TRUE(u.art.contains("UI_QuestsBubble"));
    EXPECT_FALSE(u.art["UI_QuestsBubble"]);
    for (const char* name : RequiredArt) EXPECT_TRUE(u.art[name]) << name;
  }
}

TEST(PrepareFighters, LooksPortraitsAndIcons) {
  folder f;
  // Monster 31 has an icon, monster 32 none but a fight portrait of its look.
  f.tree.WriteArt("korvend/monsters/31.png", testkit::PNG(testkit::SolidImage(40, 30, {9, 9, 9, 255})));
  f.tree.WriteArt("fight/art/77.png", testkit::PNG(testkit::SolidImage(8, 8, {9, 9, 9, 255})));
  testkit::FightState st;
  st.Fighter(1, 10, 10).Fighter(2, 10, 10).Fighter(3, 10, 10).Fighter(4, 5, 5).Fighter(5, 5, 5);
  online::Combat& c = st.state.combat();
  c.Fighters[3].GFX = 12;  // no pose set
  for (int64_t id : {4, 5}) {
    c.Fighters[id].Kind = online::KindMonster;
    c.Fighters[id].Template = 27 + id;
    c.Fighters[id].GFX = 77;
  }
  UI u;
  view::Batch b;
  ASSERT_TRUE(u.PrepareFighters(b, f.tree.ArtDir(), st.state));
  // Fighters 1 and 2 share a look: two tiles of one cached image.
  ASSERT_TRUE(u.heads.contains(1) && u.heads.contains(2));
  EXPECT_NE(u.heads[1], u.heads[2]);
  EXPECT_TRUE(u.heads[1]->Image.Base().SharesBuffer(u.heads[2]->Image.Base()));
  EXPECT_FALSE(u.heads.contains(3)) << "no pose set, no thumbnail";
  EXPECT_EQ(u.thumbnails.size(), 1u);
  ASSERT_TRUE(u.monsters.contains(31) && u.monsters[31]);
  EXPECT_EQ(u.monsters[31]->Image.Width(), 250);
  EXPECT_EQ(u.monsters[31]->Image.Height(), 100);
  ASSERT_TRUE(u.monsters.contains(32));
  EXPECT_FALSE(u.monsters[32]);
  // The monster without an icon looked for its look's portrait; the one
  // with an icon did not need it, and the players' looks were tried once.
  ASSERT_TRUE(u.artwork.contains(77));
  EXPECT_TRUE(u.artwork[77]);
  EXPECT_TRUE(u.artwork.contains(10));
  EXPECT_FALSE(u.artwork[10]);
  // A second build reuses the cached look and rebuilds the per-build maps.
  view::Batch again;
  ASSERT_TRUE(u.PrepareFighters(again, f.tree.ArtDir(), st.state));
  EXPECT_TRUE(u.heads[1]->Image.Base().SharesBuffer(u.heads[2]->Image.Base()));
  // Outside a fight the maps are empty.
  ASSERT_TRUE(u.PrepareFighters(again, f.tree.ArtDir(), testkit::FightState().state));
  EXPECT_TRUE(u.heads.empty() && u.monsters.empty() && u.artwork.empty() && u.course.empty());
}

TEST(PrepareFighters, MonsterIconWithoutPortraitLookup) {
  folder f;
  f.tree.WriteArt("korvend/monsters/31.png", testkit::PNG(testkit::SolidImage(40, 30, {9, 9, 9, 255})));
  testkit::FightState st;
  st.Fighter(4, 5, 5);
  online::Fighter& m = st.state.combat().Fighters[4];
  m.Kind = online::KindMonster;
  m.Template = 31;
  m.GFX = 77;
  UI u;
  view::Batch b;
  ASSERT_TRUE(u.PrepareFighters(b, f.tree.ArtDir(), st.state));
  EXPECT_FALSE(u.artwork.contains(77));
}

TEST(Thumbnail, MirroredEnlargedOnTheFootPoint) {
  // A 10 x 20 opaque frame whose left column is red, foot point at its
  // bottom centre: the offset to the top-left is (-5, -20).
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, 10, 20));
  ASSERT_TRUE(m);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) m->Set(x, y, x == 0 ? imaging::RGBA{255, 0, 0, 255} : imaging::RGBA{0, 0, 255, 255});
  }
  const imaging::Image img = thumbnail(m->Freeze(), -5, -20);
  EXPECT_EQ(img.Width(), 84);
  EXPECT_EQ(img.Height(), 124);
  // 32 x 64 around x = 52, bottom at y = 120; the box is clipped at 124.
  EXPECT_EQ(imaging::VisibleBox(img), imaging::Rectangle::Rect(36, 56, 68, 120));
  EXPECT_EQ(img.At(66, 90), (imaging::RGBA{255, 0, 0, 255})) << "the left column lands on the right";
  EXPECT_EQ(img.At(38, 90), (imaging::RGBA{0, 0, 255, 255}));
  EXPECT_TRUE(imaging::VisibleBox(thumbnail(imaging::Image{}, 0, 0)).Empty());
}

TEST(FitIcon, CentredInTheBox) {
  const struct {
    int w, h;
    imaging::Rectangle box;
  } cases[] = {
      {400, 300, imaging::Rectangle::Rect(58, 0, 191, 100)},
      {500, 100, imaging::Rectangle::Rect(0, 25, 250, 75)},
      {1000, 1, imaging::Rectangle::Rect(0, 49, 250, 50)},
      {1, 1000, imaging::Rectangle::Rect(124, 0, 125, 100)},
  };
  for (const auto& c : cases) {
    const imaging::Image img = fitIcon(testkit::SolidImage(c.w, c.h, {10, 20, 30, 255}));
    EXPECT_EQ(imaging::VisibleBox(img), c.box) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace fightui
