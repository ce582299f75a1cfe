/*
 * Tests signed update steps, from the bytes of the signed message up to staging a whole chain of
 * releases from a local HTTP feed. The fixture publishes four releases and lays out the oldest as
 * the running client; tests that download put the step archives they need into the feed
 * themselves. Going through stageSteps covers download, extraction and assembly together, while
 * extract hands one archive straight to ExtractStep without a feed. Both accept only the fixture
 * publisher's key, so a step it signed is refused only for what the test changed in it.
 */
#include "internal/clientpatch/step.h"

#include <gtest/gtest.h>

#include "internal/base/files.h"
#include "internal/clientpatch/stage_steps.h"
#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;

// Keeps the published bytes next to the manifest, because step messages are hashed over the exact
// bytes.
signedRelease signedOf(const testkit::Release& r) { return {r.manifest, r.latestJSON}; }

// Equal identities mean two paths lead to the same file on disk, which tells sharing from a copy
// with equal content.
fslink::Identity identity(const fs::path& p) { return fslink::Lstat(p).value().id; }

// Releases 4 to 7 of a client. Release 4 runs from its own folder; the feed
// serves the steps 4 -> 5 -> 6 -> 7.
class StepTest : public ::testing::Test {
 protected:
  // The contents are chosen so that each file takes another course: native.exe and map b never
  // change, the icon changes in 5 and returns to its old content in 6, map a changes in 5 and
  // again in 7, and n.png arrives in 6 and then stays.
  StepTest() {
    r4_ = pub_.Publish(4, {{"native.exe", "program 4"},
                           {"cache/icons/i.png", "icon 4"},
                           {"cache/maps/a.png", "map a 4"},
                           {"cache/maps/b.png", "map b 4"}});
    r5_ = pub_.Publish(5, {{"native.exe", "program 4"},
                           {"cache/icons/i.png", "icon 5"},
                           {"cache/maps/a.png", "map a 5"},
                           {"cache/maps/b.png", "map b 4"}});
    r6_ = pub_.Publish(6, {{"native.exe", "program 4"},
                           {"cache/icons/i.png", "icon 4"},
                           {"cache/maps/a.png", "map a 5"},
                           {"cache/maps/b.png", "map b 4"},
                           {"cache/new/n.png", "new 6"}});
    r7_ = pub_.Publish(7, {{"native.exe", "program 4"},
                           {"cache/icons/i.png", "icon 4"},
                           {"cache/maps/a.png", "map a 7"},
                           {"cache/maps/b.png", "map b 4"},
                           {"cache/new/n.png", "new 6"}});
    testkit::WriteRelease(running(), r4_);
    // The base folder has an icons folder too, so the chain test can tell that the staged link
    // leads to the running release's icons and not to these.
    testkit::WriteFile(base() / "icons" / "base.png", "base icon");
    fs::create_directories(stage());
  }

  fs::path base() const { return dir_.path() / "art"; }
  fs::path running() const { return dir_.path() / "updates" / "release-4"; }
  fs::path stage() const { return dir_.path() / "updates" / "release-next"; }
  fs::path feedRoot() const { return dir_.path() / "feed"; }

  // The archive bytes of a valid step signed with the fixture's key.
  std::string step(const testkit::Release& prev, const testkit::Release& next) const {
    return testkit::ZipArchive(testkit::StepEntries(pub_.Key(), prev, next));
  }
  // Each step is filed under the release it starts from, which is how the client asks for it: by
  // the digest of the release it already has.
  void publishChain() {
    testkit::PublishStep(feedRoot(), r4_, step(r4_, r5_));
    auto entries = testkit::StepEntries(pub_.Key(), r5_, r6_);
    // Metadata the download guard must inflate.
    entries[0].deflate = entries[1].deflate = true;
    testkit::PublishStep(feedRoot(), r5_, testkit::ZipArchive(entries));
    testkit::PublishStep(feedRoot(), r6_, step(r6_, r7_));
  }

