/*
 * Checks the shape and morph parsers by writing tags with the test kit, parsing them back and
 * comparing the results with hand-worked values. The helpers shape() and morph() strip the tag
 * header and call one parser directly, which lets a test pick the version, while several failure
 * cases go through Parse to see the message that a whole movie reports. The morph tests start from
 * squareMorph(), change a copy where needed and sample it at ratios from 0, the start, to 65535,
 * the end.
 */
#include "native/swf/shape.h"

#include <gtest/gtest.h>

#include "native/swf/morph.h"
#include "native/swf/movie.h"
#include "testkit/swf_writer.h"

namespace swf {
namespace {

using namespace testkit;

// The body of a whole tag written by the test kit.
std::span<const uint8_t> body(const std::string& tag) {
  // The low six bits of the little-endian header hold the length. The value 0x3F means that a
  // 32-bit length follows, so the body starts at byte 6 instead of 2. The result borrows from tag,
  // which must outlive it.
  size_t length = (uint8_t(tag[0]) | (uint8_t(tag[1]) << 8)) & 0x3F;
  size_t at = length == 0x3F ? 6 : 2;
  return {reinterpret_cast<const uint8_t*>(tag.data()) + at, tag.size() - at};
}

// Writes and parses one shape with fixed id 7 and fixed bounds. The tag and the reader end with
// this call, which is fine because Shape keeps its own vectors. A small budgetBytes makes the
// parser run out on purpose.
base::Result<Shape> shape(int version, const SwfStyles& styles, const std::vector<SwfShapeRecord>& records,
                          size_t budgetBytes = maxRecordBytes) {
  std::string tag = DefineShape(version, 7, {-100, 100, -50, 50}, styles, records);
  reader r(body(tag));
  budget b(budgetBytes);
  return parseShape(r, version, b);
}

SwfStyles solids(size_t n) {
  SwfStyles s;
  // Red carries the index, so a test can tell which fill it got, and alpha 200 shows whether alpha
  // was read. Red wraps after 255, so the test with 300 fills compares counts only.
  for (size_t i = 0; i < n; ++i) s.fills.push_back(SwfFill{.kind = 0x00, .color = {uint8_t(i), 2, 3, 200}});
  return s;
}

TEST(Shape, EdgesAndStyleIndices) {
  SwfStyles styles = solids(2);
  styles.lines.push_back(SwfLine{.width = 40, .color = {9, 8, 7, 255}});
  // The second style change gives just a move and fill 1. Fill 0 and the line therefore stay at 1
  // for the last edge, and the pen jumps from (45, 55) straight to (-3, -4).
  auto s = shape(
      3, styles,
      {SwfStyleChange{std::pair{10, 20}, 1u, 2u, 1u, {}}, SwfStraight{30, 40}, SwfStraight{0, -15}, SwfStraight{-5, 0},
       SwfCurve{10, 0, 0, 10}, SwfStyleChange{std::pair{-3, -4}, {}, 0u, {}, {}}, SwfStraight{1, 1}});
  ASSERT_TRUE(s) << s.error().Message();
  EXPECT_EQ(s->ID, 7);
  EXPECT_EQ(s->Bounds, (Rect{-100, 100, -50, 50}));
  ASSERT_EQ(s->Groups.size(), 1u);
  const Group& g = s->Groups[0];
  ASSERT_EQ(g.Fills.size(), 2u);
  EXPECT_EQ(g.Fills[1].Color, (Color{1, 2, 3, 200}));
  ASSERT_EQ(g.Lines.size(), 1u);
  EXPECT_EQ(g.Lines[0].Width, 40);
  EXPECT_EQ(g.Lines[0].Color, (Color{9, 8, 7, 255}));
  // Seven records give five edges, as the two style changes only alter state.
  ASSERT_EQ(g.Edges.size(), 5u);

  struct Want {
    double x0, y0, cx, cy, x1, y1;
    bool curve;
    int fill0, fill1, line;
  };
  const Want want[] = {
      {10, 20, 25, 40, 40, 60, false, 1, 2, 1},      // general line, midpoint control
      {40, 60, 40, 52.5, 40, 45, false, 1, 2, 1},    // vertical
      {40, 45, 37.5, 45, 35, 45, false, 1, 2, 1},    // horizontal
      {35, 45, 45, 45, 45, 55, true, 1, 2, 1},       // curve
      {-3, -4, -2.5, -3.5, -2, -3, false, 1, 0, 1},  // after an absolute move
  };
  for (size_t i = 0; i < g.Edges.size(); ++i) {
    const Edge& e = g.Edges[i];
    const Want& w = want[i];
    EXPECT_EQ(e.X0, w.x0) << i;
    EXPECT_EQ(e.Y0, w.y0) << i;
    EXPECT_EQ(e.CX, w.cx) << i;
    EXPECT_EQ(e.CY, w.cy) << i;
    EXPECT_EQ(e.X1, w.x1) << i;
    EXPECT_EQ(e.Y1, w.y1) << i;
    EXPECT_EQ(e.Curve, w.curve) << i;
    EXPECT_EQ(e.Fill0, w.fill0) << i;
    EXPECT_EQ(e.Fill1, w.fill1) << i;
    EXPECT_EQ(e.Line, w.line) << i;
  }
}

TEST(Shape, NewStyleSets) {
  SwfStyles second = solids(3);
  second.lines.push_back(SwfLine{});
  std::vector<SwfShapeRecord> records = {SwfStyleChange{{}, 1u, {}, {}, {}},
                                         SwfStraight{10, 0},
                                         SwfStyleChange{std::pair{5, 5}, 2u, {}, 1u, second},
                                         SwfStraight{0, 10},
                                         SwfStyleChange{{}, 3u, {}, {}, {}},
                                         SwfStraight{0, 10}};
  SwfStyles first = solids(2);
  first.lines.push_back(SwfLine{});
  auto v2 = shape(2, first, records);
  ASSERT_TRUE(v2) << v2.error().Message();
  ASSERT_EQ(v2->Groups.size(), 2u);
  EXPECT_EQ(v2->Groups[0].Fills.size(), 2u);
  EXPECT_EQ(v2->Groups[0].Edges.size(), 1u);
  const Group& g = v2->Groups[1];
  EXPECT_EQ(g.Fills.size(), 3u);
  EXPECT_EQ(g.Lines.size(), 1u);
  ASSERT_EQ(g.Edges.size(), 2u);
  // Indices given beside the new styles are discarded; the pen stays.
  EXPECT_EQ(g.Edges[0].Fill0, 0);
  EXPECT_EQ(g.Edges[0].Line, 0);
  EXPECT_EQ(g.Edges[0].X0, 5);
  // Index 3 is valid only in the second set, since the first has two fills.
  EXPECT_EQ(g.Edges[1].Fill0, 3);

  // DefineShape has the flag but no styles behind it: one group.
  auto v1 = shape(1, first, records);
  ASSERT_TRUE(v1) << v1.error().Message();
  ASSERT_EQ(v1->Groups.size(), 1u);
  EXPECT_EQ(v1->Groups[0].Edges.size(), 3u);
  // Version 1 skips the new styles and with them the reset, so index 2 from the same record stays
  // in force.
  EXPECT_EQ(v1->Groups[0].Edges[1].Fill0, 2);
}

TEST(Shape, StyleCounts) {
  // The largest count a single byte can hold. In version 1 it must not be taken as the mark of a
  // longer count.
  auto v1 = shape(1, solids(255), {});
  ASSERT_TRUE(v1) << v1.error().Message();
  EXPECT_EQ(v1->Groups[0].Fills.size(), 255u);

  SwfStyles extended = solids(3);
  // Three would fit in one byte, so this shows that the marker and not the size selects the long
  // form.
  extended.longCounts = true;  // 0xFF then a 16-bit count
  for (int version : {2, 3, 4}) {
    auto s = shape(version, extended, {});
    ASSERT_TRUE(s) << version << ": " << s.error().Message();
    EXPECT_EQ(s->Groups[0].Fills.size(), 3u) << version;
  }
  auto many = shape(3, solids(300), {});
  ASSERT_TRUE(many);
  EXPECT_EQ(many->Groups[0].Fills.size(), 300u);
}

TEST(Shape, GradientFills) {
  SwfFill grad{.kind = 0x10,
               .matrix = {2, 0, 0, 2, 100, 0},
               .stops = {{0, {255, 0, 0, 10}}, {255, {0, 0, 255, 20}}},
               .spread = 1};
  SwfFill focal = grad;
  focal.kind = 0x13;
  focal.spread = 2;
  // As a signed value this is -128, and -128 / 256 gives the -0.5 expected below.
  focal.focal = int16_t(0xFF80);
  SwfStyles styles;
  // Two gradients in a row also check that the first is read to its exact end; a wrong length
  // would garble the second.
  styles.fills = {grad, focal};
  for (int version = 1; version <= 4; ++version) {
    auto s = shape(version, styles, {});
    ASSERT_TRUE(s) << version << ": " << s.error().Message();
    const Fill& f = s->Groups[0].Fills[0];
    EXPECT_EQ(f.Kind, FillLinear);
    EXPECT_EQ(f.Matrix, (Matrix{2, 0, 0, 2, 100, 0}));
    EXPECT_EQ(f.Spread, 1);
    ASSERT_EQ(f.Stops.size(), 2u);
    EXPECT_EQ(f.Stops[1].Ratio, 255);
    // Versions 1 and 2 store no alpha, and the reader fills in 255.
    uint8_t alpha = version >= 3 ? 20 : 255;
    EXPECT_EQ(f.Stops[1].Color, (Color{0, 0, 255, alpha})) << version;
    const Fill& g = s->Groups[0].Fills[1];
    EXPECT_EQ(g.Kind, FillFocal);
    EXPECT_EQ(g.Spread, 2);
    EXPECT_EQ(g.Focal, -0.5);
  }
}

TEST(Shape, BitmapFill) {
  SwfStyles styles;
  styles.fills = {SwfFill{.kind = 0x41, .matrix = {20, 0, 0, 20, -5, 5}, .bitmap = 12}};
  auto s = shape(3, styles, {});
  ASSERT_TRUE(s);
  const Fill& f = s->Groups[0].Fills[0];
  EXPECT_EQ(f.Kind, FillBitmapClip);
  EXPECT_EQ(f.Bitmap, 12);
  EXPECT_EQ(f.Matrix, (Matrix{20, 0, 0, 20, -5, 5}));
}

TEST(Shape, Version4Lines) {
  SwfLine both{
      .width = 30, .color = {1, 2, 3, 4}, .cap = 1, .join = 2, .noHScale = true, .noVScale = true, .miter = 0x0280};
  SwfLine one = both;
  // With only one of the two flags left, the width scales again: NoScale needs both.
  one.noVScale = false;
  // Join 1 has no miter value in the data, so the lines after this one are read correctly only if
  // the parser does not expect it.
  one.join = 1;
  SwfLine solidFill{.width = 10};
  solidFill.fill = SwfFill{.kind = 0x00, .color = {5, 6, 7, 8}};
  SwfLine gradient{.width = 10};
  gradient.fill = SwfFill{.kind = 0x12, .stops = {{0, {1, 1, 1, 1}}}};
  SwfStyles styles;
  styles.lines = {both, one, solidFill, gradient};
  auto s = shape(4, styles, {SwfStyleChange{{}, {}, {}, 4u, {}}, SwfStraight{1, 0}});
  ASSERT_TRUE(s) << s.error().Message();
  const auto& l = s->Groups[0].Lines;
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Cap, 1);
  EXPECT_EQ(l[0].Join, 2);
  EXPECT_TRUE(l[0].NoScale);
  EXPECT_EQ(l[0].Color, (Color{1, 2, 3, 4}));
  EXPECT_FALSE(l[1].NoScale);
  EXPECT_EQ(l[1].Join, 1);
  // A solid stroke fill is folded into the plain colour, which leaves Fill for gradients and
  // bitmaps.
  EXPECT_EQ(l[2].Color, (Color{5, 6, 7, 8}));
  EXPECT_FALSE(l[2].Fill.has_value());
  ASSERT_TRUE(l[3].Fill.has_value());
  EXPECT_EQ(l[3].Fill->Kind, FillRadial);
  // The gradient carries the colours here, so the line's own colour keeps its default.
  EXPECT_EQ(l[3].Color, Color{});
  EXPECT_EQ(s->Groups[0].Edges.at(0).Line, 4);
}

TEST(Shape, Failures) {
  SwfStyles unknown;
  // 0x11 lies between the linear and radial kinds but matches neither, and the parser ends the
  // data there. That is why the message speaks of truncation although no byte is missing.
  unknown.fills = {SwfFill{.kind = 0x11}};
  auto bad = Parse(SwfMovie(DefineShape(3, 9, {}, unknown, {}) + End()));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Message(), "shape 9: swf: truncated data");

