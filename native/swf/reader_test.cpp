/*
 * Checks the bit reader against hand-made bytes and against records written by the test kit, then
 * the matrix helpers on their own. The reader tests share one pattern: build a string, view it
 * through span(), read fields in stored order and look at failed() at the end. Since a failure is
 * sticky, that last check covers the reads before it too.
 */
#include "native/swf/reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testkit/swf_writer.h"

namespace swf {
namespace {

// The view borrows the string, so each test keeps its data in a local that outlives the reader.
std::span<const uint8_t> span(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Reader, BitFieldsMostSignificantFirst) {
  std::string data = "\xB4\x0F\xFF";  // 1011 0100 0000 1111 1111 1111
  reader r(span(data));
  EXPECT_EQ(r.ub(1), 1u);
  EXPECT_EQ(r.ub(3), 3u);
  EXPECT_EQ(r.sb(4), 4);
  EXPECT_EQ(r.sb(0), 0);
  EXPECT_EQ(r.sb(8), 15);
  // The low half of 0xFF: 1111 is -1 when signed, and the same four bits read by ub below give 15.
  EXPECT_EQ(r.sb(4), -1);
  EXPECT_EQ(r.ub(4), 15u);
  EXPECT_FALSE(r.failed());
}

TEST(Reader, SignedAndFixedFields) {
  testkit::BitWriter w;
  w.sb(-3, 5);
  w.fb(-1.5, 20);
  w.sb(INT32_MIN, 32);
  std::string data = w.take();
  reader r(span(data));
  EXPECT_EQ(r.sb(5), -3);
  EXPECT_DOUBLE_EQ(r.fb(20), -1.5);
  EXPECT_EQ(r.sb(32), INT32_MIN);
}

TEST(Reader, TruncationIsStickyAndYieldsZeros) {
  std::string data = "\x01\x02\x03";
  reader r(span(data));
  EXPECT_EQ(r.u16(), 0x0201);
  EXPECT_EQ(r.u16(), 0);  // one byte left: fails and moves to the end
  EXPECT_TRUE(r.failed());
  EXPECT_TRUE(r.error().Is(ErrTruncated()));
  EXPECT_EQ(r.error().Message(), "swf: truncated data");
  EXPECT_EQ(r.left(), 0u);
  EXPECT_EQ(r.u8(), 0);
  EXPECT_EQ(r.ub(1), 0u);
  EXPECT_TRUE(r.failed());
}

TEST(Reader, BitsPastTheEndFail) {
  std::string data = "\xFF";
  reader r(span(data));
  EXPECT_EQ(r.ub(7), 127u);
  // Only one bit is left after the seven, so the field fails as a whole and does not return that
  // bit.
  EXPECT_EQ(r.ub(2), 0u);
  EXPECT_TRUE(r.failed());
}

TEST(Reader, ByteReadsAlign) {
  std::string data = "\x80\x34\x12\x78\x56\x34\x12";
  reader r(span(data));
  EXPECT_EQ(r.ub(1), 1u);
  // The seven unused bits of 0x80 are skipped, then 34 12 is read low byte first.
  EXPECT_EQ(r.u16(), 0x1234);
  EXPECT_EQ(r.u32(), 0x12345678u);
  EXPECT_FALSE(r.failed());
}

TEST(Reader, Strings) {
  // The length is passed because a plain literal would end at the embedded zero.
  std::string data("ab\0c", 4);
  reader r(span(data));
  EXPECT_EQ(r.str(), "ab");
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.str(), "");  // no zero after "c"
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.left(), 0u);
}

TEST(Reader, BytesAndFloat) {
  testkit::BitWriter w;
  w.u32(0x3FC00000);  // 1.5f
  w.bytes("xyz");
  std::string data = w.take();
  reader r(span(data));
  EXPECT_FLOAT_EQ(r.f32(), 1.5f);
  auto b = r.bytes(2);
  EXPECT_EQ(std::string(b.begin(), b.end()), "xy");
  // Only "z" is left, and a short read gives nothing rather than a part.
  EXPECT_TRUE(r.bytes(2).empty());
  EXPECT_TRUE(r.failed());
}

