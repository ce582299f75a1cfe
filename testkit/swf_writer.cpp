/*
 * Builds SWF movies as byte strings, from single bits up to a whole file. BitWriter collects bits
 * and little-endian integers. The record writers put rectangles, matrices, styles and edges into
 * it, and the tag functions pass their finished body to SwfTag for its header. SwfMovie then joins
 * a caller's tags behind the file header. Much of the format gives no field lengths, so the order
 * of writes and the alignment to whole bytes must stay as they are. SwfActions builds action
 * bytecode in the same way, and the last functions prepare zlib and JPEG data for the bitmap tags.
 */
#include "testkit/swf_writer.h"

#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace testkit {

// Writes the low n bits of v, highest first, and throws rather than cut off a value that is too
// wide. Many callers rely on this check, since a width that overflows its own 4 or 5 bit field is
// caught here too. As an example, v = 5 with n = 3 on an empty writer gives the byte 0xA0.
void BitWriter::ub(uint32_t v, int n) {
  if (n < 0 || n > 32 || (n < 32 && (uint64_t(v) >> n) != 0))
    throw std::invalid_argument("BitWriter: value does not fit");
  for (int i = n - 1; i >= 0; --i) {
    // A new byte starts at zero, so only the one bits need setting and any bits left unused are
    // zero padding.
    if (used_ == 0) out_.push_back(0);
    if ((v >> i) & 1) out_.back() = char(uint8_t(out_.back()) | (0x80 >> used_));
    used_ = (used_ + 1) & 7;
  }
}

void BitWriter::sb(int32_t v, int n) {
  // The range is that of two's complement: n = 3 takes -4 to 3, and n = 0 takes only zero. The
  // 64-bit shift keeps the bounds from overflowing at n = 31.
  if (n < 32 && (n == 0 ? v != 0 : (v < -(int64_t(1) << (n - 1)) || v >= (int64_t(1) << (n - 1))))) {
    throw std::invalid_argument("BitWriter: signed value does not fit");
  }
  // Masking drops the copies of the sign bit above the field, which ub would refuse. For -3 in 3
  // bits, 0xFFFFFFFD becomes 5.
  ub(uint32_t(v) & (n >= 32 ? ~0u : ((1u << n) - 1)), n);
}

void BitWriter::fb(double v, int n) { sb(int32_t(std::lround(v * 65536)), n); }

// Only the bit position is reset. The rest of the last byte is already zero, and the next bit
// written opens a new byte.
void BitWriter::align() { used_ = 0; }

void BitWriter::u8(uint8_t v) {
  align();
  out_.push_back(char(v));
}

// Low byte first, so 0x1234 is written as 34 12, while bit fields run from the high bit down.
void BitWriter::u16(uint16_t v) {
  u8(uint8_t(v));
  u8(uint8_t(v >> 8));
}

void BitWriter::u32(uint32_t v) {
  u16(uint16_t(v));
  u16(uint16_t(v >> 16));
}

void BitWriter::str(std::string_view s) {
  bytes(s);
  out_.push_back(0);
}

void BitWriter::bytes(std::string_view b) {
  align();
  out_.append(b);
}

std::string BitWriter::take() {
  align();
  return std::move(out_);
}

// A negative v needs as many magnitude bits as ~v, plus one for the sign: 3 and -4 both take 3
// bits, but 4 takes 4. The result is at least 1, even for zeros.
int BitWriter::sbits(std::initializer_list<int32_t> values) {
  int n = 1;
  for (int32_t v : values) n = std::max(n, int(std::bit_width(uint32_t(v < 0 ? ~v : v))) + 1);
  return n;
}

// Gives 0 when all values are zero, and a field of 0 bits then writes nothing.
int BitWriter::ubits(std::initializer_list<uint32_t> values) {
  int n = 0;
  for (uint32_t v : values) n = std::max(n, int(std::bit_width(v)));
  return n;
}

// All four values share the width of the widest. With a frame of 11000 by 8000, 11000 needs 15
// bits, so the record is 5 + 4 * 15 = 65 bits, padded to 9 bytes by the next aligned write. A
// width of 32 does not fit the 5-bit field and throws.
void WriteRect(BitWriter& w, const SwfRect& r) {
  w.align();
  int n = BitWriter::sbits({r.xmin, r.xmax, r.ymin, r.ymax});
  w.ub(uint32_t(n), 5);
  w.sb(r.xmin, n);
  w.sb(r.xmax, n);
  w.sb(r.ymin, n);
  w.sb(r.ymax, n);
}

