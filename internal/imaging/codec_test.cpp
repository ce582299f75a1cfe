/*
 * Checks that the signature picks the decoder: first Sniff alone on short byte strings, then
 * Decode on an unknown format, then DecodeFile on files in a temporary directory. The file cases
 * compare pixels with the picture that was written and check that the error texts name the path.
 */
#include "internal/imaging/codec.h"

#include <gtest/gtest.h>

#include "internal/imaging/decode_failures_test.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace imaging {
namespace {

TEST(Sniff, Signatures) {
  struct {
    std::string_view data;
    Format want;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n....", Format::PNG},
      {"\x89PNG\r\n\x1a", Format::Unknown},
      {"\xff\xd8", Format::JPEG},
      {"\xff\xd9\xff\xd8", Format::Unknown},
      {"GIF87a", Format::GIF},
      {"GIF89a...", Format::GIF},
      {"GIF88a", Format::Unknown},
      {"", Format::Unknown},
      {"CWS", Format::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(Sniff(bytes(c.data)), c.want) << c.data;
}

TEST(Decode, UnknownFormat) {
  auto img = Decode(bytes("BM...."));
  ASSERT_FALSE(img);
  EXPECT_EQ(img.error().Message(), "image: unknown format");
}

TEST(DecodeFile, ReadsAndDecodes) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  Image want = testkit::PatternImage(9, 4);
  auto path = tree.WritePNG("a/b.png", want);
  auto img = DecodeFile(path.string());
  ASSERT_TRUE(img) << img.error().Message();
  EXPECT_EQ(img->Pixels(), want.Pixels());

  // The signature is complete, so Sniff answers PNG and the error comes from the PNG decoder
  // rather than from the unknown-format branch.
  tree.Write("bad.png", "\x89PNG\r\n\x1a\nnothing");
  auto bad = DecodeFile(dir.file("bad.png"));
  ASSERT_FALSE(bad);
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(bad.error().Message().rfind(dir.file("bad.png") + ": png: ", 0), 0u) << bad.error().Message();

  auto missing = DecodeFile(dir.file("missing.png"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Message().find("missing.png"), std::string::npos) << missing.error().Message();
}

}  // namespace
}  // namespace imaging
