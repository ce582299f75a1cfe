#include "native/world/scene_frame.h"

#include <gtest/gtest.h>

#include "native/world/scene_test_support.h"
#include "native/world/scenery_test_support.h"

namespace world {
namespace {

namespace nt = worldtest;

// Keeps the game's layers in the order the scene asks for them.
class recorder final : public sceneHooks {
 public:
  void overlay() override { calls.push_back("overlay"); }
  view::Point self(base::Time) override {
    calls.push_back("self");
    return {5, 6};
  }
  view::TileRef groundIcon(int64_t item) override {
    calls.push_back(base::Sprintf("icon %d", item));
    return {};
  }
  void tooltip(const std::string& text, double, double) override { calls.push_back("tooltip " + text); }
  void overhead(int64_t actor, base::Time, double x, double y) override {
    calls.push_back(base::Sprintf("overhead %d at %g,%g", actor, x, y));
  }
  void itemFound(base::Time, double, double) override { calls.push_back("found"); }
  void fightFlag(base::Time) override { calls.push_back("flag"); }
  void cues(base::Time) override { calls.push_back("cues"); }

  std::vector<std::string> calls;
};

// The scenery world with the own character on cell 320, another figure on
// cell 330 and an item dropped on cell 300, hovered.
class sceneFrameTest : public ::testing::Test {
 protected:
  sceneFrameTest() {
    w.state.Self = 1;
    w.state.GroundItems[300] = 42;
    cat.Items[42] = "Plume";
    visible.push_back(worldtest::placed(2, 330, {70, 80}));
  }
  std::vector<std::string> draw() {
    const spriteScene sprites{.state = w.state, .map = w.map, .decor = w.decor, .objects = w.objects,
                              .visible = visible, .pos = 320, .x = 0, .y = 0, .scale = 1};
    const actorScene figures{w.state, &w.map, actions, 0, 0, 1};
    recorder r;
    w.batch.Vertices.clear();
    drawScene(w.batch,
              {.sprites = sprites, .figures = figures, .drawn = w.sprites, .looks = looks, .cat = cat,
               .effects = effects, .hover = 300},
              r, base::Time(), 1200, 800);
    return r.calls;
  }

  nt::sceneryWorld w;
  catalog::Catalog cat;
  std::vector<figure> visible;
  animationState actions;
  actorArt looks;
  vfx::Engine effects;
};

TEST_F(sceneFrameTest, TheGameLayersComeInTheirPlaceOutsideAFight) {
  EXPECT_EQ(draw(), (std::vector<std::string>{"overlay", "icon 42", "self", "tooltip Plume", "overhead 1 at 5,6",
                                              "found", "overhead 2 at 70,80", "cues"}));
}

TEST_F(sceneFrameTest, AFightShowsTheFlagAndNeitherOverlayNorItems) {
  w.state.combat().Active = true;
  EXPECT_EQ(draw(), (std::vector<std::string>{"overhead 2 at 70,80", "flag", "cues"}));
}

}  // namespace
}  // namespace world
