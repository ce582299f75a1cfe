// Writes SWF movies in the published file format for tests and benchmarks:
// the bit writer, the value records, the shape, morph, sprite, placement,
// label, export, action and bitmap tags, and the file header with optional
// zlib compression. Everything is written from the format itself, so tests
// of the reader never depend on movie files from elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace testkit {

// Bits most significant first; byte writes align first.
class BitWriter {
 public:
  void ub(uint32_t v, int n);
  void sb(int32_t v, int n);
  // 16.16 fixed point in n bits.
  void fb(double v, int n);
  void align();
  void u8(uint8_t v);
  void u16(uint16_t v);
  void u32(uint32_t v);
  void str(std::string_view s);  // with its zero byte
  void bytes(std::string_view b);
  // The bytes written, the last one padded with zero bits.
  std::string take();

  // Bits that hold every value as a signed / unsigned field.
  static int sbits(std::initializer_list<int32_t> values);
  static int ubits(std::initializer_list<uint32_t> values);

 private:
  std::string out_;
  int used_ = 0;  // bits used in the last byte, 0 when aligned
};

struct SwfRect {
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

struct SwfMatrix {
  double a = 1, b = 0, c = 0, d = 1;
  int32_t tx = 0, ty = 0;
};

// Multipliers in 8.8 fixed point (256 is 1), offsets in 0-255 units.
struct SwfCxform {
  std::optional<std::vector<int>> mul{};  // 3 or 4 values
  std::optional<std::vector<int>> add{};
};

struct SwfColor {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

void WriteRect(BitWriter& w, const SwfRect& r);
void WriteMatrix(BitWriter& w, const SwfMatrix& m);
void WriteCxform(BitWriter& w, const SwfCxform& cx, bool alpha);

// Shapes. Colours are written as RGB in versions 1-2 and RGBA in 3-4.
struct SwfStop {
  uint8_t ratio = 0;
  SwfColor color{};
};

struct SwfFill {
  uint8_t kind = 0x00;
  SwfColor color{};
  SwfMatrix matrix{};
  std::vector<SwfStop> stops{};
  uint8_t spread = 0;
  int16_t focal = 0;  // 8.8 fixed point
  uint16_t bitmap = 0;
};

struct SwfLine {
  uint16_t width = 20;
  SwfColor color{};
  // DefineShape4 (and the second morph form) only.
  uint8_t cap = 0, join = 0;
  bool noHScale = false, noVScale = false;
  uint16_t miter = 0;
  std::optional<SwfFill> fill{};
};

struct SwfStyles {
  std::vector<SwfFill> fills{};
  std::vector<SwfLine> lines{};
  // Style counts are written as 0xFF plus a 16-bit count when set (and
  // allowed by the version), else as one byte.
  bool longCounts = false;
};

struct SwfStyleChange {
  std::optional<std::pair<int32_t, int32_t>> move{};
  std::optional<uint32_t> fill0{}, fill1{}, line{};
  std::optional<SwfStyles> newStyles{};
};
struct SwfStraight {
  int32_t dx = 0, dy = 0;
};
struct SwfCurve {
  int32_t cdx = 0, cdy = 0, adx = 0, ady = 0;
};
using SwfShapeRecord = std::variant<SwfStyleChange, SwfStraight, SwfCurve>;

// Fill and line style arrays, then the records and the end record.
std::string ShapeBody(int version, const SwfStyles& styles, const std::vector<SwfShapeRecord>& records);

struct SwfMorphFill {
  SwfFill start{}, end{};  // the kind and bitmap id come from start
};
struct SwfMorphLine {
  SwfLine start{}, end{};  // cap, join and fill come from start
};
struct SwfMorph {
  uint16_t id = 0;
  SwfRect startBounds{}, endBounds{};
  std::vector<SwfMorphFill> fills{};
  std::vector<SwfMorphLine> lines{};
  std::vector<SwfShapeRecord> startEdges{}, endEdges{};
  std::optional<uint32_t> offset{};  // replaces the computed end-edge offset
  bool longCounts = false;
};

// Placements.
struct SwfPlace {
  uint16_t depth = 1;
  bool move = false;
  std::optional<uint16_t> id{};
  std::optional<SwfMatrix> matrix{};
  std::optional<SwfCxform> cx{};
  std::optional<uint16_t> ratio{};
  std::optional<std::string> name{};
  std::optional<uint16_t> clipDepth{};
  // PlaceObject3 only.
  std::optional<std::string> className{};  // written whenever set
  bool image = false;                      // the "has image" flag
  std::optional<std::string> filters{};    // a filter list, see SwfFilters
  std::optional<uint8_t> blend{};
};

// A filter list: its count byte, then each filter's id and body.
std::string SwfFilters(const std::vector<std::pair<uint8_t, std::string>>& filters);
// A zero body of the right size for filter id (k colours for the gradient
// filters, an x by y matrix for the convolution).
std::string SwfFilterBody(uint8_t id, int k = 0, int x = 0, int y = 0);

// Action code for DoAction bodies.
class SwfActions {
 public:
  struct Value {
    uint8_t type = 0;
    std::string data{};
  };
  static Value String(std::string_view s);
  static Value Float(float f);
  static Value Double(double d);
  static Value Int(int32_t i);
  static Value Bool(bool b);
  static Value Register(uint8_t r);
  static Value Pool(uint16_t index);  // one-byte index below 256, else two
  static Value Null();

