// Writer of character movies in the form the client renders poses from:
// one exported clip per pose word and view letter ("staticS", "walkR",
// "runB"...), each a sprite whose frames place the character's parts, and
// the colour-helper calls that tie parts to the three recolourable colour
// slots. Parts are filled ellipses, each with an optional dark rim drawn
// beneath it so that the rim keeps its colour when the part is recoloured.
#pragma once

#include <string>
#include <vector>

#include "testkit/swf_writer.h"

namespace testkit {

struct CharacterPart {
  // Radii in movie pixels, around the part's own origin.
  double rx = 1;
  double ry = 1;
  SwfColor color{};
  // 1 to 3: drawn in that colour slot when the client gives it a colour;
  // 0: always in its own colour.
  int slot = 0;
  // Width of the rim in movie pixels; 0 for none.
  double rim = 0;
  SwfColor rimColor{46, 34, 40, 255};
};

// One part in one frame: the matrix maps the part's origin and axes to the
// clip (movie pixels are 20 twips; tx and ty are twips).
struct CharacterPlacement {
  size_t part = 0;
  SwfMatrix matrix{};
};

struct CharacterClip {
  std::string name;
  // Frames in order; the placements of a frame are drawn first to last.
  std::vector<std::vector<CharacterPlacement>> frames;
};

// The whole movie file. Throws when a placement names no part or a clip
// has no frame.
std::string CharacterMovie(const std::vector<CharacterPart>& parts, const std::vector<CharacterClip>& clips);

}  // namespace testkit
