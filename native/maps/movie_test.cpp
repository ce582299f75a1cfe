/*
 * Builds small movies and bare action blocks with the testkit writers, hands them to
 * maps::assignments directly or to maps::readMovie through a file, and compares the resulting
 * values or the exact error text. The assignments tests need no file: they settle which pushes
 * count as an assignment and how the constant pool is checked. The readMovie tests add the
 * container around the block: header, stated length, compression and the walk over the tags. Both
 * groups share sample(), so the same map is expected whether it arrives bare, plain or compressed.
 */
#include "native/maps/movie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/map_writer.h"
#include "testkit/swf_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace {

using testkit::SwfActions;

// The span borrows the string's memory, so the string must outlive it. Passing a temporary works
// here because it lives until the end of the full expression that calls assignments; a span kept
// in a variable would dangle.
std::span<const uint8_t> bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The values differ from one another and from zero, so a mixed-up or skipped field shows in the
// expectations.
testkit::MapMovie sample(bool compressed = false) {
  testkit::MapMovie m;
  m.id = 10340;
  m.width = 15;
  m.height = 17;
  m.background = 7;
  m.mapData = "abcdef";
  m.compressed = compressed;
  return m;
}

// Cells stays empty because this step only carries the scrambled text over in cells; decrypt needs
// a key that the movie reader is never given.
TEST(AssignmentsTest, ReadsTheWriterBlock) {
  auto r = maps::assignments(bytes(testkit::MapActions(sample())));
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->map.ID, 10340);
  EXPECT_EQ(r->map.Width, 15);
  EXPECT_EQ(r->map.Height, 17);
  EXPECT_EQ(r->map.Background, 7);
  EXPECT_EQ(r->cells, "abcdef");
  EXPECT_TRUE(r->map.Cells.empty());
}

// An assignment is a push of a pool name plus a pool string or an integer, directly followed by
// action 0x1D. The other pushes each break one part of that and must be passed over without an
// error, so the block as a whole still succeeds.
TEST(AssignmentsTest, OnlyTheExactPushFormsAssign) {
  SwfActions a;
  a.ConstantPool({"mapData", "first", "id", "width", "second", "height", "other"});
  a.Push({SwfActions::Pool(0), SwfActions::Pool(1)}).Op(0x1D);
  a.Push({SwfActions::Pool(2), SwfActions::Int(-1)}).Op(0x1D);  // taken as unsigned
  a.Push({SwfActions::Pool(3), SwfActions::Int(5)}).Op(0x1D);
  a.Push({SwfActions::Pool(3), SwfActions::Int(6)}).Op(0x1D);                      // later one wins
  a.Push({SwfActions::Pool(5), SwfActions::Int(9)}).Pop();                         // no set-variable after it
  a.Push({SwfActions::Pool(5), SwfActions::Int(9), SwfActions::Int(1)}).Op(0x1D);  // 12 bytes
  a.Push({SwfActions::Pool(5), SwfActions::String("3")}).Op(0x1D);
  a.Push({SwfActions::Pool(6), SwfActions::Int(4)}).Op(0x1D);     // unknown name
  a.Push({SwfActions::Pool(40), SwfActions::Int(4)}).Op(0x1D);    // name outside the pool
  a.Push({SwfActions::Pool(0), SwfActions::Pool(99)}).Op(0x1D);   // value outside the pool
  a.Push({SwfActions::Pool(2000), SwfActions::Int(4)}).Op(0x1D);  // two-byte index
  a.Op(0x0A);                                                     // any one-byte action
  a.Op(0x8E, "whatever");
  a.End();
  a.Push({SwfActions::Pool(0), SwfActions::Pool(4)}).Op(0x1D);  // after the end
  auto r = maps::assignments(bytes(a.bytes()));
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->cells, "first");
  // The pushed -1 has all 32 bits set, which read as unsigned is 4294967295.
  EXPECT_EQ(r->map.ID, 4294967295);
  EXPECT_EQ(r->map.Width, 6);
  // All three pushes for height are of a refused form: one is popped, one carries a third value,
  // one gives its number as a string. The field therefore keeps its zero.
  EXPECT_EQ(r->map.Height, 0);
}

// Index 1 is "old" in the first pool and "mapData" in the second, so the push only makes sense if
// the second pool replaces the first. Appending the pools or keeping the first would give no cell
// text.
TEST(AssignmentsTest, LaterPoolReplacesEarlier) {
  SwfActions a;
  a.ConstantPool({"mapData", "old"});
  a.ConstantPool({"x", "mapData", "new"});
  a.Push({SwfActions::Pool(1), SwfActions::Pool(2)}).Op(0x1D);
  EXPECT_EQ(maps::assignments(bytes(a.bytes()))->cells, "new");
}