  std::string tag = DefineShape(2, 4, {0, 10, 0, 10}, solids(1), {SwfStraight{5, 5}, SwfStraight{5, 5}});
  // The shortened body is wrapped in a new tag so that the header length fits it. The data then
  // runs out inside the shape and not in the movie around it.
  std::string cut = SwfTag(22, std::string(reinterpret_cast<const char*>(body(tag).data()), body(tag).size() - 2));
  auto short_ = Parse(SwfMovie(cut + End()));
  ASSERT_FALSE(short_);
  EXPECT_EQ(short_.error().Message(), "shape 4: swf: truncated data");

  std::vector<SwfShapeRecord> many(100, SwfStraight{1, 1});
  // A hundred edges need twice this budget. The data itself is complete, so the error must come
  // from the budget and not from the reader.
  auto big = shape(1, solids(1), many, 50 * sizeof(Edge));
  ASSERT_FALSE(big);
  EXPECT_EQ(big.error().Message(), "shape 7: swf: movie too large");
}

// A morph from a red square at the origin to a blue, larger one.
SwfMorph squareMorph() {
  SwfMorph m;
  m.id = 5;
  m.startBounds = {0, 10, 0, 10};
  m.endBounds = {0, 30, 0, 30};
  m.fills = {SwfMorphFill{SwfFill{.color = {255, 0, 0, 255}}, SwfFill{.color = {0, 0, 255, 0}}}};
  m.lines = {
      SwfMorphLine{SwfLine{.width = 20, .color = {0, 0, 0, 255}}, SwfLine{.width = 41, .color = {255, 255, 255, 255}}}};
  m.startEdges = {SwfStyleChange{std::pair{0, 0}, 1u, {}, 1u, {}}, SwfStraight{10, 0}, SwfStraight{0, 10}};
  // The second edge pairs a straight start with a curved end. Its end side runs from (30, 0)
  // through control (30, 15) to (30, 30), against (10, 0) to (10, 10) at the start.
  m.endEdges = {SwfStyleChange{std::pair{0, 0}, 1u, {}, 1u, {}}, SwfStraight{30, 0}, SwfCurve{0, 15, 0, 15}};
  return m;
}