  // target is the digest of the release to reach. The start is always release 4, given by its
  // release file and its folder.
  base::Result<> stageSteps(const std::string& url, const std::string& target, const StepProgress& progress = {}) {
    return StageSteps(PublicKeys{{pub_.Key().publicKey}}, Context(), url, stage(), running() / "native.exe",
                      running() / "cache", base(), r4_.latestJSON, target, progress);
  }

  // Writes the archive to the same path on each call. An empty dest only checks it.
  base::Result<signedRelease> extract(const std::string& archive, const fs::path& dest, const testkit::Release& prev) {
    testkit::WriteFile(dir_.path() / "step.zip", archive);
    return ExtractStep(PublicKeys{{pub_.Key().publicKey}}, Context(), dir_.path() / "step.zip", dest, signedOf(prev));
  }

  testkit::TempDir dir_;
  testkit::ReleasePublisher pub_;
  testkit::Release r4_, r5_, r6_, r7_;
};

// The format line fills bytes 0 to 18 and the first digest 19 to 82; a line feed at 83 puts the
// second digest at 84. Comparing with the testkit's message keeps the signing side and the
// checking side in agreement.
TEST_F(StepTest, MessageNamesBothReleases) {
  std::string m = stepMessage(r4_.latestJSON, r5_.latestJSON);
  EXPECT_EQ(m.size(), 149u);
  EXPECT_EQ(m, testkit::StepMessage(r4_.latestJSON, r5_.latestJSON));
  EXPECT_EQ(m.substr(19, 64), r4_.digest);
  EXPECT_EQ(m.substr(84, 64), r5_.digest);
}

TEST_F(StepTest, ChainReachesTheTargetAndSharesWhatDidNotChange) {
  if (!testkit::FolderLinksWork()) GTEST_SKIP() << "this system makes no folder links (wine 8.0 has no junctions)";
  publishChain();
  testkit::FeedServer server(feedRoot());
  std::vector<uint64_t> prepared;
  // The extra slashes check that a feed address ending in them still works.
  auto got = stageSteps(server.URL() + "//", r7_.digest, [&](uint64_t n) {
    prepared.push_back(n);
    // The call for 7 comes before step 7 is applied, so the folders seen here are those left by
    // steps 5 and 6.
    if (n != 7) return;
    // Step 6 brought the icon back and dropped step 5's copy of it; the
    // map changed by step 5 waits for step 7 to replace it.
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(stage())) folders.push_back(e.path());
    // Stops the callback before folders[0] is used on an empty list.
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].filename().string().starts_with("steps-"));
    EXPECT_FALSE(fs::exists(folders[0] / "5" / "cache" / "icons" / "i.png"));
    EXPECT_TRUE(fs::exists(folders[0] / "5" / "cache" / "maps" / "a.png"));
  });
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(prepared, (std::vector<uint64_t>{5, 6, 7}));

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(stage())) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  // The steps folder seen during the run must be gone by now.
  EXPECT_EQ(names, (std::vector<std::string>{"cache", "latest.json", "native.exe"}));
  EXPECT_EQ(base::ReadFile(stage() / "latest.json").value(), r7_.latestJSON);
  // No step changed the program, so the staged one is the running file itself and not a copy.
  EXPECT_EQ(identity(stage() / "native.exe"), identity(running() / "native.exe"));

  const fs::path cache = stage() / "cache";
  // The icons ended up as in release 4, so the whole folder is one link. The maps folder holds a
  // changed file and has to be a real directory, in which the unchanged map b is still shared.
  EXPECT_EQ(fslink::Lstat(cache / "icons").value().kind, fslink::Kind::Link);
  EXPECT_EQ(fs::read_symlink(cache / "icons"), fs::canonical(running() / "cache" / "icons"));
  EXPECT_EQ(fslink::Lstat(cache / "maps").value().kind, fslink::Kind::Directory);
  EXPECT_EQ(identity(cache / "maps" / "b.png"), identity(running() / "cache" / "maps" / "b.png"));
  EXPECT_EQ(base::ReadFile(cache / "maps" / "a.png").value(), "map a 7");
  // Only step 6 carried this file, so it must have been kept while step 7 was applied.
  EXPECT_EQ(base::ReadFile(cache / "new" / "n.png").value(), "new 6");
  EXPECT_EQ(base::ReadFile(cache / "icons" / "i.png").value(), "icon 4");
}

