// Writers of character art fixtures in their real formats: small pictures
// of distinct coloured dots (so that cropping, mirroring and placement show
// in tests), battle strips, colour masks with exact straight-alpha values,
// gesture and tool tables, the equipment tables (plain and zlib) and the
// binary layer files of the equipment overlays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "internal/imaging/image.h"

namespace testkit {

// One opaque-or-translucent pixel of a dot picture, colour not premultiplied.
struct Dot {
  int x = 0;
  int y = 0;
  imaging::RGBA color;
};

// A w x h transparent picture with the given pixels set (premultiplied
// from the straight colours). Throws when the size is out of limits.
imaging::Image DotImage(int w, int h, const std::vector<Dot>& dots);
// Pictures of one size laid side by side, left to right: a strip.
imaging::Image StripImage(const std::vector<imaging::Image>& cells);
// A w x h picture every pixel of which is the straight colour c: a mask.
// The PNG keeps the straight values exactly (no premultiplied round trip).
std::string StraightPNG(int w, int h, const std::vector<imaging::RGBA>& straightPixels);
std::string SolidMaskPNG(int w, int h, imaging::RGBA straight);

// gestures.txt of a body folder: one line "base frames word" each.
struct Gesture {
  std::string base;
  std::string frames;
  std::string word;
};
std::string GestureTable(const std::vector<Gesture>& lines);
// battleart/tools.tsv: "id\tanimation" lines.
std::string ToolTable(const std::vector<std::pair<int64_t, int>>& lines);

// wear/items.txt: "id name" lines.
std::string WearItems(const std::vector<std::pair<int64_t, std::string>>& items);
// One row of an attachment table.
struct WearRow {
  int walk = 0, dir = 0, index = 0, slot = 0;
  std::string side = "a";
  double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};
// The plain text of an attachment table (wear/<gfx>.txt).
std::string WearTable(const std::vector<WearRow>& rows);
// The zlib form (wear/<gfx>.battle and wear/<gfx>.emote<n>.battle).
std::string WearBattleTable(const std::vector<WearRow>& rows);

// One record of a layer file.
struct LayerRecord {
  int walk = 0, dir = 0, index = 0;
  int width = 1, height = 1;
  // Bit 6 of the first byte: masks of slots 3 and 4 may follow.
  bool extended = false;
  // Bit 7: the mask of slot 0 may follow.
  bool slot0 = false;
  // Pixel index and straight colour of the alternate head; the head list
  // (with its terminator) is written when hasHead is set.
  bool hasHead = false;
  std::vector<std::pair<int32_t, imaging::RGBA>> head{};
  // Per slot; a slot the record's flags leave out is not written.
  std::array<std::optional<std::vector<uint8_t>>, 5> masks{};
};
// The uncompressed bytes of the records, one after the other.
std::string LayerBytes(const std::vector<LayerRecord>& records);
// The layer file: the zlib stream of LayerBytes.
std::string LayerFile(const std::vector<LayerRecord>& records);

// A zlib stream of n zero bytes, deflated a block at a time: a stream that
// inflates past a reader's limit without the test holding what it inflates to.
std::string ZlibZeros(size_t n);

}  // namespace testkit
