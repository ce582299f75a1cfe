/*
 * Builds small movies with the testkit writers, runs them through npcNames or loadNPCs and, where
 * reading succeeds, compares the whole table, so a record taken by mistake fails as surely as one
 * missed. names_ belongs to the fixture and keeps its content between reads within a test, because
 * the reader adds to the table it is given. LoadNPCsTest builds on the same fixture but puts the
 * movie at the path that loadNPCs looks in.
 */
#include "native/catalog/npc_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "internal/base/log.h"
#include "testkit/swf_writer.h"
#include "testkit/tempdir.h"

namespace {

using testkit::SwfActions;
using V = SwfActions::Value;

// A push of an NPC record: id, the pool index of "n", the pool index of the name.
std::vector<V> npc(int32_t id, uint16_t member, uint16_t name) {
  return {SwfActions::Int(id), SwfActions::Pool(member), SwfActions::Pool(name)};
}

class NpcNamesTest : public ::testing::Test {
 protected:
  std::string write(const std::string& bytes) {
    // One fixed name: a new movie replaces the one before, and DamagedMovies looks for this path
    // in the error texts.
    std::string path = dir_.file("npc.swf");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The movie of the given tags, with names read into names_.
  base::Result<> read(const std::string& tags, bool compressed = false) {
    testkit::SwfHeader h;
    h.compressed = compressed;
    return catalog::npcNames(write(testkit::SwfMovie(tags + testkit::End(), h)), names_);
  }
  testkit::TempDir dir_;
  catalog::Texts names_;
};

TEST_F(NpcNamesTest, ReadsPushedRecords) {
  for (bool compressed : {false, true}) {
    // Without this the second pass could succeed on names left by the first.
    names_.clear();
    SwfActions a;
    a.ConstantPool({"n", "Ganymède", "", "x", "Bob"})
        .Push(npc(12, 0, 1))
        .Push(npc(13, 0, 2))                                                    // empty name
        .Push(npc(14, 3, 4))                                                    // member other than "n"
        .Push({SwfActions::Pool(0), SwfActions::Pool(0), SwfActions::Pool(4)})  // no integer first
        .Push({SwfActions::Int(15), SwfActions::Pool(0), SwfActions::Pool(9)})  // index outside the pool
        .Push({SwfActions::Int(16), SwfActions::Pool(0), SwfActions::String("Bob")})
        .Push(npc(-1, 0, 4))
        .GetVariable()
        .Push(npc(17, 0, 4))
        .End()
        .Push(npc(18, 0, 4));  // after the end of the list
    ASSERT_TRUE(read(testkit::DoAction(a) + testkit::ShowFrame(), compressed));
    // Kept are 12, 17 and the pushed -1, whose id is read as unsigned. 16 is left out because its
    // name is an inline string and not a pool index; 17 shows that GetVariable, an action without
    // data, is stepped over.
    EXPECT_EQ(names_, (catalog::Texts{{12, "Ganymède"}, {4294967295, "Bob"}, {17, "Bob"}})) << compressed;
  }
}

TEST_F(NpcNamesTest, PoolsBelongToTheirTag) {
  SwfActions first, second, third;
  first.ConstantPool({"n", "Alice"}).Push(npc(1, 0, 1));
  second.Push(npc(2, 0, 1)).ConstantPool({"n", "Carl"}).Push(npc(1, 0, 1));  // before its tag's pool
  // A long tag header, and a list that ends without code 0.
  third.ConstantPool({"n", "Dora"}).Push(npc(3, 0, 1));
  std::string tags = testkit::DoAction(first) + testkit::DoAction(second) + testkit::SwfTag(9, "\x01\x02\x03") +
                     testkit::End() + testkit::SwfTag(12, third.bytes(), true);
  ASSERT_TRUE(read(tags));
  // Record 2 meets an empty pool, since Alice's pool ended with the first tag. Record 1 is then
  // pushed again under the new pool, and Carl replaces Alice. Dora is found behind an unrelated
  // tag and an End tag.
  EXPECT_EQ(names_, (catalog::Texts{{1, "Carl"}, {3, "Dora"}}));
}

TEST_F(NpcNamesTest, WideIndexesReachBeyond256) {
  std::vector<std::string> pool = {"n"};
  for (int i = 1; i < 300; ++i) pool.push_back("npc" + std::to_string(i));
  SwfActions a;
  // 299 is 0x012B and does not fit the one-byte index of type 8, so it has to come through type 9.
  a.ConstantPool(pool).Push(npc(5, 0, 299)).Push(npc(6, 0, 200));
  ASSERT_TRUE(read(testkit::DoAction(a)));
  EXPECT_EQ(names_, (catalog::Texts{{5, "npc299"}, {6, "npc200"}}));
}

TEST_F(NpcNamesTest, DamagedMovies) {
  SwfActions a;
  a.ConstantPool({"n", "Alice"}).Push(npc(1, 0, 1));
  std::string good = testkit::SwfMovie(testkit::DoAction(a) + testkit::End());
  std::string longer = good;
  // Byte 4 is the lowest byte of the length. The check wants an exact match, so one more and one
  // less both fail.
  longer[4] = char(uint8_t(longer[4]) + 1);  // header length one more than the file
  std::string shorter = good;
  shorter[4] = char(uint8_t(shorter[4]) - 1);
  std::string badSig = good;
  badSig[0] = 'Z';
  testkit::SwfHeader packed;
  packed.compressed = true;
  std::string badZlib = testkit::SwfMovie(testkit::DoAction(a), packed);
  badZlib.resize(badZlib.size() - 6);
  // Action data that runs past its tag, and a tag past the movie.
  std::string cutAction = testkit::SwfMovie(testkit::SwfTag(12, std::string("\x96\x10\x00\x07", 4)));
  // The file and its header length both lose four bytes, so movieBody accepts the movie and the
  // error comes from walkTags.
  std::string cutTag = good.substr(0, good.size() - 4);
  cutTag[4] = char(uint8_t(cutTag[4]) - 4);
  struct Case {
    std::string name;
    std::string bytes;
    std::string want;  // part of the error text
  };
  // The action case announces 0x0010 = 16 bytes of push data where 1 is left. The zlib case asks
  // for no text beyond the path.
  for (const Case& c : std::vector<Case>{{"longer", longer, "unexpected end of data"},
                                         {"shorter", shorter, "unexpected end of data"},
                                         {"signature", badSig, "invalid NPC movie"},
                                         {"zlib", badZlib, ""},
                                         {"action", cutAction, "unexpected end of data"},
                                         {"tag", cutTag, "unexpected end of data"},
                                         {"header", good.substr(0, 7), "unexpected end of data"}}) {
    auto r = catalog::npcNames(write(c.bytes), names_);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().Message().find(dir_.file("npc.swf") + ": " + c.want), std::string::npos)
        << c.name << ": " << r.error().Message();
  }
}

TEST_F(NpcNamesTest, MissingMovieIsTheOpeningError) {
  auto r = catalog::npcNames(dir_.file("none.swf"), names_);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(base::ErrorKind::NotFound));
}