TEST_F(StepTest, StagingRefusals) {
  // No feed is set up at this address. The message shows that the digest was refused rather than a
  // download failing.
  auto same = stageSteps("http://127.0.0.1:1", r4_.digest);
  EXPECT_EQ(same.error().Message(), "expected a different release digest");
  // This has the 64 characters of a digest, so its length is not what gets it refused.
  auto malformed = stageSteps("http://127.0.0.1:1", std::string(64, 'A'));
  EXPECT_EQ(malformed.error().Message(), "expected a different release digest");
  EXPECT_TRUE(fs::is_empty(stage()));

  testkit::PublishStep(feedRoot(), r5_, step(r5_, r6_));  // nothing for release 4
  testkit::FeedServer server(feedRoot());
  auto missing = stageSteps(server.URL(), r5_.digest);
  ASSERT_FALSE(missing);
  // The release number in the message is the running one plus one, while the path holds the digest
  // of release 4.
  EXPECT_EQ(missing.error().Message(), "download release 5: /steps/" + r4_.digest + ".zip returned HTTP 404");
  EXPECT_TRUE(fs::is_empty(stage())) << "the steps folder goes on every way out";
}

// A feed that follows valid metadata with far more than the step announces
// is cut off long before the archive's 2 GiB limit.
TEST_F(StepTest, DownloadStopsWhenTheArchiveOutgrowsItsManifest) {
  // For this step the guard allows about 853,000 bytes beyond the two metadata entries, nearly all
  // of it room for zip headers. The 3 MiB of junk goes well past that.
  const std::string junk = testkit::RandomContent(3 << 20, 5);
  testkit::PublishStep(feedRoot(), r4_, step(r4_, r5_) + junk);
  testkit::FeedServer server(feedRoot());
  auto got = stageSteps(server.URL(), r5_.digest);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Message(), "download release 5: oversized update archive");

  // The metadata is checked as it arrives, not after the whole archive.
  testkit::TempDir other;
  // The files of release 5 under number 6, so the only thing wrong with a step from 4 is the gap.
  testkit::Release skip = pub_.Publish(6, r5_.files);
  testkit::PublishStep(other.path(), r4_, step(r4_, skip) + junk);
  testkit::FeedServer server2(other.path());
  auto ahead = stageSteps(server2.URL(), skip.digest);
  ASSERT_FALSE(ahead);
  // The junk would make this archive oversized as well; getting the sequence error instead shows
  // which check came first.
  EXPECT_EQ(ahead.error().Message(), "download release 5: expected consecutive releases");
}