namespace {

int32_t fixed(double v) { return int32_t(std::lround(v * 65536)); }

// An optional pair of 16.16 fields behind its presence bit.
void fixedPair(BitWriter& w, bool present, double x, double y) {
  w.ub(present, 1);
  if (!present) return;
  // Measured after the same rounding that fb applies, so both values are sure to fit. 1.0 becomes
  // 65536 and takes 18 bits.
  int n = BitWriter::sbits({fixed(x), fixed(y)});
  w.ub(uint32_t(n), 5);
  w.fb(x, n);
  w.fb(y, n);
}

}  // namespace

// Scale and rotation are left out when they are those of the identity, but the translation has no
// presence bit and is written every time. The identity comes to 1 + 1 + 5 + 2 = 9 bits. The record
// may end inside a byte, so a caller that goes on with bit fields must align first.
void WriteMatrix(BitWriter& w, const SwfMatrix& m) {
  w.align();
  fixedPair(w, m.a != 1 || m.d != 1, m.a, m.d);
  fixedPair(w, m.b != 0 || m.c != 0, m.b, m.c);
  int n = BitWriter::sbits({m.tx, m.ty});
  w.ub(uint32_t(n), 5);
  w.sb(m.tx, n);
  w.sb(m.ty, n);
}

void WriteCxform(BitWriter& w, const SwfCxform& cx, bool alpha) {
  w.align();
  size_t channels = alpha ? 4 : 3;
  int n = 1;
  for (const auto* list : {&cx.mul, &cx.add}) {
    if (!*list) continue;
    // The checked at() throws on a list with too few channels, which lets the write loop below
    // index without a check.
    for (size_t c = 0; c < channels; ++c) n = std::max(n, BitWriter::sbits({(**list).at(c)}));
  }
  // The presence bits come with the offsets first, but the values follow with the multipliers
  // first.
  w.ub(cx.add.has_value(), 1);
  w.ub(cx.mul.has_value(), 1);
  w.ub(uint32_t(n), 4);
  for (const auto* list : {&cx.mul, &cx.add}) {
    if (!*list) continue;
    for (size_t c = 0; c < channels; ++c) w.sb((**list)[c], n);
  }
}

