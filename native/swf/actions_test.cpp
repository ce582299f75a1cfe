/*
 * Checks decoding and the colour scan on bodies built with SwfActions or written byte by byte.
 * Tokens hold views of the body, so the tests that inspect their texts keep the body in a named
 * string until the last check. The malformed cases compare token counts alone, which shows where
 * the walk stops.
 */
#include "native/swf/actions.h"

#include <gtest/gtest.h>

#include "testkit/swf_writer.h"

namespace swf {
namespace {

using testkit::SwfActions;

std::span<const uint8_t> span(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The bodies share one map, so an entry from a later body replaces an earlier one of the same
// name.
std::map<std::string, int> colors(const std::vector<std::string>& bodies) {
  std::map<std::string, int> out;
  for (const std::string& b : bodies) colorCalls(span(b), out);
  return out;
}

TEST(Decode, PushValueTypes) {
  SwfActions a;
  a.ConstantPool({"zero", "one"});
  a.Push({SwfActions::String("text"),
          SwfActions::Float(1.5f),
          SwfActions::Null(),
          SwfActions::Register(3),
          SwfActions::Bool(true),
          SwfActions::Double(-2.25),
          SwfActions::Int(-7),
          SwfActions::Pool(1),
          SwfActions::Pool(5),
          {9, std::string("\x00\x00", 2)}});
  a.Stop();
  std::string body = a.bytes();
  std::vector<token> t = decode(span(body));
  // Ten pushed values and the stop; the constant pool record yields no token.
  ASSERT_EQ(t.size(), 11u);
  EXPECT_TRUE(t[0].isS);
  EXPECT_EQ(t[0].str, "text");
  EXPECT_TRUE(t[1].isN);
  EXPECT_EQ(t[1].num, 1.5);
  EXPECT_FALSE(t[2].isN || t[2].isS);  // type 2: no value, nothing read
  EXPECT_FALSE(t[3].isN || t[3].isS);
  EXPECT_FALSE(t[4].isN || t[4].isS);
  EXPECT_EQ(t[5].num, -2.25);
  EXPECT_EQ(t[6].num, -7);
  EXPECT_EQ(t[7].str, "one");
  EXPECT_FALSE(t[8].isS);       // index outside the pool
  EXPECT_EQ(t[9].str, "zero");  // two-byte index
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t[size_t(i)].op, 0x96);
  EXPECT_EQ(t[10].op, 0x07);
}

TEST(Decode, PoolStartsEmptyInEachBodyAndIsReplaced) {
  SwfActions a;
  a.Push({SwfActions::Pool(0)}).ConstantPool({"first"}).Push({SwfActions::Pool(0)});
  a.ConstantPool({"second"}).Push({SwfActions::Pool(0)});
  std::string body = a.bytes();
  std::vector<token> t = decode(span(body));
  // The push ahead of the first pool still gives a token, one without text.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_FALSE(t[0].isS);
  EXPECT_EQ(t[1].str, "first");
  EXPECT_EQ(t[2].str, "second");
}

TEST(Decode, MalformedBodies) {
  struct Case {
    const char* name;
    std::string body;
    size_t tokens;
  };
  // Tokens before the damage are kept: in "length past the end" 0x06 is emitted, then a length of
  // 5 with too few bytes left ends the walk. A push whose value is cut short still emits its
  // token. The unknown action 0x99 is emitted with its two payload bytes skipped, so 0x07 follows
  // as the second token.
  const Case cases[] = {
      {"empty", "", 0},
      {"end stops", std::string("\x07\x00\x07", 3), 1},
      {"length past the end", std::string("\x06\x96\x05\x00\x00", 5), 1},
      {"length field cut", std::string("\x06\x96\x05", 3), 1},
      {"string without zero",
       std::string("\x96\x03\x00\x00"
                   "ab\x07",
                   7),
       2},
      {"int cut short", std::string("\x96\x03\x00\x07\x01\x00", 6), 1},
      {"unknown long action", std::string("\x99\x02\x00\x01\x02\x07", 6), 2},
      {"pool string without zero",
       std::string("\x88\x05\x00\x02\x00"
                   "ab\x96\x02\x00\x08\x00",
                   12),
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(span(c.body)).size(), c.tokens) << c.name;
  }
}

TEST(ColorCalls, Slots) {
  auto call = [](SwfActions::Value slot, std::string_view name) {
    SwfActions a;
    return a.ApplyColor(slot, name).bytes();
  };
  // The same values in one push each, as ApplyColor writes them, and
  // merged into fewer pushes.
  SwfActions merged;
  // Decodes to the same seven tokens: 3, legs, get, 2, GAC, get, applyColor. Push boundaries leave
  // no trace in the token stream.
  merged.ConstantPool({"GAC", "applyColor", "legs"});
  merged.Push({SwfActions::Int(3), SwfActions::Pool(2)}).GetVariable();
  merged.Push({SwfActions::Double(2), SwfActions::Pool(0)}).GetVariable();
  merged.Push({SwfActions::Pool(1)}).CallMethod();

  // The right shape except that the number 5 stands in place of the instance name, so the isS test
  // on the second token rejects it.
  SwfActions notText;
  notText.Push({SwfActions::Int(2), SwfActions::Int(5)}).GetVariable();
  notText.Push({SwfActions::Int(2), SwfActions::String("GAC")}).GetVariable();
  notText.Push({SwfActions::String("applyColor")}).CallMethod();

  struct Case {
    const char* name;
    std::vector<std::string> bodies;
    std::map<std::string, int> want;
  };
  // Slots 0, 4 and 1.5 fail the range or whole-number test and leave the map empty.
  const Case cases[] = {
      {"integer slot", {call(SwfActions::Int(2), "body")}, {{"body", 2}}},
      {"float slot", {call(SwfActions::Float(1), "body")}, {{"body", 1}}},
      {"slot 4", {call(SwfActions::Int(4), "body")}, {}},
      {"slot 0", {call(SwfActions::Int(0), "body")}, {}},
      {"fractional slot", {call(SwfActions::Double(1.5), "body")}, {}},
      {"name not a text", {notText.bytes()}, {}},
      {"pool texts, merged pushes", {merged.bytes()}, {{"legs", 3}}},
      {"later call wins",
       {call(SwfActions::Int(1), "a"), call(SwfActions::Int(3), "a") + call(SwfActions::Int(2), "b")},
       {{"a", 3}, {"b", 2}}},
      {"cut before the method name", {call(SwfActions::Int(2), "body").substr(0, 30)}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colors(c.bodies), c.want) << c.name;
  }
}

}  // namespace
}  // namespace swf
