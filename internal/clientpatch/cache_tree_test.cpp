/*
 * Runs stageCache and shareAsset on real files in a temporary folder and inspects the tree that
 * results. A test publishes a manifest for the next release, stages it against the running one,
 * then compares link kinds, link targets and file identities, because content alone cannot tell
 * sharing from copying. The manifest in installed_ counts as the running release, so a test that
 * replaces it must do so before staging. The new cache folder must not exist when staging starts,
 * which is why tests that stage more than once remove or rename it in between.
 */
#include "internal/clientpatch/cache_tree.h"

#include <gtest/gtest.h>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;

// The tree shares unchanged folders through links of its own.
constexpr const char* noLinks = "this system makes no folder links (wine 8.0 has no junctions)";

// Lstat looks at the entry itself, so a junction shows as Link and not as the Directory it leads
// to.
fslink::Kind kindOf(const fs::path& p) { return fslink::Lstat(p).value().kind; }
// Two paths with equal identities are one file under two names, which proves a hard link where
// equal content would also fit a copy.
fslink::Identity identity(const fs::path& p) { return fslink::Lstat(p).value().id; }

// An updates folder: base artwork, release 1 running with its own artwork
// folder, a stage for the next release, and a folder of extracted files.
class CacheTreeTest : public ::testing::Test {
 protected:
  // The maps folder exists in both trees with different files, icons only in the base, so a test
  // can tell which tree an entry came from. The files y.png, d.png, s.swf and readme.txt are on
  // disk but in no manifest.
  CacheTreeTest() {
    testkit::WriteFile(base() / "icons" / "a.png", "base a");
    testkit::WriteFile(base() / "maps" / "m.png", "base map");
    testkit::WriteFile(current() / "maps" / "x.png", "x 1");
    testkit::WriteFile(current() / "maps" / "y.png", "y 1");
    testkit::WriteFile(current() / "maps" / "deep" / "d.png", "d 1");
    testkit::WriteFile(current() / "sprites" / "s.swf", "s 1");
    testkit::WriteFile(current() / "readme.txt", "readme");
    // Only the parent is made, since the cache folder in it must be absent when staging starts.
    fs::create_directories(stage());
    installed_ =
        manifest(1, {{"cache/maps/x.png", "x 1"}, {"cache/icons/a.png", "release a"}, {"cache/only.txt", "o"}});
  }

  fs::path base() const { return dir_.path() / "art"; }
  fs::path current() const { return dir_.path() / "updates" / "release-1" / "cache"; }
  fs::path stage() const { return dir_.path() / "updates" / "release-2"; }
  fs::path newCache() const { return stage() / "cache"; }

  // Each manifest gets a program file in front, so manifest(2, {}) is still a release with one
  // file, but has no path under cache/.
  Manifest manifest(uint64_t seq, std::vector<testkit::ReleaseFile> files) {
    files.insert(files.begin(), {"native.exe", "program"});
    return pub_.Publish(seq, std::move(files)).manifest;
  }
  // The release path is chosen separately, as the key of the extractedFiles map; rel only places
  // the file on disk, for example x.png for cache/maps/x.png.
  fs::path extractedFile(const std::string& rel, const std::string& content) {
    fs::path p = dir_.path() / "extracted" / rel;
    testkit::WriteFile(p, content);
    return p;
  }
  // Reads installed_ at the time of the call and always passes current() as the running folder.
  base::Result<> stage(const Manifest& next, const extractedFiles& extracted = {}) {
    return stageCache(Context(), newCache(), current(), base(), extracted, installed_, next);
  }

  testkit::TempDir dir_;
  testkit::ReleasePublisher pub_;
  Manifest installed_;
};

TEST_F(CacheTreeTest, ProgramOnlyReleaseHasNoArtworkFolder) {
  ASSERT_TRUE(stage(manifest(2, {})));
  // symlink_status does not follow links, so even a junction leading nowhere would be noticed
  // here.
  EXPECT_FALSE(fs::exists(fs::symlink_status(newCache())));
}

TEST_F(CacheTreeTest, NoArtworkChangeIsOneJunction) {
  if (!testkit::FolderLinksWork()) GTEST_SKIP() << noLinks;
  ASSERT_TRUE(stage(installed_));
  EXPECT_EQ(kindOf(newCache()), fslink::Kind::Link);
  // The junction is expected to hold the resolved path, so the comparison still works when the
  // temporary folder is itself reached through a link.
  EXPECT_EQ(fs::read_symlink(newCache()), fs::canonical(current()));
}