namespace {

void color(BitWriter& w, const SwfColor& c, bool alpha) {
  w.u8(c.r);
  w.u8(c.g);
  w.u8(c.b);
  if (alpha) w.u8(c.a);
}

// 0xFF marks the 16-bit form, so a count of exactly 255 must also use that form where the version
// has it.
void styleCount(BitWriter& w, size_t n, bool extended, bool longCount) {
  if (extended && (longCount || n >= 0xFF)) {
    w.u8(0xFF);
    w.u16(uint16_t(n));
  } else {
    w.u8(uint8_t(std::min<size_t>(n, 0xFF)));
  }
}

void fillStyle(BitWriter& w, int version, const SwfFill& f) {
  w.u8(f.kind);
  switch (f.kind) {
    case 0x00: color(w, f.color, version >= 3); break;
    case 0x10:
    case 0x12:
    case 0x13:
      WriteMatrix(w, f.matrix);
      // The matrix can end inside a byte. The spread, two zero bits and the stop count then fill
      // exactly one byte, and more than 15 stops make ub throw.
      w.align();
      w.ub(f.spread, 2);
      w.ub(0, 2);
      w.ub(uint32_t(f.stops.size()), 4);
      for (const SwfStop& s : f.stops) {
        w.u8(s.ratio);
        color(w, s.color, version >= 3);
      }
      if (f.kind == 0x13) w.u16(uint16_t(f.focal));
      break;
    default:
      w.u16(f.bitmap);
      WriteMatrix(w, f.matrix);
      break;
  }
}

void lineStyle(BitWriter& w, int version, const SwfLine& l) {
  w.u16(l.width);
  if (version < 4) {
    color(w, l.color, version >= 3);
    return;
  }
  // The flags from here to the second cap fill exactly 16 bits. The one cap value is written for
  // both the start and the end of the line.
  w.align();
  w.ub(l.cap, 2);
  w.ub(l.join, 2);
  w.ub(l.fill.has_value(), 1);
  w.ub(l.noHScale, 1);
  w.ub(l.noVScale, 1);
  w.ub(0, 7);
  w.ub(l.cap, 2);
  if (l.join == 2) w.u16(l.miter);
  if (l.fill) {
    fillStyle(w, version, *l.fill);
  } else {
    color(w, l.color, true);
  }
}

// Style arrays; gives the fill and line index bits of the set.
std::pair<int, int> styles(BitWriter& w, int version, const SwfStyles& s) {
  styleCount(w, s.fills.size(), version >= 2, s.longCounts);
  for (const SwfFill& f : s.fills) fillStyle(w, version, f);
  styleCount(w, s.lines.size(), version >= 2, s.longCounts);
  for (const SwfLine& l : s.lines) lineStyle(w, version, l);
  // Index 0 means no style and the styles count from 1, so the field must hold the count itself: 3
  // fills need 2 bits, 4 fills need 3.
  return {BitWriter::ubits({uint32_t(s.fills.size())}), BitWriter::ubits({uint32_t(s.lines.size())})};
}

// Writes the edge records with the index widths that styles returned. The pair is taken by value
// because a style change with new arrays replaces the widths for the records after it.
void records(BitWriter& w, int version, std::pair<int, int> bits, const std::vector<SwfShapeRecord>& list) {
  w.align();
  w.ub(uint32_t(bits.first), 4);
  w.ub(uint32_t(bits.second), 4);
  for (const SwfShapeRecord& rec : list) {
    if (auto* c = std::get_if<SwfStyleChange>(&rec)) {
      w.ub(0, 1);
      uint32_t flags = (c->move ? 0x01 : 0) | (c->fill0 ? 0x02 : 0) | (c->fill1 ? 0x04 : 0) | (c->line ? 0x08 : 0) |
                       (c->newStyles ? 0x10 : 0);
      w.ub(flags, 5);
      if (c->move) {
        int n = BitWriter::sbits({c->move->first, c->move->second});
        w.ub(uint32_t(n), 5);
        w.sb(c->move->first, n);
        w.sb(c->move->second, n);
      }
      // These indices still use the old widths, as the new style arrays come after them in the
      // record.
      if (c->fill0) w.ub(*c->fill0, bits.first);
      if (c->fill1) w.ub(*c->fill1, bits.first);
      if (c->line) w.ub(*c->line, bits.second);
      // Version 1 has the flag but no styles after it.
      if (c->newStyles && version >= 2) {
        bits = styles(w, version, *c->newStyles);
        w.ub(uint32_t(bits.first), 4);
        w.ub(uint32_t(bits.second), 4);
      }
    } else if (auto* s = std::get_if<SwfStraight>(&rec)) {
      // The stored width is two less than the real one, so it can't go below 2. Its 4 bits allow
      // at most 17 bits for a delta.
      int n = std::max(2, BitWriter::sbits({s->dx, s->dy}));
      w.ub(1, 1);
      w.ub(1, 1);
      w.ub(uint32_t(n - 2), 4);
      // A line along one axis leaves out the zero delta. For dx = 0 and dy = 5, a flag pair of 0
      // and 1 is followed by 5 alone, in 4 bits. A line with both deltas zero is written as a
      // vertical one.
      if (s->dx != 0 && s->dy != 0) {
        w.ub(1, 1);
        w.sb(s->dx, n);
        w.sb(s->dy, n);
      } else if (s->dx == 0) {
        w.ub(0, 1);
        w.ub(1, 1);
        w.sb(s->dy, n);
      } else {
        w.ub(0, 1);
        w.ub(0, 1);
        w.sb(s->dx, n);
      }
    } else {
      const auto& q = std::get<SwfCurve>(rec);
      int n = std::max(2, BitWriter::sbits({q.cdx, q.cdy, q.adx, q.ady}));
      w.ub(1, 1);
      w.ub(0, 1);
      w.ub(uint32_t(n - 2), 4);
      w.sb(q.cdx, n);
      w.sb(q.cdy, n);
      w.sb(q.adx, n);
      w.sb(q.ady, n);
    }
  }
  // The end record is a style change with no flags. A SwfStyleChange with nothing set writes the
  // same six zero bits, so it must not be used inside a list.
  w.ub(0, 6);
  w.align();
}

// The flag bytes are the only sign of which fields follow, so each flag must match its write below
// and the order of the fields is fixed. The fields that belong to the third form are ignored when
// third is false.
std::string placeBody(const SwfPlace& p, bool third) {
  BitWriter w;
  uint8_t flags = (p.move ? 0x01 : 0) | (p.id ? 0x02 : 0) | (p.matrix ? 0x04 : 0) | (p.cx ? 0x08 : 0) |
                  (p.ratio ? 0x10 : 0) | (p.name ? 0x20 : 0) | (p.clipDepth ? 0x40 : 0);
  w.u8(flags);
  if (third) {
    // When image is set, the class name bit stays clear, yet the name is still written.
    w.u8((p.filters ? 0x01 : 0) | (p.blend ? 0x02 : 0) | (p.className && !p.image ? 0x08 : 0) | (p.image ? 0x10 : 0));
  }
  w.u16(p.depth);
  if (third && p.className) w.str(*p.className);
  if (p.id) w.u16(*p.id);
  if (p.matrix) WriteMatrix(w, *p.matrix);
  if (p.cx) WriteCxform(w, *p.cx, true);
  if (p.ratio) w.u16(*p.ratio);
  if (p.name) w.str(*p.name);
  if (p.clipDepth) w.u16(*p.clipDepth);
  if (third && p.filters) w.bytes(*p.filters);
  if (third && p.blend) w.u8(*p.blend);
  return w.take();
}

// The image and the alpha data run together, so the stored size of the image alone marks where the
// alpha begins. Passing a deblocking value adds its field and selects tag 90 instead of 35.
std::string jpegWithAlpha(uint16_t id, std::optional<uint16_t> deblocking, std::string_view image,
                          std::string_view zlibAlpha) {
  BitWriter w;
  w.u16(id);
  w.u32(uint32_t(image.size()));
  if (deblocking) w.u16(*deblocking);
  w.bytes(image);
  w.bytes(zlibAlpha);
  return SwfTag(deblocking ? 90 : 35, w.take());
}

}  // namespace