TEST_F(StepTest, ExtractChecks) {
  testkit::ReleasePublisher stranger;
  // Builds new entries on each call, so one case's changes do not reach the next. They are the
  // release file, the signature, the icon and map a, at 0 to 3.
  auto entries = [&] { return testkit::StepEntries(pub_.Key(), r4_, r5_); };
  testkit::Release skip = pub_.Publish(6, r5_.files);
  // The blank leaves the payload, and so its signature, as it was.
  std::string spaced = r5_.latestJSON;
  // Placed right after the comma, where JSON allows a blank: the release file still parses but its
  // bytes differ.
  spaced.insert(spaced.find(",\"signature\"") + 1, " ");

  // Each case spoils one thing in a step from 4 to 5, or signs a different step, and the exact
  // message shows which check refused it.
  const struct {
    const char* name;
    std::vector<testkit::ZipEntry> entries;
    std::string err;
  } cases[] = {
      {"skips a release", testkit::StepEntries(pub_.Key(), r4_, skip), "expected consecutive releases"},
      {"signed for another start", testkit::StepEntries(pub_.Key(), r5_, r5_),
       "invalid step signature or previous release"},
      {"foreign signer", testkit::StepEntries(stranger.Key(), r4_, r5_), "invalid step signature or previous release"},
      {"noncanonical",
       [&] {
         auto e = entries();
         e[0].content = spaced;
         // Signed again over the spaced bytes, so the step signature fits and only the form of the
         // manifest is wrong.
         e[1].content = pub_.Key().Sign(testkit::StepMessage(r4_.latestJSON, spaced));
         return e;
       }(),
       "noncanonical release manifest"},
      {"files out of order",
       [&] {
         auto e = entries();
         // The message names the file expected at that place, not the one found there.
         std::swap(e[2], e[3]);
         return e;
       }(),
       "unexpected step entry for \"cache/icons/i.png\""},
      {"one file too many",
       [&] {
         auto e = entries();
         // Map b has its right content but did not change from 4 to 5, so a step may not carry it:
         // five entries where four are expected.
         e.push_back({"cache/maps/b.png", "map b 4"});
         return e;
       }(),
       "unexpected step file count"},
      {"one file too few",
       [&] {
         auto e = entries();
         e.pop_back();
         return e;
       }(),
       "unexpected step file count"},
      {"content not its digest",
       [&] {
         auto e = entries();
         // As long as the real "map a 5", so the size check passes and only the digest can catch
         // it.
         e[3].content = "map a 6";
         return e;
       }(),
       "invalid step file \"cache/maps/a.png\""},
      {"content of another size",
       [&] {
         auto e = entries();
         // Three bytes instead of seven, refused from the listed size before any content is read.
         e[3].content = "map";
         return e;
       }(),
       "unexpected step entry for \"cache/maps/a.png\""},
      {"signature as a folder",
       [&] {
         auto e = entries();
         // The name has no trailing slash, so the mode has to give the folder away.
         e[1].mode = 040755;
         return e;
       }(),
       "invalid step entry \"step.sig\""},
      {"signature as a link",
       [&] {
         auto e = entries();
         e[1].mode = 0120777;
         return e;
       }(),
       "invalid step entry \"step.sig\""},
      {"metadata swapped",
       [&] {
         auto e = entries();
         std::swap(e[0], e[1]);
         return e;
       }(),
       "invalid step entry \"latest.json\""},
      {"no signature", {testkit::ZipEntry{"latest.json", r5_.latestJSON}}, "missing step metadata"},
  };
  for (const auto& c : cases) {
    // A new folder each time, so that files left by one case cannot make the next fail for a
    // folder that is not empty.
    testkit::TempDir dest;
    auto got = extract(testkit::ZipArchive(c.entries), dest.path(), r4_);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.err) << c.name;
  }

  auto notZip = extract("not a zip archive", fs::path(), r4_);
  ASSERT_FALSE(notZip);
  // The wording comes from libzip, so only part of the message is compared.
  EXPECT_NE(notZip.error().Message().find("Not a zip archive"), std::string::npos) << notZip.error().Message();

  testkit::TempDir used;
  // Even an empty file makes the folder unfit, although the step itself is valid.
  testkit::WriteFile(used.path() / "x", "");
  EXPECT_EQ(extract(step(r4_, r5_), used.path(), r4_).error().Message(), "step requires an empty directory");
}

TEST_F(StepTest, ExtractWritesTheChangedFilesOrOnlyChecks) {
  // Without a destination the result still carries the verified release file.
  auto checked = extract(step(r4_, r5_), fs::path(), r4_);
  ASSERT_TRUE(checked) << checked.error().Message();
  EXPECT_EQ(checked->bytes, r5_.latestJSON);

  testkit::TempDir dest;
  auto got = extract(step(r4_, r5_), dest.path(), r4_);
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(got->manifest.Sequence, 5u);
  EXPECT_EQ(base::ReadFile(dest.path() / "cache" / "icons" / "i.png").value(), "icon 5");
  EXPECT_EQ(base::ReadFile(dest.path() / "cache" / "maps" / "a.png").value(), "map a 5");
  // Map b is the same in both releases, so the step neither carries nor writes it.
  EXPECT_FALSE(fs::exists(dest.path() / "cache" / "maps" / "b.png"));
  EXPECT_EQ(base::ReadFile(dest.path() / "latest.json").value(), r5_.latestJSON);
  EXPECT_TRUE(testkit::OwnerOnly(dest.path() / "latest.json"));
}

}  // namespace
}  // namespace clientpatch
