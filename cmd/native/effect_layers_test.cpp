// The spell effects in the scene: a cast's burst on a fighter's cell is
// painted under the fighter's figure or over it, as the cast asks, and over
// the ground either way.
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "native/vfx/vfx.h"
#include "native/world/actors_map.h"
#include "native/world/scene_common.h"
#include "native/world/scene_test_support.h"
#include "native/board/board_test_support.h"
#include "native/board/draw_test_support.h"
#include "testkit/png.h"

namespace {

using namespace std::chrono_literals;

const base::Time t0(1'700'000'000'000'000'000, 50'000'000'000);

constexpr imaging::RGBA burst{255, 216, 95, 255};
constexpr imaging::RGBA body{20, 40, 230, 255};

// A fight on the width-15 board, drawn by the whole scene on a 1000 x 600
// area: fighter 2 stands far below the own fighter as a narrow, tall solid
// figure (16 x 60 pixels above its foot point).
class effectLayers : public ::testing::Test {
 protected:
  static constexpr double width = 1000, height = 600;
  static constexpr int64_t target = 15 * 29 + 7;

  effectLayers() {
    g.scene.world = fb.m;
    g.state = fb.s;
    board::addFighter(g.state, 2, target, 1);
    view::Batch b;
    const view::TileRef tall = b.Add(actors::Picture(testkit::SolidImage(16, 60, body)), -8, -60);
    if (!b.Pack()) throw std::runtime_error("pack failed");
    g.batch = std::move(b);
    g.camera.zoom = 1;
    g.camera.frameMap(g.scene.world, width, height);
    look.gfx = 40;
    world::skin s;
    s.source = look;
    s.idle.fill(tall);
    g.looks.skins[look] = s;
    world::figure f = worldtest::placed(2, int(target), g.camera.feet(*g.scene.world, int(target)));
    f.gfx = look;
    g.scene.visible = {f};
  }
  // A spell of the own fighter on the target's cell, with no artwork of its
  // own: it bursts into rays around a point 22 pixels above the cell.
  void cast(bool front) {
    online::CombatEvent e;
    e.Seq = 1;
    e.Kind = "cast";
    e.Actor = 1;
    e.Caster = 1;
    e.Cell = target;
    e.Spell = board::fightBoard::spell;
    e.Sprite = 5;
    e.Action = 300;
    e.EffectArg = 11;
    e.Front = front;
    g.state.Events = {e};
  }
  imaging::Image draw(base::Time now) {
    g.fightRules = fb.r;
    g.painter.draw(now, width, height);
    return board::render(g.batch, int(width), int(height), world::scenecolour::clear);
  }

  board::fightBoard fb;
  gameParts g;
  world::appearance look;
};

TEST_F(effectLayers, BurstBehindOrInFrontOfTheFigure) {
  const struct {
    const char* name;
    bool front;
    // Halfway through the burst: on its upward ray, which crosses the
    // figure, and on its right ray, which passes beside it.
    imaging::RGBA up, right;
  } cases[] = {
      {"behind the actors", false, body, burst},
      {"in front of the actors", true, burst, burst},
  };
  for (const auto& c : cases) {
    cast(c.front);
    draw(t0);  // the effect starts in the frame that sees the cast
    const imaging::Image f = draw(t0.Add(105ms));
    const view::Point p = g.camera.feet(*g.scene.world, int(target));
    const double s = g.camera.scale;
    EXPECT_EQ(board::rgbAt(f, p.X, p.Y - 36 * s), board::rgb(c.up)) << c.name;
    EXPECT_EQ(board::rgbAt(f, p.X + 14 * s, p.Y - 22 * s), board::rgb(c.right)) << c.name;

    // Once played out the burst is gone from both layers.
    const imaging::Image after = draw(t0.Add(400ms));
    EXPECT_EQ(board::rgbAt(after, p.X, p.Y - 36 * s), board::rgb(body)) << c.name;
    EXPECT_NE(board::rgbAt(after, p.X + 14 * s, p.Y - 22 * s), board::rgb(burst)) << c.name;
    g.effects = {};
  }
}

}  // namespace
