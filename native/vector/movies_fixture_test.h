// Character movies for the tests, written with the movie writer: parts are
// rectangles in movie pixels around the foot point, clips are exported
// sprites whose frames move or swap their parts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "native/swf/movie.h"
#include "testkit/swf_writer.h"

namespace vector {
namespace fixture {

using namespace testkit;

inline constexpr SwfColor red{255, 0, 0, 255};

// A rectangle from (x0, y0) to (x1, y1) movie pixels.
inline std::string rect(uint16_t id, int x0, int y0, int x1, int y1, SwfColor c = red) {
  SwfStyles styles;
  styles.fills.push_back(SwfFill{.kind = 0, .color = c});
  const int32_t a = x0 * 20, b = y0 * 20, w = (x1 - x0) * 20, h = (y1 - y0) * 20;
  return DefineShape(3, id, {a, a + w, b, b + h}, styles,
                     {SwfStyleChange{std::pair{a, b}, {}, 1u, {}, {}}, SwfStraight{w, 0}, SwfStraight{0, h},
                      SwfStraight{-w, 0}, SwfStraight{0, -h}});
}

inline std::string place(uint16_t id, uint16_t depth, SwfMatrix m = {}, const std::string& name = "") {
  SwfPlace p;
  p.id = id;
  p.depth = depth;
  p.matrix = m;
  if (!name.empty()) p.name = name;
  return PlaceObject2(p);
}

// A sprite whose frame i shows part (or nothing for 0) parts[i] at depth 1.
inline std::string sprite(uint16_t id, const std::vector<uint16_t>& parts, const std::string& extra = "") {
  std::string tags = extra;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) tags += RemoveObject2(1);
    if (parts[i]) tags += place(parts[i], 1);
    tags += ShowFrame();
  }
  return DefineSprite(id, uint16_t(parts.size()), tags + End());
}

inline swf::Movie parse(const std::string& tags) {
  auto m = swf::Parse(SwfMovie(tags + ShowFrame() + End()));
  EXPECT_TRUE(m) << m.error().Message();
  return m ? std::move(*m) : swf::Movie{};
}

}  // namespace fixture
}  // namespace vector
