/*
 * Places the labels one at a time against those already placed, working on indices so that the
 * result keeps the input order.
 */
#include "native/hud/labels.h"

#include <algorithm>
#include <numeric>

namespace hud {

std::vector<LabelBox> spreadLabels(const std::vector<LabelBox>& boxes, double limit, double gap) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, so boxes with equal top and left are placed in input order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return boxes[a].top != boxes[b].top ? boxes[a].top < boxes[b].top : boxes[a].left < boxes[b].left;
  });
  std::vector<LabelBox> out = boxes;
  std::vector<size_t> placed;
  placed.reserve(boxes.size());
  auto firstOverlap = [&](const LabelBox& b) -> const LabelBox* {
    for (size_t p : placed) {
      if (out[p].overlaps(b, gap)) return &out[p];
    }
    return nullptr;
  };
  for (size_t i : order) {
    LabelBox b = out[i];
    if (const LabelBox* first = firstOverlap(b)) {
      const double t1 = first->top;
      // At most one move more than there are placed boxes.
      for (size_t moves = 0; moves <= placed.size(); ++moves) {
        const LabelBox* hit = firstOverlap(b);
        if (!hit) break;
        // Exactly gap apart is no overlap, so a box at 100 of height 10 with gap 3 sends the next
        // to 113, and b cannot meet the same box again.
        b.top = hit->top + hit->height + gap;
      }
      if (b.top + b.height > limit) {
        LabelBox above = b;
        above.top = t1 - gap - b.height;
        if (above.top >= 0 && !firstOverlap(above)) b.top = above.top;
        // With limit 20, a box pushed to 18 with height 10 ends at 10.
        b.top = std::max(0.0, std::min(b.top, limit - b.height));
      }
    }
    out[i] = b;
    placed.push_back(i);
  }
  return out;
}

}  // namespace hud