  SwfActions& ConstantPool(const std::vector<std::string>& strings);
  SwfActions& Push(const std::vector<Value>& values);
  SwfActions& Op(uint8_t op, std::string_view payload = {});
  SwfActions& GetVariable() { return Op(0x1C); }
  SwfActions& CallMethod() { return Op(0x52); }
  SwfActions& Pop() { return Op(0x17); }
  SwfActions& Stop() { return Op(0x07); }
  SwfActions& End() { return Op(0x00); }
  // The colour helper call that assigns slot to the clip held in name.
  SwfActions& ApplyColor(const Value& slot, std::string_view name);
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

// Tags: header (short, or long when the body needs it or longHeader) and body.
std::string SwfTag(int code, std::string_view body, bool longHeader = false);
std::string ShowFrame();
std::string End();
std::string DefineShape(int version, uint16_t id, const SwfRect& bounds, const SwfStyles& styles,
                        const std::vector<SwfShapeRecord>& records);
std::string DefineMorphShape(bool second, const SwfMorph& m);
std::string DefineSprite(uint16_t id, uint16_t frames, std::string_view tags);
std::string PlaceObject(uint16_t id, uint16_t depth, const SwfMatrix& m, std::optional<SwfCxform> cx = {});
std::string PlaceObject2(const SwfPlace& p);
std::string PlaceObject3(const SwfPlace& p);
std::string RemoveObject(uint16_t id, uint16_t depth);
std::string RemoveObject2(uint16_t depth);
std::string FrameLabel(std::string_view name);
std::string ExportAssets(const std::vector<std::pair<uint16_t, std::string>>& names);
std::string DoAction(const SwfActions& a);
std::string JPEGTables(std::string_view tables);
std::string DefineBits(uint16_t id, std::string_view jpeg);
std::string DefineBitsJPEG2(uint16_t id, std::string_view image);
// The alpha plane is given raw and compressed here; zlibAlpha is written as is.
std::string DefineBitsJPEG3(uint16_t id, std::string_view image, std::string_view alpha);
std::string DefineBitsJPEG3Raw(uint16_t id, std::string_view image, std::string_view zlibAlpha);
std::string DefineBitsJPEG4(uint16_t id, uint16_t deblocking, std::string_view image, std::string_view alpha);
// DefineBitsLossless (alpha false) or DefineBitsLossless2: the header, then
// the table and pixel bytes compressed. tableSize is the stored colour table
// size byte of format 3 (entries - 1).
std::string DefineBitsLossless(bool alpha, uint16_t id, int format, int width, int height, std::string_view pixels,
                               int tableSize = 0);

struct SwfHeader {
  uint8_t version = 8;
  SwfRect frame{0, 11000, 0, 8000};
  uint16_t rate = 24 << 8;
  uint16_t frames = 1;
  bool compressed = false;
};
// A whole file: signature, version, length, then frame size, rate, count and
// the tags as given (append End() for a properly ended movie).
std::string SwfMovie(std::string_view tags, const SwfHeader& h = {});

// zlib compression, for compressed bodies the tags above do not cover.
std::string Zlib(std::string_view data);

// A baseline JPEG of straight RGB pixels (3 bytes a pixel, row order).
std::string EncodeJPEG(int width, int height, std::string_view rgb, int quality = 95);
// A JPEG split the way DefineBits stores it: tables (quantisation and
// Huffman tables between start and end markers) and the image without them.
std::pair<std::string, std::string> SplitJPEG(std::string_view jpeg);

}  // namespace testkit
