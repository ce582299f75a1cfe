// Vector shapes (DefineShape 1 to 4): style sets and the edges drawn with
// them, as the rasteriser fills and strokes them. Coordinates are twips.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "internal/base/error.h"
#include "native/swf/limits.h"
#include "native/swf/reader.h"
#include "native/swf/records.h"

namespace swf {

// One gradient colour.
struct Stop {
  uint8_t Ratio = 0;  // position along the gradient, 0 to 255
  swf::Color Color;
};

// Fill kinds as stored.
enum FillKind : uint8_t {
  FillSolid = 0x00,
  FillLinear = 0x10,
  FillRadial = 0x12,
  FillFocal = 0x13,
  FillBitmapRepeat = 0x40,
  FillBitmapClip = 0x41,
  FillBitmapRepeatHard = 0x42,
  FillBitmapClipHard = 0x43,
};

inline bool GradientFill(uint8_t kind) { return kind == FillLinear || kind == FillRadial || kind == FillFocal; }
inline bool BitmapFill(uint8_t kind) { return kind >= FillBitmapRepeat && kind <= FillBitmapClipHard; }

struct Fill {
  uint8_t Kind = FillSolid;
  swf::Color Color;         // solid fills
  swf::Matrix Matrix;       // gradient or bitmap matrix; identity otherwise
  std::vector<Stop> Stops;  // gradients, in file order
  uint8_t Spread = 0;       // 0 pad, 1 reflect, 2 repeat
  double Focal = 0;         // focal point of FillFocal, -1 to 1
  uint16_t Bitmap = 0;      // bitmap character id of the bitmap kinds
};

struct Line {
  double Width = 0;  // twips
  swf::Color Color;
  std::optional<swf::Fill> Fill;  // a non-solid stroke fill (DefineShape4 only)
  uint8_t Cap = 0;                // 0 round, 1 none, 2 square
  uint8_t Join = 0;               // 0 round, 1 bevel, 2 miter
  bool NoScale = false;           // width ignores the placement's scale
};

// One straight or quadratic segment with the styles in force when read. A
// straight edge has its midpoint as control point, so both kinds are drawn,
// blended and flattened by one rule.
struct Edge {
  double X0 = 0, Y0 = 0;
  double CX = 0, CY = 0;
  double X1 = 0, Y1 = 0;
  bool Curve = false;
  // Fill style 0 (one side of the edge) and 1 (the other side): 1-based
  // indices into the group's Fills, 0 for none.
  int Fill0 = 0;
  int Fill1 = 0;
  int Line = 0;  // 1-based index into the group's Lines, 0 for none
};

// One style set and the edges that use it.
struct Group {
  std::vector<Fill> Fills;
  std::vector<Line> Lines;
  std::vector<Edge> Edges;
};

struct Shape {
  uint16_t ID = 0;
  Rect Bounds;
  std::vector<Group> Groups;  // at least one, in file order
};

// Reads a DefineShape body (version 1 to 4). Errors: "shape %d: %w".
base::Result<Shape> parseShape(reader& r, int version, budget& b);

// The style and edge readers that morph shapes share.
int count(reader& r, bool extended);
Color styleColor(reader& r, int version);
Fill fillStyle(reader& r, int version);
std::vector<Fill> fillStyles(reader& r, int version, budget& b);
std::vector<Line> lineStyles(reader& r, int version, budget& b);

struct shapeRecords {
  std::vector<Edge> edges;    // every edge, flat
  std::vector<Group> groups;  // the edges grouped by style set
};
// Reads shape records until the end record or the first error. With
// keepFlat the edges go to the flat list only (morphs, which have one style
// set); otherwise they go to the groups.
shapeRecords records(reader& r, int version, Group first, bool keepFlat, budget& b);

}  // namespace swf
