// A parsed Flash movie: the character dictionary (shapes, morph shapes,
// bitmaps, sprites), the exported names and the root timeline of
// depth-sorted display lists. Parse reads only what drawing needs; text,
// fonts, buttons, sounds and most action code are skipped. A Movie owns all
// its records and is read-only once Parse returns (bitmaps decode once, on
// first use), so several threads may draw one movie at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "internal/base/error.h"
#include "native/swf/bitmap.h"
#include "native/swf/morph.h"
#include "native/swf/records.h"
#include "native/swf/shape.h"

namespace swf {

// One entry of a display list.
struct Object {
  uint16_t Depth = 0;      // at most one object per depth
  uint16_t Char = 0;       // id of the character shown
  swf::Matrix Matrix;      // placement
  ColorTransform CX;       // colour transform
  uint16_t Ratio = 0;      // morph ratio, 0 to 65535
  std::string Name;        // instance name, empty when none
  uint16_t ClipDepth = 0;  // non-zero: masks the objects above it up to this depth
  uint8_t Blend = 0;       // blend mode as stored; not used in drawing
  int Placed = 0;          // frame of this timeline that created the instance;
                           // a sprite instance plays its frames counted from it
};

struct Timeline {
  // Frame i is the display list at the i-th ShowFrame, by ascending Depth.
  std::vector<std::vector<Object>> Frames;
  // Frame label to the index of the frame it labels.
  std::map<std::string, int> Labels;
  // Instance name to colour slot 1, 2 or 3, from the timeline's action code.
  std::map<std::string, int> Colors;
  // 1 + the first frame whose action code is a lone stop; 0 when none.
  int Stop = 0;

  // Bounds of everything the timeline ever shows; filled by Parse.
  mutable std::optional<Rect> bounds;
};

struct Sprite {
  uint16_t ID = 0;
  swf::Timeline Timeline;
};

// A dictionary entry. Records are shared by every object that shows them.
using Character = std::variant<std::shared_ptr<const Shape>, std::shared_ptr<const Morph>,
                               std::shared_ptr<const Bitmap>, std::shared_ptr<const Sprite>>;

class Movie {
 public:
  int Version = 0;  // the header's version byte
  Rect Bounds;      // the header's frame size, twips
  swf::Timeline Root;

  // The character with this id, or null.
  const swf::Character* Character(uint16_t id) const;
  // The sprite exported under name, or null when the name is not exported
  // or its character is not a sprite.
  const swf::Sprite* Sprite(std::string_view name) const;
  // The bounds of a timeline of this movie (computed once, by Parse).
  Rect TimelineBounds(const Timeline& t) const;

  // Every character defined anywhere in the file, by id.
  const std::map<uint16_t, swf::Character>& Characters() const { return chars; }
  // Exported name to character id.
  const std::map<std::string, uint16_t>& Exports() const { return exports; }
  // Body of the last JPEGTables tag, empty when none.
  std::span<const uint8_t> Tables() const { return bytes ? bytes->tables : std::span<const uint8_t>(); }

 private:
  friend base::Result<Movie> Parse(std::span<const uint8_t> file);
  friend class timelineReader;

  Rect bounds(const Timeline& t, int level) const;
  std::optional<Rect> charBounds(uint16_t id, int level) const;

  std::map<uint16_t, swf::Character> chars;
  std::map<std::string, uint16_t> exports;
  std::shared_ptr<movieBytes> bytes;
};

// Parses the bytes of a whole SWF file (uncompressed or zlib-compressed).
base::Result<Movie> Parse(std::span<const uint8_t> file);
base::Result<Movie> Parse(std::string_view file);

}  // namespace swf