base::Result<Morph> morph(const SwfMorph& m, bool second) {
  // The same flag selects the form for writing and for parsing, and the two must agree.
  std::string tag = DefineMorphShape(second, m);
  reader r(body(tag));
  budget b;
  return parseMorph(r, second, b);
}

TEST(Morph, RatioEnds) {
  for (bool second : {false, true}) {
    auto m = morph(squareMorph(), second);
    ASSERT_TRUE(m) << m.error().Message();
    EXPECT_EQ(m->StartBounds, (Rect{0, 10, 0, 10}));
    EXPECT_EQ(m->EndBounds, (Rect{0, 30, 0, 30}));

    Shape start = m->At(0);
    EXPECT_EQ(start.ID, 5);
    // The blended shape has empty bounds; the morph itself holds the start and end bounds.
    EXPECT_EQ(start.Bounds, Rect{});
    ASSERT_EQ(start.Groups.size(), 1u);
    const Group& s = start.Groups[0];
    ASSERT_EQ(s.Edges.size(), 2u);
    EXPECT_EQ(s.Edges[1].X1, 10);
    EXPECT_EQ(s.Edges[1].Y1, 10);
    EXPECT_TRUE(s.Edges[1].Curve);  // either side curved
    EXPECT_EQ(s.Edges[1].Fill0, 1);
    EXPECT_EQ(s.Fills[0].Color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(s.Lines[0].Width, 20);

    Shape end = m->At(65535);
    const Group& e = end.Groups[0];
    EXPECT_EQ(e.Edges[1].X1, 30);
    // The control point of the curve. On the start side it is the midpoint, 5.
    EXPECT_EQ(e.Edges[1].CY, 15);
    EXPECT_EQ(e.Fills[0].Color, (Color{0, 0, 255, 0}));
    EXPECT_EQ(e.Lines[0].Color, (Color{255, 255, 255, 255}));

    // 32768 / 65535 is slightly more than half. A channel going from 0 to 255 reaches about
    // 127.502 and becomes 128, while one going from 255 to 0 reaches about 127.498 and becomes
    // 127.
    Shape half = m->At(32768);
    const Group& h = half.Groups[0];
    EXPECT_EQ(h.Fills[0].Color, (Color{127, 0, 128, 127}));  // 255 towards 0 rounds down
    EXPECT_EQ(h.Lines[0].Color, (Color{128, 128, 128, 255}));
    // Widths are not rounded like colours: 20 to 41 gives about 30.5.
    EXPECT_NEAR(h.Lines[0].Width, 20 + 21 * 32768 / 65535.0, 1e-12);
    EXPECT_NEAR(h.Edges[0].X1, 10 + 20 * 32768 / 65535.0, 1e-9);
  }
}

TEST(Morph, GradientAndBitmapFills) {
  SwfMorph m = squareMorph();
  SwfFill a{.kind = 0x10, .stops = {{0, {0, 0, 0, 0}}, {100, {255, 255, 255, 255}}}};
  // The end ratios run downwards, 255 then 200. Stops are paired by position and not sorted, so
  // the first one still has ratio 255 at the end.
  SwfFill z{.kind = 0x10, .matrix = {1, 0, 0, 1, 200, 0}, .stops = {{255, {255, 0, 0, 255}}, {200, {0, 0, 0, 255}}}};
  SwfFill bmp{.kind = 0x40, .matrix = {2, 0, 0, 2, 0, 0}, .bitmap = 33};
  SwfFill bmpEnd{.kind = 0x40, .matrix = {4, 0, 0, 4, 0, 0}};
  m.fills = {{a, z}, {bmp, bmpEnd}};
  auto parsed = morph(m, false);
  ASSERT_TRUE(parsed) << parsed.error().Message();
  Shape end = parsed->At(65535);
  const Group& g = end.Groups[0];
  ASSERT_EQ(g.Fills.size(), 2u);
  ASSERT_EQ(g.Fills[0].Stops.size(), 2u);
  EXPECT_EQ(g.Fills[0].Stops[0].Ratio, 255);
  EXPECT_EQ(g.Fills[0].Stops[1].Color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(g.Fills[0].Matrix.TX, 200);
  // The end fill names no bitmap, so even at the full ratio the id is the one from the start fill.
  EXPECT_EQ(g.Fills[1].Bitmap, 33);
  EXPECT_EQ(parsed->At(32768).Groups[0].Fills[1].Matrix.A, 2 + 2 * 32768 / 65535.0);
}

TEST(Morph, EndEdges) {
  SwfMorph shorter = squareMorph();
  shorter.endEdges.pop_back();
  auto m = morph(shorter, false);
  ASSERT_TRUE(m);
  // Two start edges meet one end edge, and only the pair is drawn.
  EXPECT_EQ(m->At(100).Groups[0].Edges.size(), 1u);

  // End edges cut short keep what was read.
  std::string tag = DefineMorphShape(false, squareMorph());
  auto b = body(tag);
  // Two bytes are enough to lose the last end edge but leave the start edges whole. Unlike a plain
  // shape cut this way, the morph still parses.
  reader r(b.first(b.size() - 2));
  budget bud;
  auto cut = parseMorph(r, false, bud);
  ASSERT_TRUE(cut) << cut.error().Message();
  EXPECT_EQ(cut->StartEdges().size(), 2u);
  EXPECT_EQ(cut->EndEdges().size(), 1u);
}

TEST(Morph, Failures) {
  SwfMorph stroke = squareMorph();
  stroke.lines[0].start.fill = SwfFill{.kind = 0x10};
  SwfMorph solidStroke = squareMorph();
  solidStroke.lines[0].start.fill = SwfFill{.kind = 0x00};
  SwfMorph farOffset = squareMorph();
  farOffset.offset = 5000;
  SwfMorph unknown = squareMorph();
  unknown.fills[0].start.kind = 0x20;

  // A solid stroke fill is accepted, which shows that the gradient case below fails because of the
  // fill's kind and not because a fill is present.
  auto ok = morph(solidStroke, true);
  EXPECT_TRUE(ok) << ok.error().Message();

  struct Case {
    const char* name;
    SwfMorph m;
    bool second;
  };
  const Case cases[] = {
      {"gradient stroke", stroke, true},
      {"end edges past the body", farOffset, false},
      {"unknown fill kind", unknown, false},
  };
  for (const Case& c : cases) {
    // The three causes differ, but each ends in the same message with the morph's id in front.
    auto m = Parse(SwfMovie(DefineMorphShape(c.second, c.m) + End()));
    ASSERT_FALSE(m) << c.name;
    EXPECT_EQ(m.error().Message(), "morph 5: swf: truncated data") << c.name;
  }
}

}  // namespace
}  // namespace swf