std::string ShapeBody(int version, const SwfStyles& s, const std::vector<SwfShapeRecord>& list) {
  BitWriter w;
  auto bits = styles(w, version, s);
  records(w, version, bits, list);
  return w.take();
}

// No body length is stored, so a body of the wrong size would shift every filter after it.
std::string SwfFilters(const std::vector<std::pair<uint8_t, std::string>>& filters) {
  BitWriter w;
  w.u8(uint8_t(filters.size()));
  for (const auto& [id, body] : filters) {
    w.u8(id);
    w.bytes(body);
  }
  return w.take();
}

std::string SwfFilterBody(uint8_t id, int k, int x, int y) {
  switch (id) {
    case 0: return std::string(23, '\0');
    case 1: return std::string(9, '\0');
    case 2: return std::string(15, '\0');
    case 3: return std::string(27, '\0');
    case 4:
    // The count byte comes first, since the size depends on it. Two colours give 1 + 29 = 30
    // bytes.
    case 7: return std::string(1, char(k)) + std::string(size_t(5 * k + 19), '\0');
    case 5: return std::string{char(x), char(y)} + std::string(size_t(13 + 4 * x * y), '\0');
    // A 3 by 3 matrix gives 2 + 13 + 36 = 51 bytes.
    case 6: return std::string(80, '\0');
    default: return {};
  }
}

SwfActions::Value SwfActions::String(std::string_view s) { return {0, std::string(s) + '\0'}; }

SwfActions::Value SwfActions::Float(float f) {
  BitWriter w;
  w.u32(std::bit_cast<uint32_t>(f));
  return {1, w.take()};
}

SwfActions::Value SwfActions::Double(double d) {
  uint64_t bits = std::bit_cast<uint64_t>(d);
  BitWriter w;
  // The high half goes first, though each half is little-endian: 1.0 becomes 00 00 F0 3F 00 00 00
  // 00.
  w.u32(uint32_t(bits >> 32));
  w.u32(uint32_t(bits));
  return {6, w.take()};
}

