// The fight banners as the game draws them on a fight of the live session,
// rendered by the CPU reference renderer from the game's own batch: the
// turn-start banner over the 1.75 s after the turn passes to a fighter
// (blurred strip, then the sharp strip with the recoloured portrait, name
// and level, then the blur again, then nothing), and the banner of a
// hovered fighter.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "cmd/native/fight_banner_test_support.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"

namespace {

using namespace std::chrono_literals;

constexpr int64_t rival = 9;
constexpr int64_t rivalGFX = 10;
constexpr imaging::RGBA portrait{200, 40, 40, 255};
constexpr imaging::RGBA sharp = nativetest::sharpStrip, blurred = nativetest::blurredStrip;
// The rival's first colour, put in by a layer over the whole portrait.
constexpr int64_t rivalColour = 0xF0E010;
constexpr imaging::RGBA recoloured{0xF0, 0xE0, 0x10, 255};

class fightBanners : public nativetest::bannerWorld {
 protected:
  fightBanners() : bannerWorld(writeArt) {}
  // The turn-start banner's strips and the rival's portrait with one colour
  // layer over all of it.
  static void writeArt(const nativetest::runtimeFolder& rt) {
    nativetest::writeCourseArt(rt, {{rivalGFX, portrait}});
    const testkit::FixtureTree tree(rt.root());
    std::vector<uint8_t> layer;
    for (int k = 0; k < 200 * 195; ++k) layer.insert(layer.end(), {portrait.R, portrait.G, portrait.B, 255});
    tree.WriteArt("fight/course/" + std::to_string(rivalGFX) + "_1.png",
                  testkit::EncodeRawPNG({200, 195, 6, 8, layer}));
  }

  // The fight is under way and the turn passes to the rival.
  void rivalsTurn() {
    std::lock_guard lock(online::sessionProbe(*g().session).mu);
    online::State& s = online::sessionProbe(*g().session).state;
    online::Combat& c = s.combat();
    c.Active = c.Started = true;
    c.Order = {self, rival};
    c.Turn = rival;
    const auto place = [&](int64_t id, int cell, int64_t team) -> online::Fighter& {
      online::Fighter& f = c.Fighters[id];
      f.ID = id;
      f.Cell = cell;
      f.GFX = rivalGFX;
      f.Team = team;
      f.HP = f.MaxHP = 50;
      return f;
    };
    place(self, 320, 0).Name = "Bob";
    online::Fighter& r = place(rival, 326, 1);
    r.Name = "Rival";
    r.Level = 42;
    r.Colors = {rivalColour, -1, -1};
    r.AP = 6;
    r.MP = 3;
    r.Resistances = {10, 20, 30, 40, 50, 7, 8};
    for (const auto& [id, f] : c.Fighters) s.Actors[id] = f;
  }

  imaging::Image frame(int ms, window::Input in = {}) { return pictureAt(ms, std::move(in)); }
};

TEST_F(fightBanners, ShowsForOneAndThreeQuarterSeconds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(win.window()) << win.error();
  clock.Set(start.Add(-1000ms));
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  ASSERT_TRUE(g().frame(window::Handle{win.window()}, in));
  rivalsTurn();

  const struct {
    int ms;
    imaging::RGBA strip;
    bool portrait;
  } cases[] = {
      {0, blurred, true}, {100, sharp, true}, {1600, sharp, true}, {1660, sharp, false}, {1720, blurred, false}};
  for (const auto& c : cases) {
    // The first frame of the fight rebuilds the atlas into a batch that does
    // not trace its texts: each instant is drawn twice.
    frame(c.ms);
    const imaging::Image img = frame(c.ms);
    SCOPED_TRACE(c.ms);
    // Right of the portrait the strip shows; the portrait covers its left.
    EXPECT_EQ(at(img, 300, 130), c.strip);
    EXPECT_EQ(at(img, 30, 100) == recoloured, c.portrait) << "the portrait in the rival's colour";
    EXPECT_EQ(drew("Rival"), c.portrait);
    EXPECT_EQ(drew("Niv. 42"), c.portrait);
  }
  const imaging::Image after = frame(1750);
  EXPECT_NE(at(after, 300, 130), sharp);
  EXPECT_NE(at(after, 300, 130), blurred);
  EXPECT_FALSE(drew("Rival"));
}

// Hovering the rival on the board shows its banner over the bottom one:
// name, level, HP, AP, MP and the resistances.
TEST_F(fightBanners, HoveringAFighterShowsItsBanner) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(win.window()) << win.error();
  frame(-1000);
  rivalsTurn();
  frame(5000);
  const view::Point feet = g().camera.feet(*g().scene.world, 326);
  window::Input over;
  over.X = int64_t(feet.X);
  over.Y = int64_t(feet.Y - 8 * g().camera.scale);
  frame(5100, over);
  frame(5200, over);
  EXPECT_EQ(g().target, rival);
  for (const char* text : {"Rival", "Niveau 42", "50", "6", "3", "Résistances", "10%", "50%", "7%", "8%"}) {
    EXPECT_TRUE(drew(text)) << text;
  }
}

}  // namespace