TEST(Reader, RectRecord) {
  testkit::BitWriter w;
  testkit::WriteRect(w, {-20, 11000, -5, 8000});
  std::string data = w.take();
  reader r(span(data));
  EXPECT_EQ(r.rect(), (Rect{-20, 11000, -5, 8000}));
  EXPECT_FALSE(r.failed());

  // 11000 needs 15 signed bits, so the record takes at least 5 + 4 * 15 = 65 bits and cannot fit
  // in 24.
  reader cut(span(data).first(3));
  cut.rect();
  EXPECT_TRUE(cut.failed());
}

TEST(Reader, MatrixRecord) {
  struct Case {
    const char* name;
    testkit::SwfMatrix in;
  };
  const Case cases[] = {
      {"identity", {}},
      {"translate only", {1, 0, 0, 1, -400, 35}},
      {"scale", {2.5, 0, 0, -0.5, 10, 0}},
      {"rotate", {0, 1, -1, 0, 0, 0}},
      {"all", {0.75, -0.25, 0.125, 1.5, 1000, -2000}},
  };
  for (const Case& c : cases) {
    testkit::BitWriter w;
    testkit::WriteMatrix(w, c.in);
    std::string data = w.take();
    reader r(span(data));
    Matrix m = r.matrix();
    EXPECT_FALSE(r.failed()) << c.name;
    // Exact comparison works because these fractions are whole multiples of 1/65536.
    EXPECT_EQ(m, (Matrix{c.in.a, c.in.b, c.in.c, c.in.d, double(c.in.tx), double(c.in.ty)})) << c.name;
  }
}

TEST(Reader, ColorTransformRecord) {
  testkit::BitWriter w;
  testkit::WriteCxform(w, {std::vector<int>{128, 256, 512, 64}, std::vector<int>{-10, 0, 20, 255}}, true);
  testkit::WriteCxform(w, {std::nullopt, std::vector<int>{5, 6, 7}}, false);
  std::string data = w.take();
  reader r(span(data));
  ColorTransform a = r.cxform(true);
  EXPECT_EQ(a.Mul[0], 0.5);
  EXPECT_EQ(a.Mul[1], 1);
  EXPECT_EQ(a.Mul[2], 2);
  EXPECT_EQ(a.Mul[3], 0.25);
  EXPECT_EQ(a.Add[0], -10);
  EXPECT_EQ(a.Add[3], 255);
  ColorTransform b = r.cxform(false);
  // This record has no multiply part, so the default of 1 stays.
  EXPECT_EQ(b.Mul[0], 1);
  EXPECT_EQ(b.Add[2], 7);
  EXPECT_EQ(b.Add[3], 0);  // no alpha channel stored
  EXPECT_FALSE(r.failed());
}

TEST(Matrix, InvertAndLerp) {
  Matrix m{2, 0.5, -1, 3, 100, -40};
  Inverse inv = Invert(m);
  ASSERT_TRUE(inv.ok);
  auto p = m.Apply(7, -3);
  auto back = inv.M.Apply(p.X, p.Y);
  EXPECT_NEAR(back.X, 7, 1e-9);
  EXPECT_NEAR(back.Y, -3, 1e-9);

  // The determinant is 4 * 1 - 2 * 2 = 0. The next matrix gives NaN, which compares unequal to
  // zero and needs its own test.
  EXPECT_FALSE(Invert(Matrix{1, 2, 2, 4, 0, 0}).ok);
  EXPECT_FALSE(Invert(Matrix{std::nan(""), 0, 0, 1, 0, 0}).ok);

  Matrix half = lerpMatrix(Matrix{}, Matrix{3, 2, 4, 5, 100, -50}, 0.5);
  EXPECT_EQ(half, (Matrix{2, 1, 2, 3, 50, -25}));
}

}  // namespace
}  // namespace swf