SwfActions::Value SwfActions::Int(int32_t i) {
  BitWriter w;
  w.u32(uint32_t(i));
  return {7, w.take()};
}

SwfActions::Value SwfActions::Bool(bool b) { return {5, std::string(1, char(b))}; }
SwfActions::Value SwfActions::Register(uint8_t r) { return {4, std::string(1, char(r))}; }
SwfActions::Value SwfActions::Null() { return {2, {}}; }

SwfActions::Value SwfActions::Pool(uint16_t index) {
  if (index < 256) return {8, std::string(1, char(index))};
  BitWriter w;
  w.u16(index);
  return {9, w.take()};
}

SwfActions& SwfActions::ConstantPool(const std::vector<std::string>& strings) {
  BitWriter w;
  w.u16(uint16_t(strings.size()));
  for (const std::string& s : strings) w.str(s);
  return Op(0x88, w.take());
}

// Values are stored back to back with no count; the length that Op writes ends the list.
SwfActions& SwfActions::Push(const std::vector<Value>& values) {
  std::string payload;
  for (const Value& v : values) {
    payload.push_back(char(v.type));
    payload += v.data;
  }
  return Op(0x96, payload);
}

// Codes from 0x80 up carry a 16-bit payload length. Lower codes are a single byte, and a payload
// given with one is dropped.
SwfActions& SwfActions::Op(uint8_t op, std::string_view payload) {
  out_.push_back(char(op));
  if (op >= 0x80) {
    out_.push_back(char(payload.size() & 0xFF));
    out_.push_back(char(payload.size() >> 8));
    out_.append(payload);
  }
  return *this;
}

// Leaves the stack as it was. The first GetVariable swaps the name for the clip it holds, which
// lies above slot and so becomes the first argument. The argument count 2 and the object from GAC
// go on top, then the method name, making the call GAC.applyColor(clip, slot). Pop discards its
// result.
SwfActions& SwfActions::ApplyColor(const Value& slot, std::string_view name) {
  Push({slot, String(name)});
  GetVariable();
  Push({Int(2), String("GAC")});
  GetVariable();
  Push({String("applyColor")});
  CallMethod();
  return Pop();
}

std::string SwfTag(int code, std::string_view body, bool longHeader) {
  BitWriter w;
  // A length of 63 in the low six bits announces the 32-bit length, so a short header reaches only
  // 62 bytes. An empty body with code 1 gives 40 00.
  if (longHeader || body.size() >= 63) {
    w.u16(uint16_t(code << 6 | 63));
    w.u32(uint32_t(body.size()));
  } else {
    w.u16(uint16_t(code << 6 | int(body.size())));
  }
  w.bytes(body);
  return w.take();
}

std::string ShowFrame() { return SwfTag(1, {}); }
std::string End() { return SwfTag(0, {}); }

std::string DefineShape(int version, uint16_t id, const SwfRect& bounds, const SwfStyles& styles,
                        const std::vector<SwfShapeRecord>& list) {
  // Indexed by version. Entry 0 is filler, as the clamp starts at 1.
  static const int codes[] = {2, 2, 22, 32, 83};
  BitWriter w;
  w.u16(id);
  WriteRect(w, bounds);
  if (version == 4) {
    WriteRect(w, bounds);
    w.u8(0);
  }
  w.bytes(ShapeBody(version, styles, list));
  return SwfTag(codes[std::clamp(version, 1, 4)], w.take());
}