class LoadNPCsTest : public NpcNamesTest {
 protected:
  std::filesystem::path moviePath() const { return dir_.path() / "data" / "lang" / "swf" / "npc_fr_475.swf"; }
  void writeMovie(const std::string& bytes) {
    std::filesystem::create_directories(moviePath().parent_path());
    std::ofstream(moviePath(), std::ios::binary) << bytes;
  }
};

TEST_F(LoadNPCsTest, MissingOrDamagedMovie) {
  EXPECT_TRUE(catalog::loadNPCs(dir_.path(), names_));
  EXPECT_TRUE(names_.empty());
  // Four bytes are fewer than the 8-byte header. The file exists, so this failure is returned and
  // not treated like a missing movie.
  writeMovie("FWS\x08");
  EXPECT_FALSE(catalog::loadNPCs(dir_.path(), names_));
  SwfActions a;
  a.ConstantPool({"n", "Alice"}).Push(npc(1, 0, 1));
  writeMovie(testkit::SwfMovie(testkit::DoAction(a)));
  EXPECT_TRUE(catalog::loadNPCs(dir_.path(), names_));
  EXPECT_EQ(names_, (catalog::Texts{{1, "Alice"}}));
}

TEST_F(LoadNPCsTest, OversizedMovieIsLeftOutWithAWarning) {
  SwfActions a;
  a.ConstantPool({"n", "Alice"}).Push(npc(1, 0, 1));
  // The filler's content alone is maxNpcMovieBody bytes, so its tag header and the DoAction tag
  // bring the announced length over the limit. The size is refused before a tag is read, so Alice
  // must not appear either.
  std::string filler = testkit::SwfTag(77, std::string(catalog::maxNpcMovieBody, 'x'));
  writeMovie(testkit::SwfMovie(testkit::DoAction(a) + filler));
  std::string log = dir_.file("log.txt");
  base::LogToFile(log);
  auto r = catalog::loadNPCs(dir_.path(), names_);
  base::LogToFile("");
  EXPECT_TRUE(r);
  EXPECT_TRUE(names_.empty());
  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  EXPECT_NE(logged.str().find("NPC movie larger than 2 MiB"), std::string::npos) << logged.str();
}

}  // namespace
