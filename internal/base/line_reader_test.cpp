#include "internal/base/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/path.h"

namespace {

namespace fs = std::filesystem;

// A private folder removed with its files at the end of the test.
struct tempDir {
  fs::path dir = base::MakeTempDir(fs::temp_directory_path(), "line_reader_test-").value();
  ~tempDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  const fs::path& path() const { return dir; }
  std::string file(std::string_view name) const { return base::PathToUTF8(dir / name); }
};

// The lines of a source that hands out its text in pieces of the given
// sizes, in turn, or the error text.
std::vector<std::string> readPieces(const std::string& text, std::vector<size_t> pieces, size_t max, std::string* err,
                                    std::vector<bool>* ended = nullptr) {
  size_t at = 0, turn = 0;
  base::LineReader r(
      [&](std::span<char> buf) -> base::Result<size_t> {
        const size_t n = std::min({buf.size(), pieces[turn++ % pieces.size()], text.size() - at});
        std::copy_n(text.data() + at, n, buf.data());
        at += n;
        return n;
      },
      max);
  std::vector<std::string> lines;
  for (;;) {
    auto next = r.Next();
    if (!next) {
      *err = next.error().Message();
      return lines;
    }
    if (!*next) return lines;
    lines.emplace_back(**next);
    if (ended) ended->push_back(r.Ended());
  }
}

// All lines of a file written with the given text, or the error text.
std::vector<std::string> readAll(const std::string& text, size_t max, std::string* err = nullptr,
                                 uint64_t maxFile = base::MaxTextFile) {
  tempDir dir;
  std::string path = dir.file("f.txt");
  std::ofstream(path, std::ios::binary) << text;
  auto f = base::OpenRead(path);
  EXPECT_TRUE(f);
  base::LineReader r(f->get(), max, maxFile);
  std::vector<std::string> lines;
  for (;;) {
    auto next = r.Next();
    if (!next) {
      if (err) *err = next.error().Message();
      return lines;
    }
    if (!*next) return lines;
    lines.emplace_back(**next);
    EXPECT_EQ(r.Line(), lines.size());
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
  auto zero = base::OpenRead("/dev/zero");
  ASSERT_TRUE(zero);
  base::LineReader r(zero->get(), 1 << 16);
  auto next = r.Next();
  ASSERT_FALSE(next);
  EXPECT_EQ(next.error().Message(), "token too long");
  EXPECT_TRUE(next.error().Is(base::ErrTokenTooLong()));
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

TEST(LineReaderTest, SourcesThatReturnFewerBytes) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string name, text;
    std::vector<size_t> pieces;
    size_t max;
    std::vector<std::string> want;
    std::string err;
  };
  const Case cases[] = {
      {"a byte at a time", "ab\r\ncd\nef", {1}, 100, {"ab", "cd", "ef"}, ""},
      {"the mark in pieces", bom + "a\nb", {2, 1, 1}, 100, {"a", "b"}, ""},
      {"a mark after a first line is kept", "\n" + bom, {1}, 100, {"", bom}, ""},
      {"an over-long line in pieces", "abcdef\n", {2}, 5, {}, "token too long"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(readPieces(c.text, c.pieces, c.max, &err), c.want) << c.name;
    EXPECT_EQ(err, c.err) << c.name;
  }
  // Only a last line cut off by the end of the stream lacks its line feed.
  std::string err;
  std::vector<bool> ended;
  EXPECT_EQ(readPieces("a\r\n\nb", {3}, 100, &err, &ended), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ended, (std::vector<bool>{true, true, false}));
  base::LineReader failing([](std::span<char>) -> base::Result<size_t> { return base::Fail("reset"); }, 10);
  auto next = failing.Next();
  ASSERT_FALSE(next);
  EXPECT_EQ(next.error().Message(), "reset");
}

TEST(LineReaderTest, OpenErrorsNameThePath) {
  tempDir dir;
  auto missing = base::OpenRead(dir.file("none.txt"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  EXPECT_NE(missing.error().Message().find(dir.file("none.txt")), std::string::npos);
}

TEST(LineReaderTest, ReadFailureIsAnError) {
  tempDir dir;
  // A folder opens for reading on Linux but every read of it fails.
  auto folder = base::OpenRead(dir.path());
  if (!folder) GTEST_SKIP() << "this system opens no folder as a file, so no read of one can fail";
  base::LineReader r(folder->get(), 100);
  auto next = r.Next();
  ASSERT_FALSE(next);
  EXPECT_EQ(next.error().Message().rfind("read: ", 0), 0u) << next.error().Message();
}

}  // namespace