// A running release without artwork of its own runs on the base folder,
// which the new tree then shares.
TEST_F(CacheTreeTest, ProgramOnlyRunningReleaseSharesTheBase) {
  if (!testkit::FolderLinksWork()) GTEST_SKIP() << noLinks;
  // The files under current() stay on disk; what changes is that the running manifest no longer
  // lists artwork, and that alone makes the base the source.
  installed_ = manifest(1, {});
  fs::path added = extractedFile("new.png", "new");
  ASSERT_TRUE(stage(manifest(2, {{"cache/maps/new.png", "new"}}), {{"cache/maps/new.png", added}}));
  EXPECT_EQ(fs::read_symlink(newCache() / "icons"), fs::canonical(base() / "icons"));
  EXPECT_EQ(identity(newCache() / "maps" / "m.png"), identity(base() / "maps" / "m.png"));
  EXPECT_EQ(identity(newCache() / "maps" / "new.png"), identity(added));
}

TEST_F(CacheTreeTest, OneChangedFileMakesRealFoldersOnlyOnItsWay) {
  if (!testkit::FolderLinksWork()) GTEST_SKIP() << noLinks;
  // Only x.png changes. The other two are listed again with their old content, because leaving
  // them out would count as dropping them.
  Manifest next =
      manifest(2, {{"cache/maps/x.png", "x 2"}, {"cache/icons/a.png", "release a"}, {"cache/only.txt", "o"}});
  fs::path x2 = extractedFile("x.png", "x 2");
  ASSERT_TRUE(stage(next, {{"cache/maps/x.png", x2}}));

  EXPECT_EQ(kindOf(newCache()), fslink::Kind::Directory);
  EXPECT_EQ(kindOf(newCache() / "maps"), fslink::Kind::Directory);
  EXPECT_EQ(identity(newCache() / "maps" / "x.png"), identity(x2));
  // Files beside the change are carried over from the folder on disk, even though no manifest
  // lists y.png or readme.txt.
  EXPECT_EQ(identity(newCache() / "maps" / "y.png"), identity(current() / "maps" / "y.png"));
  EXPECT_EQ(identity(newCache() / "readme.txt"), identity(current() / "readme.txt"));
  // The folder maps/deep shows that a subfolder of a real folder is still shared whole.
  for (const char* folder : {"sprites", "maps/deep"}) {
    EXPECT_EQ(kindOf(newCache() / folder), fslink::Kind::Link) << folder;
    EXPECT_EQ(fs::read_symlink(newCache() / folder), fs::canonical(current() / folder)) << folder;
  }

  // The next release, staged from this one, goes through its junctions.
  installed_ = next;
  fs::path updates = dir_.path() / "updates";
  // Moving the finished release aside frees the path newCache() returns. Its junctions lead into
  // release-1, which stays put, so they survive the move.
  fs::rename(stage(), updates / "release-2-done");
  fs::create_directories(stage());
  Manifest third = manifest(3, {{"cache/maps/x.png", "x 2"},
                                {"cache/icons/a.png", "release a"},
                                {"cache/only.txt", "o"},
                                {"cache/sprites/t.swf", "t 3"}});
  // Called directly because stage() would pass release-1's folder as the running one.
  auto got = stageCache(Context(), newCache(), updates / "release-2-done" / "cache", base(),
                        {{"cache/sprites/t.swf", extractedFile("t.swf", "t 3")}}, installed_, third);
  ASSERT_TRUE(got) << got.error().Message();
  // In release 2 sprites was a junction into release-1. Adding t.swf makes it a real folder, and
  // s.swf is linked to the file found behind that junction.
  EXPECT_EQ(identity(newCache() / "sprites" / "s.swf"), identity(current() / "sprites" / "s.swf"));
  // In release 2 maps was a real folder, so the junction leads there and not to release-1.
  EXPECT_EQ(fs::read_symlink(newCache() / "maps"), fs::canonical(updates / "release-2-done" / "cache" / "maps"));
}

TEST_F(CacheTreeTest, DroppedFilesBringTheBaseBackOrDisappear) {
  if (!testkit::FolderLinksWork()) GTEST_SKIP() << noLinks;
  // Nothing is extracted: x.png keeps its content, and the two dropped files need no new source.
  // The base has an icons/a.png to fall back on but no only.txt.
  Manifest next = manifest(2, {{"cache/maps/x.png", "x 1"}});
  ASSERT_TRUE(stage(next));
  EXPECT_EQ(base::ReadFile(newCache() / "icons" / "a.png").value(), "base a");
  EXPECT_FALSE(fs::exists(fs::symlink_status(newCache() / "only.txt")));
}

