/*
 * Pins down the rules for digests, file entries and whole manifests, including the exact error
 * texts and which check fails first. The tables build entries through fileOf and program, which
 * supply well-formed digests, so that a rejected case differs from a valid one in the property it
 * is about. Cases sit on both sides of a limit where there is one, such as 262144 and 262145 bytes
 * for a chunk.
 */
#include "internal/clientpatch/manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clientpatch {
namespace {

// Validation looks at the form of a digest and not at any file content, so one well-formed value
// serves every entry.
const std::string digestA(64, 'a');

// The size and the chunk sizes are taken as given and not reconciled, which lets a case describe
// chunks that do not add up.
File fileOf(std::string path, int64_t size, std::vector<int64_t> chunkSizes) {
  File f{std::move(path), size, digestA, {}};
  for (int64_t s : chunkSizes) f.Chunks.push_back({digestA, s});
  return f;
}

// The smallest valid split into two: 16384 is exactly the minimum for a chunk that is not last,
// and the final 3616 may be shorter.
File program() { return fileOf("native.exe", 20000, {16384, 3616}); }

// The last three cases keep the length at 64, so the final character alone makes them fail.
TEST(ValidHashTest, Forms) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {std::string(64, '0'), true},
      {"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", true},
      {std::string(63, 'a'), false},
      {std::string(65, 'a'), false},
      {"", false},
      {std::string(63, 'a') + "A", false},
      {std::string(63, 'a') + "g", false},
      {std::string(63, 'a') + " ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidHash(c.text), c.valid) << c.text;
}

// The input "abc" is no JSON, which shows that the digest is taken over the raw bytes without
// parsing them.
TEST(ManifestHashTest, IsLowerHexSHA256OfTheWholeFile) {
  EXPECT_EQ(ManifestHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ManifestHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// The cases follow the running remainder in File::Validate. After 16384 of 20000 bytes, 3616
// remain: a chunk of 3617 exceeds that and is reported as chunk 1, while one of 3000 is accepted
// but leaves 616 bytes uncovered. A chunk of 100 bytes passes as the last one but not in the
// middle.
TEST(FileValidateTest, Cases) {
  File upper = fileOf("x", 0, {});
  upper.SHA256 = std::string(64, 'A');
  File badChunkDigest = fileOf("x", 20000, {16384, 3616});
  badChunkDigest.Chunks[1].SHA256 = "nope";

  const struct {
    const char* name;
    File file;
    std::string want;  // empty: valid
  } cases[] = {
      {"empty file", fileOf("x", 0, {}), ""},
      {"full then short", fileOf("x", 20000, {16384, 3616}), ""},
      {"one small chunk", fileOf("x", 10, {10}), ""},
      {"largest chunk", fileOf("x", 262144, {262144}), ""},
      {"short first", fileOf("x", 20000, {3616, 16384}), "invalid chunk 0"},
      {"short middle", fileOf("x", 16584, {16384, 100, 100}), "invalid chunk 1"},
      {"oversized", fileOf("x", 262145, {262145}), "invalid chunk 0"},
      {"zero chunk", fileOf("x", 10, {0, 10}), "invalid chunk 0"},
      {"negative chunk", fileOf("x", 10, {-1}), "invalid chunk 0"},
      {"past the end", fileOf("x", 20000, {16384, 3617}), "invalid chunk 1"},
      {"short of the end", fileOf("x", 20000, {16384, 3000}), "chunks do not cover file"},
      {"size without chunks", fileOf("x", 5, {}), "chunks do not cover file"},
      {"negative size", fileOf("x", -1, {}), "invalid file digest or length"},
      {"upper-case digest", upper, "invalid file digest or length"},
      {"bad chunk digest", badChunkDigest, "invalid chunk 1"},
  };
  for (const auto& c : cases) {
    auto got = c.file.Validate();
    // An empty want stands for a valid entry. The other branch uses ASSERT_FALSE because the next
    // line reads the error, which exists only on failure.
    if (c.want.empty()) {
      EXPECT_TRUE(got) << c.name << ": " << got.error().Message();
    } else {
      ASSERT_FALSE(got) << c.name;
      EXPECT_EQ(got.error().Message(), c.want) << c.name;
    }
  }
}

// The third release collects near misses: names that merely resemble devices, a leading dot, an
// inner space and a non-ASCII letter must all stay allowed.
TEST(ManifestValidateTest, AcceptsPlainReleases) {
  const std::vector<std::vector<File>> releases = {
      {program()},
      {fileOf("cache/icons/a.png", 0, {}), program(), fileOf("cache/x/y/z.swf", 10, {10})},
      {program(), fileOf("cache/console.png", 0, {}), fileOf("cache/com10", 0, {}), fileOf("cache/COM0", 0, {}),
       fileOf("cache/.hidden", 0, {}), fileOf("cache/a b.png", 0, {}), fileOf("cache/caf\u00e9", 0, {})},
  };
  for (const auto& files : releases) {
    auto got = Manifest{1, files}.validate();
    EXPECT_TRUE(got) << got.error().Message();
  }
}

// Expected texts show the path as %q quotes it, so a backslash appears doubled and a NUL as \x00.
// The NUL case passes its length, 9, because a plain literal would end at the NUL. A trailing dot
// or space gets the "ambiguous" message, even in a folder name.
TEST(ManifestValidateTest, RejectsPaths) {
  const struct {
    std::string path;
    std::string want;
  } cases[] = {
      {"Native.exe", "invalid release path \"Native.exe\""},
      {"native.exe/", "invalid release path \"native.exe/\""},
      {"", "invalid release path \"\""},
      {"cache", "invalid release path \"cache\""},
      {"cache/", "invalid release path \"cache/\""},
      {"Cache/a", "invalid release path \"Cache/a\""},
      {"other/a", "invalid release path \"other/a\""},
      {"/cache/a", "invalid release path \"/cache/a\""},
      {"cache//a", "invalid release path \"cache//a\""},
      {"cache/./a", "invalid release path \"cache/./a\""},
      {"cache/../native.exe", "invalid release path \"cache/../native.exe\""},
      {"cache/a/..", "invalid release path \"cache/a/..\""},
      {"cache/a\\b.png", "invalid release path \"cache/a\\\\b.png\""},
      {"cache/c:d", "invalid release path \"cache/c:d\""},
      {"cache/a\tb", "invalid release path \"cache/a\\tb\""},
      {std::string("cache/a\0b", 9), "invalid release path \"cache/a\\x00b\""},
      {"cache/NUL", "invalid release path \"cache/NUL\""},
      {"cache/x/con", "invalid release path \"cache/x/con\""},
      {"cache/nul.txt", "invalid release path \"cache/nul.txt\""},
      {"cache/aux .png", "invalid release path \"cache/aux .png\""},
      {"cache/COM1", "invalid release path \"cache/COM1\""},
      {"cache/lpt9.log", "invalid release path \"cache/lpt9.log\""},
      {"cache/com\u00b9", "invalid release path \"cache/com\u00b9\""},
      {"cache/CONIN$", "invalid release path \"cache/CONIN$\""},
      {"cache/a./b.png", "ambiguous release path \"cache/a./b.png\""},
      {"cache/a /b.png", "ambiguous release path \"cache/a /b.png\""},
      {"cache/b.png.", "ambiguous release path \"cache/b.png.\""},
      {"cache/b.png ", "ambiguous release path \"cache/b.png \""},
  };
  for (const auto& c : cases) {
    // The program entry is valid and the second entry is empty with no chunks, so the path is the
    // one thing that can fail.
    auto got = Manifest{1, {program(), fileOf(c.path, 0, {})}}.validate();
    ASSERT_FALSE(got) << c.path;
    EXPECT_EQ(got.error().Message(), c.want);
  }
}

// Several manifests break more than one rule to fix the order of checks: sequence 0 is reported
// before the bad file entry, and the uncovered 5 bytes of cache/a before the trailing dot of the
// later cache/b. entry. Paths are compared in lower case, but the message keeps the spelling of
// the second one.
TEST(ManifestValidateTest, RejectsReleases) {
  File badProgram = program();
  // Dropping the 3616-byte chunk leaves the declared size at 20000, so the remaining chunk no
  // longer covers the file.
  badProgram.Chunks.pop_back();
  const struct {
    const char* name;
    Manifest m;
    std::string want;
  } cases[] = {
      {"sequence 0 comes first", Manifest{0, {fileOf("bad", -1, {})}}, "release sequence must be positive"},
      {"no files", Manifest{1, {}}, "release missing native.exe"},
      {"no program", Manifest{1, {fileOf("cache/a", 0, {})}}, "release missing native.exe"},
      {"case-only duplicate",
       Manifest{1, {program(), fileOf("cache/icons/A.png", 0, {}), fileOf("cache/Icons/a.png", 0, {})}},
       "duplicate release path \"cache/Icons/a.png\""},
      {"program twice", Manifest{1, {program(), program()}}, "duplicate release path \"native.exe\""},
      {"entry error names the path", Manifest{1, {badProgram}}, "native.exe: chunks do not cover file"},
      {"first failure wins", Manifest{1, {program(), fileOf("cache/a", 5, {}), fileOf("cache/b.", 0, {})}},
       "cache/a: chunks do not cover file"},
  };
  for (const auto& c : cases) {
    auto got = c.m.validate();
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace clientpatch
