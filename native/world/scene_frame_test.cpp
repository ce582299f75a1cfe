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
  std::vector<std::string> draw(base::Time now = base::Time()) {
    const spriteScene sprites{.state = w.state,
                              .map = w.map,
                              .decor = w.decor,
                              .objects = w.objects,
                              .visible = visible,
                              .pos = 320,
                              .x = 0,
                              .y = 0,
                              .scale = 1};
    const actorScene figures{w.state, &w.map, actions, 0, 0, 1};
    recorder r;
    w.batch.Vertices.clear();
    drawScene(w.batch,
              {.sprites = sprites,
               .figures = figures,
               .drawn = w.sprites,
               .looks = looks,
               .cat = cat,
               .effects = effects,
               .hover = 300},
              r, now, 1200, 800);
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

// The still part of the frame is what the renderer keeps from frame to
// frame: it must not change while the figures move or the bushes sway, and
// it ends before the first figure.
TEST_F(sceneFrameTest, TheStillLayersStayWhileFiguresMoveAndPropsLoop) {
  const base::Time t0(1'000'000'000, 1'000'000'000);
  const auto stillPart = [&](base::Time now) {
    draw(now);
    return std::vector<float>(w.batch.Vertices.begin(), w.batch.Vertices.begin() + ptrdiff_t(w.batch.Still));
  };
  const std::vector<float> first = stillPart(t0);
  ASSERT_GT(first.size(), 0u);
  ASSERT_LT(first.size(), w.batch.Vertices.size());
  // Every frame of the bush's loop, and the other figure further on.
  for (int ms : {100, 250, 400, 700}) EXPECT_EQ(stillPart(t0.Add(std::chrono::milliseconds(ms))), first) << ms;
  visible[0] = worldtest::placed(2, 400, {300, 200});
  EXPECT_EQ(stillPart(t0), first);
  // The looping bushes among the ground end it; still bushes leave it to
  // the item on cell 300, and a figure on the first cell ends it sooner.
  w.decor.decorations.erase(nt::animatedBush);
  const std::vector<float> longer = stillPart(t0);
  EXPECT_GT(longer.size(), first.size());
  visible.insert(visible.begin(), worldtest::placed(3, 0, {10, 10}));
  EXPECT_LT(stillPart(t0).size(), longer.size());
}

}  // namespace
}  // namespace world
