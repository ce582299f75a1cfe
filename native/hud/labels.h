// The boxes of the hover labels over the map, in window pixels, and their
// spreading so that no two come closer than a gap.
#pragma once

#include <vector>

namespace hud {

struct LabelBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  // Closer than gap to the other box on both axes.
  bool overlaps(const LabelBox& o, double gap) const {
    return left < o.left + o.width + gap && o.left < left + width + gap && top < o.top + o.height + gap &&
           o.top < top + height + gap;
  }
  friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// Moves the boxes down (or, near limit, above the first box they met) so
// that none comes closer than gap to one placed before it, taken by top
// then left; lefts never change. The result is in the input order.
std::vector<LabelBox> spreadLabels(const std::vector<LabelBox>& boxes, double limit, double gap);

}  // namespace hud