// Styles and start edges go into a writer of their own, because the offset to the end edges stands
// before them and needs their size.
std::string DefineMorphShape(bool second, const SwfMorph& m) {
  BitWriter rest;
  styleCount(rest, m.fills.size(), true, m.longCounts);
  for (const SwfMorphFill& f : m.fills) {
    rest.u8(f.start.kind);
    switch (f.start.kind) {
      case 0x00:
        color(rest, f.start.color, true);
        color(rest, f.end.color, true);
        break;
      case 0x10:
      case 0x12:
      case 0x13:
        WriteMatrix(rest, f.start.matrix);
        WriteMatrix(rest, f.end.matrix);
        rest.u8(uint8_t(f.start.stops.size()));
        for (size_t i = 0; i < f.start.stops.size(); ++i) {
          rest.u8(f.start.stops[i].ratio);
          color(rest, f.start.stops[i].color, true);
          // at() throws if the end fill has fewer stops than the start fill.
          rest.u8(f.end.stops.at(i).ratio);
          color(rest, f.end.stops.at(i).color, true);
        }
        break;
      default:
        rest.u16(f.start.bitmap);
        WriteMatrix(rest, f.start.matrix);
        WriteMatrix(rest, f.end.matrix);
        break;
    }
  }
  styleCount(rest, m.lines.size(), true, m.longCounts);
  for (const SwfMorphLine& l : m.lines) {
    rest.u16(l.start.width);
    rest.u16(l.end.width);
    if (second) {
      rest.align();
      rest.ub(l.start.cap, 2);
      rest.ub(l.start.join, 2);
      rest.ub(l.start.fill.has_value(), 1);
      rest.ub(l.start.noHScale, 1);
      rest.ub(l.start.noVScale, 1);
      rest.ub(0, 7);
      rest.ub(l.start.cap, 2);
      if (l.start.join == 2) rest.u16(l.start.miter);
      if (l.start.fill) rest.u8(l.start.fill->kind);
    }
    color(rest, l.start.color, true);
    color(rest, l.end.color, true);
  }
  std::pair<int, int> bits{BitWriter::ubits({uint32_t(m.fills.size())}), BitWriter::ubits({uint32_t(m.lines.size())})};
  // Version 1 keeps records from writing style arrays in the middle of the edges.
  records(rest, 1, bits, m.startEdges);
  std::string styled = rest.take();
  BitWriter end;
  records(end, 1, bits, m.endEdges);

  BitWriter body;
  body.u16(m.id);
  WriteRect(body, m.startBounds);
  WriteRect(body, m.endBounds);
  if (second) {
    WriteRect(body, m.startBounds);
    WriteRect(body, m.endBounds);
    body.u8(0);
  }
  // Counted from just after this field. The records end aligned, so the size is in whole bytes.
  body.u32(m.offset.value_or(uint32_t(styled.size())));
  body.bytes(styled);
  body.bytes(end.take());
  return SwfTag(second ? 84 : 46, body.take());
}

// The frame count is not checked against the tags, which are copied as given, including their
// End().
std::string DefineSprite(uint16_t id, uint16_t frames, std::string_view tags) {
  BitWriter w;
  w.u16(id);
  w.u16(frames);
  w.bytes(tags);
  return SwfTag(39, w.take());
}

std::string PlaceObject(uint16_t id, uint16_t depth, const SwfMatrix& m, std::optional<SwfCxform> cx) {
  BitWriter w;
  w.u16(id);
  w.u16(depth);
  WriteMatrix(w, m);
  // No flag tells that a colour transform follows; only the longer body shows it.
  if (cx) WriteCxform(w, *cx, false);
  return SwfTag(4, w.take());
}

std::string PlaceObject2(const SwfPlace& p) { return SwfTag(26, placeBody(p, false)); }
std::string PlaceObject3(const SwfPlace& p) { return SwfTag(70, placeBody(p, true)); }

std::string RemoveObject(uint16_t id, uint16_t depth) {
  BitWriter w;
  w.u16(id);
  w.u16(depth);
  return SwfTag(5, w.take());
}

std::string RemoveObject2(uint16_t depth) {
  BitWriter w;
  w.u16(depth);
  return SwfTag(28, w.take());
}

std::string FrameLabel(std::string_view name) {
  BitWriter w;
  w.str(name);
  return SwfTag(43, w.take());
}

std::string ExportAssets(const std::vector<std::pair<uint16_t, std::string>>& names) {
  BitWriter w;
  w.u16(uint16_t(names.size()));
  for (const auto& [id, name] : names) {
    w.u16(id);
    w.str(name);
  }
  return SwfTag(56, w.take());
}

std::string DoAction(const SwfActions& a) { return SwfTag(12, a.bytes()); }
std::string JPEGTables(std::string_view tables) { return SwfTag(8, tables); }

std::string DefineBits(uint16_t id, std::string_view jpeg) {
  BitWriter w;
  w.u16(id);
  w.bytes(jpeg);
  return SwfTag(6, w.take());
}

