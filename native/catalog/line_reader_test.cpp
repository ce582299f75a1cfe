#include "native/catalog/line_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testkit/tempdir.h"

namespace {

// All lines of a file written with the given text, or the error text.
std::vector<std::string> readAll(const std::string& text, size_t max, std::string* err = nullptr,
                                 uint64_t maxFile = base::MaxTextFile) {
  testkit::TempDir dir;
  std::string path = dir.file("f.txt");
  std::ofstream(path, std::ios::binary) << text;
  auto f = catalog::openFile(path);
  EXPECT_TRUE(f);
  catalog::lineReader r(f->get(), max, maxFile);
  std::vector<std::string> lines;
  for (;;) {
    auto next = r.next();
    if (!next) {
      if (err) *err = next.error().Message();
      return lines;
    }
    if (!*next) return lines;
    lines.emplace_back(**next);
    EXPECT_EQ(r.line(), lines.size());
  }
}

TEST(LineReaderTest, SplitsLines) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  for (const Case& c : std::vector<Case>{
           {"", {}},
           {"a", {"a"}},
           {"a\n", {"a"}},
           {"a\r\nb\r\n", {"a", "b"}},
           {"a\r", {"a"}},
           {"a\rb\n", {"a\rb"}},
           {"\n\n", {"", ""}},
           {"x\ny", {"x", "y"}},
           // Only a byte-order mark before the first line is left out.
           {bom + "a\nb", {"a", "b"}},
           {bom, {}},
           {bom + bom + "\n", {bom}},
           {"a\n" + bom + "b", {"a", bom + "b"}},
           {bom.substr(0, 2) + "a", {bom.substr(0, 2) + "a"}},
       }) {
    std::string err;
    EXPECT_EQ(readAll(c.text, 100, &err), c.want) << c.text;
    EXPECT_EQ(err, "");
  }
}

TEST(LineReaderTest, LimitCountsTheLineEnd) {
  std::string err;
  EXPECT_EQ(readAll("abcd\nefgh\n", 5, &err).size(), 2u);
  EXPECT_EQ(err, "");
  // A carriage return belongs to the line end and counts too.
  std::vector<std::string> lines = readAll("abc\nabcd\r\nz\n", 5, &err);
  EXPECT_EQ(lines, std::vector<std::string>{"abc"});
  EXPECT_EQ(err, "token too long");
  lines = readAll("ok\nabcdef", 5, &err);
  EXPECT_EQ(lines, std::vector<std::string>{"ok"});
  EXPECT_EQ(err, "token too long");
}

TEST(LineReaderTest, FileLimitIsFoundAsTheFileIsRead) {
  std::string err;
  EXPECT_EQ(readAll("ab\ncd\n", 100, &err, 6).size(), 2u);
  EXPECT_EQ(err, "");
  EXPECT_TRUE(readAll("ab\ncd\ne", 100, &err, 6).empty());
  EXPECT_EQ(err, "file too large");
  // A file with no size of its own: refused after one line's room, not
  // read to its end.
  auto zero = catalog::openFile("/dev/zero");
  ASSERT_TRUE(zero);
  catalog::lineReader r(zero->get(), 1 << 16);
  auto next = r.next();
  ASSERT_FALSE(next);
  EXPECT_EQ(next.error().Message(), "token too long");
}

TEST(LineReaderTest, LinesAcrossBufferRefills) {
  // Lines longer than the first buffer and many short ones across its edges.
  std::string text;
  std::vector<std::string> want;
  for (int i = 0; i < 3; ++i) {
    want.push_back(std::string(100000 + i, char('a' + i)));
    for (int k = 0; k < 5000; ++k) want.push_back(std::to_string(k));
  }
  for (const std::string& line : want) text += line + "\n";
  std::string err;
  EXPECT_EQ(readAll(text, 1 << 20, &err), want);
  EXPECT_EQ(err, "");
}

TEST(LineReaderTest, OpenErrorsNameThePath) {
  testkit::TempDir dir;
  auto missing = catalog::openFile(dir.file("none.txt"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  EXPECT_NE(missing.error().Message().find(dir.file("none.txt")), std::string::npos);
}

TEST(LineReaderTest, ReadFailureIsAnError) {
  testkit::TempDir dir;
  // A folder opens for reading on Linux but every read of it fails.
  auto folder = catalog::openFile(dir.path());
  if (!folder) GTEST_SKIP() << "this system opens no folder as a file, so no read of one can fail";
  catalog::lineReader r(folder->get(), 100);
  auto next = r.next();
  ASSERT_FALSE(next);
  EXPECT_EQ(next.error().Message().rfind("read: ", 0), 0u) << next.error().Message();
}

}  // namespace
