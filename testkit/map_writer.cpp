// Map movies written from the format the map reader expects.
#include "testkit/map_writer.h"

#include <stdexcept>

#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/url.h"
#include "native/online/cells.h"
#include "testkit/swf_writer.h"

namespace testkit {

namespace {

// Going through the bytes as unsigned char keeps c >> 4 within 0 to 15 for bytes above 0x7F too.
std::string escapeEvery(std::string_view s) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

// Packs the cell into ten values of six bits, each then turned into one character. Wider fields
// are split: Ground's 11 bits go to v[0], v[2] and v[3], so 1000 is stored as 1, 7 and 40 (512 +
// 448 + 40). The 14 bits of each object number are spread the same way, with bits 13 and 12 beside
// the flags. The masks drop whatever exceeds a field's width, and Walkable is not written at all.
std::string CellChars(const maps::Cell& c) {
  int v[10];
  v[0] = (c.Active ? 0x20 : 0) | ((c.Ground >> 9) & 3) << 3 | ((c.Object1 >> 13) & 1) << 2 |
         ((c.Object2 >> 13) & 1) << 1 | (c.LineOfSight ? 1 : 0);
  v[1] = (c.Rotation & 3) << 4 | (c.Level & 15);
  v[2] = (c.Movement & 7) << 3 | ((c.Ground >> 6) & 7);
  v[3] = c.Ground & 63;
  v[4] = (c.Slope & 15) << 2 | (c.Flip ? 2 : 0) | ((c.Object1 >> 12) & 1);
  v[5] = (c.Object1 >> 6) & 63;
  v[6] = c.Object1 & 63;
  v[7] = (c.Rotation1 & 3) << 4 | (c.Flip1 ? 8 : 0) | (c.Flip2 ? 4 : 0) | (c.Interactive ? 2 : 0) |
         ((c.Object2 >> 12) & 1);
  v[8] = (c.Object2 >> 6) & 63;
  v[9] = c.Object2 & 63;
  std::string out;
  for (int x : v) out += online::CellChar(x);
  return out;
}

std::string CellText(const std::vector<maps::Cell>& cells) {
  std::string out;
  out.reserve(cells.size() * 10);
  for (const maps::Cell& c : cells) out += CellChars(c);
  return out;
}

std::vector<maps::Cell> PatternCells(size_t n, uint32_t seed) {
  std::vector<maps::Cell> cells(n);
  uint32_t x = seed;
  for (maps::Cell& c : cells) {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same cells on every run. The
    // choices below are mostly taken from x >> 8, because the lowest bits of such a generator
    // repeat after few steps.
    x = x * 1664525u + 1013904223u;
    uint32_t r = x >> 8;
    c.LineOfSight = r & 1;
    // Line of sight is set before this skip, so inactive cells can have it too; their other fields
    // keep their defaults.
    if (r % 7 == 0) continue;
    c.Active = true;
    c.Level = int(r >> 1 & 15);
    c.Slope = r % 5 == 0 ? int(r >> 5 & 15) : 1;
    c.Movement = int(r >> 9 & 7);
    c.Walkable = c.Movement >= 2;
    c.Ground = r % 11 == 0 ? 0 : int(r >> 12 & 0x7FF);
    c.Rotation = int(r >> 3 & 3);
    c.Flip = r & 2;
    if (r % 3 == 0) {
      c.Object1 = int(x & 0x3FFF);
      c.Rotation1 = int(r >> 14 & 3);
      c.Flip1 = r & 4;
    }
    // This test fixes the two lowest bits of r at 01, so a cell with a second object has line of
    // sight and an unturned ground (Flip false).
    if (r % 4 == 1) {
      c.Object2 = int((x >> 3) & 0x3FFF);
      c.Flip2 = r & 8;
      c.Interactive = r & 16;
    }
  }
  return cells;
}

std::string MapKeyText(std::string_view key) { return base::HexEncode(base::PathEscape(key)); }

// Escapes first, then XORs the escaped bytes, then writes hexadecimal; a reader has to undo the
// steps in reverse. The empty key is refused because its size is the divisor below.
std::string ScrambleCells(std::string_view text, std::string_view key, bool escapeAll) {
  if (key.empty()) throw std::invalid_argument("ScrambleCells: empty key");
  std::string plain = escapeAll ? escapeEvery(text) : base::PathEscape(text);
  unsigned sum = 0;
  for (unsigned char b : key) sum += b;
  // The start offset is an even number from 0 to 30. For the key "abd" the bytes add up to 295,
  // 295 % 16 = 7, the shift is 14, and 14 % 3 = 2 starts the XOR at 'd'.
  size_t shift = sum % 16 * 2;
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = char(plain[i] ^ key[(i + shift) % key.size()]);
  return base::HexEncode(plain);
}

std::string MapActions(const MapMovie& m) {
  const std::vector<std::string> pool = {"mapData", m.mapData, "id", "width", "height", "backgroundNum"};
  // Two bytes for the count, then each string with its closing zero byte. The fixed names and that
  // overhead take 41 bytes, which leaves 65494 for mapData.
  size_t poolBytes = 2;
  for (const std::string& s : pool) poolBytes += s.size() + 1;
  if (poolBytes > 0xFFFF) throw std::length_error("MapActions: mapData does not fit one constant pool");
  SwfActions a;
  a.ConstantPool(pool);
  a.Push({SwfActions::Pool(0), SwfActions::Pool(1)}).Op(0x1D);
  const uint32_t values[] = {m.id, m.width, m.height, m.background};
  for (uint16_t k = 0; k < 4; ++k) {
    // values[k] is paired with the name at pool place 2 + k, so the two lists have to stay in the
    // same order.
    a.Push({SwfActions::Pool(uint16_t(2 + k)), SwfActions::Int(int32_t(values[k]))}).Op(0x1D);
  }
  return a.End().bytes();
}

std::string MapMovieFile(const MapMovie& m) {
  std::string actions = MapActions(m);
  // The action tag has to stand before ShowFrame to belong to the frame that is shown.
  std::string tags = SwfTag(9, "\xFF\xFF\xFF") + SwfTag(12, actions) + ShowFrame() + End();
  SwfHeader h;
  h.compressed = m.compressed;
  return SwfMovie(tags, h);
}

std::string MapFileName(int64_t id, std::string_view date) { return base::Sprintf("%d_%sX.swf", id, date); }

void MapIndexRow(SqlDump& dump, int64_t id, std::string_view date, std::string_view keyText, int width, int height) {
  dump.Row("maps", {id, date, width, height, keyText, "", 0});
}

maps::Map FlatMap(int w, int h) {
  maps::Map m;
  m.Width = w;
  m.Height = h;
  maps::Cell c;
  c.Active = true;
  c.Level = 7;
  c.Slope = 1;
  // Full rows of w cells alternate with rows of w - 1: 15 by 17 gives 255 + 224 = 479. Both sizes
  // should be at least 1.
  m.Cells.assign(size_t(w * h + (w - 1) * (h - 1)), c);
  return m;
}

}  // namespace testkit