std::string DefineBitsJPEG2(uint16_t id, std::string_view image) {
  BitWriter w;
  w.u16(id);
  w.bytes(image);
  return SwfTag(21, w.take());
}

std::string DefineBitsJPEG3(uint16_t id, std::string_view image, std::string_view alpha) {
  return jpegWithAlpha(id, std::nullopt, image, Zlib(alpha));
}

std::string DefineBitsJPEG3Raw(uint16_t id, std::string_view image, std::string_view zlibAlpha) {
  return jpegWithAlpha(id, std::nullopt, image, zlibAlpha);
}

std::string DefineBitsJPEG4(uint16_t id, uint16_t deblocking, std::string_view image, std::string_view alpha) {
  return jpegWithAlpha(id, deblocking, image, Zlib(alpha));
}

std::string DefineBitsLossless(bool alpha, uint16_t id, int format, int width, int height, std::string_view pixels,
                               int tableSize) {
  BitWriter w;
  w.u16(id);
  w.u8(uint8_t(format));
  w.u16(uint16_t(width));
  w.u16(uint16_t(height));
  // Only format 3 has a colour table, whose entries the caller puts ahead of the pixels.
  if (format == 3) w.u8(uint8_t(tableSize));
  w.bytes(Zlib(pixels));
  return SwfTag(alpha ? 36 : 20, w.take());
}

std::string SwfMovie(std::string_view tags, const SwfHeader& h) {
  BitWriter body;
  WriteRect(body, h.frame);
  body.u16(h.rate);
  body.u16(h.frames);
  body.bytes(tags);
  std::string b = body.take();
  BitWriter w;
  w.bytes(h.compressed ? "CWS" : "FWS");
  w.u8(h.version);
  // The length is that of the uncompressed file, with its 8 header bytes, even when the body is
  // compressed.
  w.u32(uint32_t(8 + b.size()));
  w.bytes(h.compressed ? Zlib(b) : b);
  return w.take();
}

std::string Zlib(std::string_view data) {
  // The bound leaves room for the worst case. compress2 then sets size to the bytes used, and the
  // string is cut to that.
  uLongf size = compressBound(uLong(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                uLong(data.size()), 6) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(size);
  return out;
}

std::string EncodeJPEG(int width, int height, std::string_view rgb, int quality) {
  // The encoder takes only a pointer and the dimensions, so a short buffer would be read past its
  // end.
  if (rgb.size() != size_t(width) * size_t(height) * 3) throw std::invalid_argument("EncodeJPEG: pixel count");
  tjhandle h = tjInitCompress();
  if (h == nullptr) throw std::runtime_error("tjInitCompress failed");
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  int rc = tjCompress2(h, reinterpret_cast<const unsigned char*>(rgb.data()), width, 0, height, TJPF_RGB, &buf, &size,
                       TJSAMP_444, quality, 0);
  std::string out;
  // Copied out before the library's buffer is freed. The error is thrown only after both releases,
  // so a failed encode leaks neither.
  if (rc == 0) out.assign(reinterpret_cast<const char*>(buf), size);
  tjFree(buf);
  tjDestroy(h);
  if (rc != 0) throw std::runtime_error("tjCompress2 failed");
  return out;
}

std::pair<std::string, std::string> SplitJPEG(std::string_view jpeg) {
  std::string tables = "\xFF\xD8", image = "\xFF\xD8";
  size_t pos = 2;
  while (pos + 4 <= jpeg.size() && uint8_t(jpeg[pos]) == 0xFF) {
    uint8_t marker = uint8_t(jpeg[pos + 1]);
    if (marker == 0xDA) break;  // start of scan: the rest is image data
    // The length counts its own two bytes but not the marker, so a segment spans 2 + len bytes: a
    // length of 67 moves pos by 69.
    size_t len = (size_t(uint8_t(jpeg[pos + 2])) << 8) | uint8_t(jpeg[pos + 3]);
    std::string_view segment = jpeg.substr(pos, 2 + len);
    (marker == 0xDB || marker == 0xC4 ? tables : image) += segment;
    pos += 2 + len;
  }
  tables += "\xFF\xD9";
  // The rest runs from the scan header to the end of the input and brings its own end marker,
  // whereas the tables need one added.
  image += jpeg.substr(pos);
  return {tables, image};
}

}  // namespace testkit
