// Morph shapes (DefineMorphShape and DefineMorphShape2): paired start and
// end styles and edges, blended into a plain Shape for any ratio.
#pragma once

#include <cstdint>
#include <vector>

#include "internal/base/error.h"
#include "native/swf/limits.h"
#include "native/swf/reader.h"
#include "native/swf/shape.h"

namespace swf {

class Morph {
 public:
  uint16_t ID = 0;
  Rect StartBounds;  // bounds at ratio 0
  Rect EndBounds;    // bounds at ratio 65535

  // The shape at ratio r (0 is the start, 65535 the end): one group with
  // the blended styles and the edges that have a partner, zero bounds.
  Shape At(uint16_t ratio) const;

  // Start and end styles and edges, paired by index.
  const std::vector<Fill>& StartFills() const { return fills[0]; }
  const std::vector<Fill>& EndFills() const { return fills[1]; }
  const std::vector<Edge>& StartEdges() const { return start; }
  const std::vector<Edge>& EndEdges() const { return end; }

 private:
  friend base::Result<Morph> parseMorph(reader& r, bool second, budget& b);
  std::vector<Fill> fills[2];
  std::vector<Line> lines[2];
  std::vector<Edge> start;
  std::vector<Edge> end;
};

// Reads a DefineMorphShape body; second is true for DefineMorphShape2.
// Errors: "morph %d: %w".
base::Result<Morph> parseMorph(reader& r, bool second, budget& b);

}  // namespace swf