TEST_F(CacheTreeTest, Refusals) {
  // One file serves every path, as the conflicts are about names and not content.
  fs::path file = extractedFile("f", "f");
  const struct {
    const char* name;
    std::vector<testkit::ReleaseFile> files;
    extractedFiles extracted;
    std::string err;
  } cases[] = {
      {"missing extracted", {{"cache/maps/x.png", "x 2"}}, {}, "missing extracted asset \"cache/maps/x.png\""},
      {"file and folder",
       {{"cache/new", "n"}, {"cache/NEW/b.png", "b"}},
       {{"cache/new", file}, {"cache/NEW/b.png", file}},
       "conflicting asset paths at \"cache/NEW/b.png\""},
      {"folder then file",
       {{"cache/new/b.png", "b"}, {"cache/new", "n"}},
       {{"cache/new", file}, {"cache/new/b.png", file}},
       "conflicting asset paths at \"cache/new\""},
  };
  // Names are matched by lower-cased element, so cache/new and cache/NEW meet. The error quotes
  // the path entered second, which is why the two orders expect different paths.
  for (const auto& c : cases) {
    auto got = stage(manifest(2, c.files), c.extracted);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.err) << c.name;
    // A refused staging may leave part of a tree, and the next case needs the path free.
    fs::remove_all(newCache());
  }
  // Equal manifests ask for no change, yet an empty running folder is still refused.
  auto noFolder = stageCache(Context(), newCache(), fs::path(), base(), {}, installed_, installed_);
  EXPECT_EQ(noFolder.error().Message(), "missing cache directory");
}

// The tree never reaches through a link it did not make, nor shares a
// device or pipe.
TEST_F(CacheTreeTest, ForeignLinksAndSpecialEntriesAreRefused) {
  testkit::TempDir outside;
  if (!testkit::LinkFolder(outside.path(), current() / "planted")) GTEST_SKIP() << noLinks;
  // The change to x.png makes the root a real folder, so its other entries, planted among them,
  // are gone through one by one.
  Manifest next =
      manifest(2, {{"cache/maps/x.png", "x 2"}, {"cache/icons/a.png", "release a"}, {"cache/only.txt", "o"}});
  extractedFiles x2{{"cache/maps/x.png", extractedFile("x.png", "x 2")}};
  auto planted = stage(next, x2);
  ASSERT_FALSE(planted);
  EXPECT_EQ(planted.error().Message(), "unsupported cache entry " + base::Quote((current() / "planted").string()));

  // Removes the link alone; the folder it leads to is kept.
  fs::remove(current() / "planted");
  fs::remove_all(newCache());
  // The same files are now behind a link into a folder that is not trusted, and this time the link
  // lies on the way to the change.
  fs::rename(current() / "maps", dir_.path() / "elsewhere");
  ASSERT_TRUE(testkit::LinkFolder(dir_.path() / "elsewhere", current() / "maps"));
  auto through = stage(next, x2);
  ASSERT_FALSE(through) << "a changed folder reached through a foreign link";
  EXPECT_EQ(through.error().Message(), "unsupported cache entry " + base::Quote((current() / "maps").string()));

  fs::remove(current() / "maps");
  fs::remove_all(newCache());
  // Comes last, so a system without named pipes has still checked both link cases.
  if (!testkit::MakeFifo(current() / "pipe")) GTEST_SKIP() << "this file system has no named pipes";
  auto pipe = stage(next, x2);
  ASSERT_FALSE(pipe);
  EXPECT_EQ(pipe.error().Message(), "unsupported cache entry " + base::Quote((current() / "pipe").string()));
}

TEST_F(CacheTreeTest, ShareAssetLinksOrCopies) {
  fs::path a = extractedFile("a", "content");
  ASSERT_TRUE(shareAsset(a, dir_.path() / "linked"));
  EXPECT_EQ(identity(a), identity(dir_.path() / "linked"));
  // With no source, neither the link nor the fallback copy can work, and the caller still learns
  // that the file was missing.
  auto missing = shareAsset(dir_.path() / "absent", dir_.path() / "b");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
}

}  // namespace
}  // namespace clientpatch