// An empty mapData is reported just like an absent one, so a successful result has cell text.
TEST(AssignmentsTest, Malformed) {
  // Wraps a hand-made payload in a pool action, so the count in its first two bytes can disagree
  // with the strings behind it.
  auto pool = [](std::string payload) { return SwfActions().Op(0x88, payload).bytes(); };
  struct Case {
    std::string name, actions, err;
  };
  // Payloads with NUL bytes are given with their length, since a string made from the bare literal
  // would stop at the first NUL. In "payload cut" the action states 5 bytes and 2 follow; in
  // "length cut" one of the two length bytes is there.
  for (const Case& c : std::vector<Case>{
           {"empty", "", "missing mapData"},
           {"no mapData", SwfActions().ConstantPool({"id"}).bytes(), "missing mapData"},
           {"empty mapData", testkit::MapActions([] {
              auto m = sample();
              m.mapData = "";
              return m;
            }()),
            "missing mapData"},
           {"pool count high",
            pool(std::string("\x03\x00"
                             "a\0b\0",
                             6)),
            "malformed map constant pool"},
           {"pool count low",
            pool(std::string("\x01\x00"
                             "a\0b\0",
                             6)),
            "malformed map constant pool"},
           {"pool unterminated",
            pool(std::string("\x02\x00"
                             "a\0b",
                             5)),
            "malformed map constant pool"},
           {"pool too short", pool("\x01"), "unexpected EOF"},
           {"length cut", "\x96\x05", "unexpected EOF"},
           {"payload cut", std::string("\x96\x05\x00\x08\x00", 5), "unexpected EOF"},
       }) {
    auto r = maps::assignments(bytes(c.actions));
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Message(), c.err) << c.name;
  }
}

class ReadMovieTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& data) {
    return testkit::FixtureTree(dir.path()).Write(name, data).string();
  }
  testkit::TempDir dir;
};

// Both rounds write m.swf, so the second file has to replace the first for the compressed case to
// be tested at all.
TEST_F(ReadMovieTest, PlainAndCompressed) {
  for (bool compressed : {false, true}) {
    auto r = maps::readMovie(write("m.swf", testkit::MapMovieFile(sample(compressed))));
    ASSERT_TRUE(r) << compressed << ": " << r.error().Message();
    EXPECT_EQ(r->map.ID, 10340);
    EXPECT_EQ(r->cells, "abcdef");
  }
}

// The second action block is complete and would give a map, yet the result must be the first
// block's error: the reader may not go on searching for a better block.
TEST_F(ReadMovieTest, OnlyTheFirstActionBlockCounts) {
  std::string tags = testkit::DoAction(SwfActions().ConstantPool({"id"})) +
                     testkit::SwfTag(12, testkit::MapActions(sample())) + testkit::End();
  auto r = maps::readMovie(write("m.swf", testkit::SwfMovie(tags)));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "missing mapData");
  // A long tag header before it is stepped over.
  tags = testkit::SwfTag(9, "\x01\x02\x03", true) + testkit::SwfTag(12, testkit::MapActions(sample()));
  EXPECT_TRUE(maps::readMovie(write("m.swf", testkit::SwfMovie(tags))));
}

TEST_F(ReadMovieTest, Malformed) {
  std::string good = testkit::MapMovieFile(sample());
  // Stores the length in bytes 4 to 7, lowest byte first: 12 becomes 0C 00 00 00. The file is
  // taken by value, so good stays intact for the other cases.
  auto withLength = [](std::string file, uint32_t length) {
    for (int k = 0; k < 4; ++k) file[4 + k] = char(length >> (8 * k));
    return file;
  };
  // One byte over the cap. Its case states the true length, 8 header bytes included, so the cap
  // alone can refuse it.
  std::string bigBody(maps::MaxMovieBody + 1, '\0');
  struct Case {
    std::string name, file, err;
  };
  // A tag header is a 16-bit little-endian word, the code times 64 plus the length. 0A 03 is 778,
  // tag 12 with 10 bytes, but 2 follow. 3F 03 is 831, tag 12 with length 63, which announces a
  // four-byte length of which 2 bytes are present.
  for (const Case& c : std::vector<Case>{
           {"empty", "", "EOF"},
           {"short header", "FWS\x08\x10", "unexpected EOF"},
           {"signature", "GWS" + good.substr(3), "unknown SWF signature"},
           {"zlib", std::string("CWS\x08\x20\x00\x00\x00", 8) + "not zlib at all", "zlib: invalid header"},
           {"length one more", withLength(good, uint32_t(good.size() + 1)), "invalid SWF length"},
           {"length one less", withLength(good, uint32_t(good.size() - 1)), "invalid SWF length"},
           {"tiny body",
            withLength("FWS\x08----"
                       "abcd",
                       12),
            "invalid SWF length"},
           {"body over 1 MiB", withLength("FWS\x08----" + bigBody, uint32_t(bigBody.size() + 8)), "invalid SWF length"},
           {"no actions", testkit::SwfMovie(testkit::ShowFrame() + testkit::End()), "missing map actions"},
           {"no tags", testkit::SwfMovie(""), "missing map actions"},
           {"tag past the end", testkit::SwfMovie(std::string("\x0A\x03", 2) + "ab"), "unexpected EOF"},
           {"long length cut", testkit::SwfMovie(std::string("\x3F\x03\x01\x00", 4)), "unexpected EOF"},
       }) {
    auto r = maps::readMovie(write(c.name + ".swf", c.file));
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Message(), c.err) << c.name;
  }
  // For an absent file the error's kind is what counts, not its wording.
  auto missing = maps::readMovie(dir.file("none.swf"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound)) << missing.error().Message();
}

// The map's block comes first and is complete, but the filler tag behind it takes the unpacked
// body past the cap. The whole movie must be refused, and with the length error rather than one
// from zlib.
TEST_F(ReadMovieTest, CompressedBodyOverTheCapIsALengthError) {
  std::string tags =
      testkit::SwfTag(12, testkit::MapActions(sample())) + testkit::SwfTag(2, std::string(maps::MaxMovieBody, '\0'));
  testkit::SwfHeader h;
  h.compressed = true;
  auto r = maps::readMovie(write("big.swf", testkit::SwfMovie(tags, h)));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "invalid SWF length");
}

}  // namespace
