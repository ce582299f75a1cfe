// The release driver over real signed release folders: which installed
// release is chosen, what a damaged one does to a client started directly
// and to one started as a release, and the run of an installed release.
#include "cmd/native/release_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "cmd/native/run_end.h"
#include "cmd/native/signin.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "internal/base/system.h"
#include "testkit/release_publisher.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Every test gets a fresh folder, a signing key of its own and options that trust that key alone.
// A test writes signed release folders, may name one in current, sets the two environment
// variables and calls selectedRelease, startUpdates or enterTransition, then checks the result,
// the options as changed and the recorded sequence. The environment and the release sequence
// belong to the process, so they outlast a test; the destructor clears the variables, while a
// sequence stays until another start stores one.
class releaseDriver : public ::testing::Test {
 protected:
  releaseDriver() {
    opt = nativetest::parseOptions({});
    opt.updates = "http://127.0.0.1:1/updates";
    opt.updateKey = publisher.Key().PublicBase64();
    // Not created here: startUpdates or the install helpers make it, so a test can check the
    // permissions it is given.
    opt.updateDir = (dir.path() / "updates").string();
    opt.cache = "art-of-the-command-line";
    // The sequence expected wherever no installed release is taken.
    opt.bundledSequence = 4;
    auto k = clientpatch::ParsePublicKeys(opt.updateKey);
    // A throw, because a fatal gtest assertion cannot be used in a constructor.
    if (!k) throw std::runtime_error(k.error().Message());
    keys = *k;
  }
  ~releaseDriver() override {
    // startUpdates takes both variables out itself, but not when it returns early on its options,
    // so a value could otherwise reach the next test.
    base::sys::UnsetEnv("BRENLO_GENERATION");
    base::sys::UnsetEnv("BRENLO_HANDOFF");
  }
  // Installs a release of the sequence under the folder name; native.exe
  // is the system shell, so that a run of it does what its arguments say.
  fs::path install(const std::string& name, uint64_t seq, bool art = false) {
    return installBy(publisher, fs::path(opt.updateDir) / name, seq, art);
  }
  // The publisher and the place are parameters so that a release can be signed by another key or
  // lie under v2.
  fs::path installBy(const testkit::ReleasePublisher& by, const fs::path& at, uint64_t seq, bool art = false) {
    std::vector<testkit::ReleaseFile> files = {{"native.exe", shell()}};
    // A second file in the signed list is what makes startUpdates switch to the release's own
    // cache folder.
    if (art) files.push_back({"cache/readme.txt", "art"});
    testkit::WriteRelease(at, by.Publish(seq, files));
    // Starting the program needs the execute bit.
    fs::permissions(at / "native.exe", fs::perms::owner_all);
    return at;
  }
  static std::string shell() {
    auto s = base::ReadFile("/bin/sh");
    if (!s) throw std::runtime_error(s.error().Message());
    return *s;
  }
  void setCurrent(const std::string& text) {
    fs::create_directories(opt.updateDir);
    // Written exactly as given: a line end in the text reaches the name check.
    testkit::WriteFile(fs::path(opt.updateDir) / "current", text);
  }

  testkit::TempDir dir;
  testkit::ReleasePublisher publisher;
  clientpatch::PublicKeys keys;
  options opt;
};

TEST_F(releaseDriver, WhichInstalledReleaseIsChosen) {
  install("release-good", 9);
  const fs::path tampered = install("release-tampered", 10);
  // Replaced after signing, so the envelope still verifies and the failure has to come from the
  // digest comparison.
  testkit::WriteFile(tampered / "native.exe", "#!/bin/sh\n");
  testkit::ReleasePublisher other;
  // Properly signed, but by a key outside the trusted list, so it fails at the signature, before
  // its program is opened.
  testkit::WriteRelease(fs::path(opt.updateDir) / "release-foreign", other.Publish(11, {{"native.exe", "x"}}));
  // A generation wins over current, which is then not read: "release-good" is chosen though
  // current says "release-bad". The malformed names fail before a folder is opened, while
  // "release-missing" is well formed and fails on reading its latest.json.
  struct testCase {
    const char* current;  // null: no current file
    std::string generation;
    uint64_t want;  // 0: none chosen
    std::string err;
  } cases[] = {
      {nullptr, "", 0, ""},
      {"release-good", "", 9, ""},
      {"release-bad", "release-good", 9, ""},
      {"release-good\n", "", 0, "invalid installed release"},
      {"../release-good", "", 0, "invalid installed release"},
      {"release-good/x", "", 0, "invalid installed release"},
      {"good", "", 0, "invalid installed release"},
      {"release-a b", "", 0, "invalid installed release"},
      {"release-tampered", "", 0, "installed executable does not match signed release"},
      {"release-foreign", "", 0, "signature"},
      {nullptr, "release-missing", 0, "latest.json"},
  };
  for (const testCase& c : cases) {
    std::error_code ec;
    fs::remove(fs::path(opt.updateDir) / "current", ec);
    if (c.current) setCurrent(c.current);
    auto r = selectedRelease(opt.updateDir, c.generation, keys);
    const std::string name = c.current ? c.current : c.generation;
    if (!c.err.empty()) {
      ASSERT_FALSE(r) << name;
      EXPECT_NE(r.error().Message().find(c.err), std::string::npos) << name << ": " << r.error().Message();
      continue;
    }
    ASSERT_TRUE(r) << name << ": " << r.error().Message();
    // Success with an empty optional means there is nothing installed; it counts as 0 here.
    EXPECT_EQ(*r ? (*r)->sequence : 0, c.want) << name;
    if (*r) {
      // The program must still be open, since replacement passes this descriptor on to the start.
      EXPECT_GE((*r)->program.Fd(), 0);
    }
  }
}

TEST_F(releaseDriver, ADirectStartWithoutAReleaseRunsTheBundledClient) {
  // An empty generation counts as a direct start, and a hand-over flag other than "1" as no
  // hand-over. Both are set so that their removal can be seen below.
  base::sys::SetEnv("BRENLO_GENERATION", "");
  base::sys::SetEnv("BRENLO_HANDOFF", "0");
  auto u = startUpdates({}, opt);
  ASSERT_TRUE(u) << u.error().Message();
  // A null pointer is also a success, the one for running without an updater, so it needs its own
  // check.
  ASSERT_TRUE(*u);
  EXPECT_FALSE((*u)->restoring);
  EXPECT_EQ(releaseSequence(), 4u);
  EXPECT_EQ(opt.cache, "art-of-the-command-line");
  EXPECT_EQ(std::getenv("BRENLO_GENERATION"), nullptr);
  EXPECT_EQ(std::getenv("BRENLO_HANDOFF"), nullptr);
  EXPECT_EQ(fs::status(opt.updateDir).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(releaseDriver, ADamagedCurrentStopsOnlyAProcessStartedAsARelease) {
  // The trailing slash leaves the path with an empty file name, so the name is refused.
  setCurrent("release-none/");
  auto direct = startUpdates({}, opt);
  ASSERT_TRUE(direct) << "a direct start goes on: " << direct.error().Message();
  EXPECT_EQ(releaseSequence(), 4u);

  // Now the generation decides, and the same kind of failure is returned instead of logged.
  base::sys::SetEnv("BRENLO_GENERATION", "release-missing");
  auto asRelease = startUpdates({}, opt);
  ASSERT_FALSE(asRelease);
  EXPECT_NE(asRelease.error().Message().find("latest.json"), std::string::npos) << asRelease.error().Message();
}

TEST_F(releaseDriver, AProcessStartedAsAReleaseTakesItsSequenceAndArt) {
  const fs::path plain = install("release-plain", 12);
  const fs::path withArt = install("release-art", 13, true);
  struct testCase {
    const char* name;
    uint64_t sequence;
    std::string cache;
  } cases[] = {
      {"release-plain", 12, "art-of-the-command-line"},
      {"release-art", 13, (withArt / "cache").string()},
  };
  for (const testCase& c : cases) {
    // startUpdates overwrites the cache option, so it is put back before each start.
    opt.cache = "art-of-the-command-line";
    // Set again for each case because startUpdates removes the variables.
    base::sys::SetEnv("BRENLO_GENERATION", c.name);
    base::sys::SetEnv("BRENLO_HANDOFF", "1");
    auto u = startUpdates({}, opt);
    ASSERT_TRUE(u) << c.name << ": " << u.error().Message();
    EXPECT_TRUE((*u)->restoring) << c.name;
    EXPECT_EQ((*u)->generation, c.name);
    EXPECT_EQ(releaseSequence(), c.sequence) << c.name;
    EXPECT_EQ(opt.cache, c.cache) << c.name;
  }
}

// A client started directly that finds a good release runs it with its own
// arguments, as that release, and ends as it ends.
TEST_F(releaseDriver, AnInstalledReleaseRunsInPlaceOfTheClient) {
  install("release-run", 20);
  setCurrent("release-run");
  const std::string out = (dir.path() / "out.txt").string();
  struct testCase {
    std::string script;
    std::string err;  // empty: the run ended well
  } cases[] = {
      {"echo \"$BRENLO_GENERATION ${BRENLO_HANDOFF-none} $0\" > " + out, ""},
      {"exit 3", "installed release exited with status 3"},
  };
  for (const testCase& c : cases) {
    // Set to show that it is dropped: the child must see no flag.
    base::sys::SetEnv("BRENLO_HANDOFF", "1");
    // The installed program is the shell, so these arguments make it run the script.
    opt.args = {"-c", c.script};
    auto u = startUpdates({}, opt);
    // Even a good run comes back as an error, InstalledReleaseExited, which tells the caller to
    // stop.
    ASSERT_FALSE(u);
    if (c.err.empty()) {
      EXPECT_TRUE(u.error().Is(InstalledReleaseExited())) << u.error().Message();
    } else {
      EXPECT_EQ(u.error().Message(), c.err);
    }
  }
  auto written = base::ReadFile(out);
  ASSERT_TRUE(written);
  // With -c and no further operand, the shell's $0 is the name it was started by, here the
  // release's program path.
  const std::string program = (fs::path(opt.updateDir) / "release-run" / "native.exe").string();
  EXPECT_EQ(*written, "release-run none " + program + "\n") << "no hand-over flag reaches a plain run";
}

// The version text names the release this process runs, and the bundled
// one only while no release sequence was recorded.
TEST_F(releaseDriver, TheVersionTextNamesTheReleaseRunning) {
  install("release-twelve", 12);
  base::sys::SetEnv("BRENLO_GENERATION", "release-twelve");
  auto u = startUpdates({}, opt);
  ASSERT_TRUE(u) << u.error().Message();
  // The running release, 12, wins over the bundled 4.
  EXPECT_TRUE(clientVersionText(opt).starts_with("release 12")) << clientVersionText(opt);
  EXPECT_TRUE(versionText(0, 4).starts_with("release 4")) << versionText(0, 4);
  EXPECT_TRUE(versionText(0, 0).starts_with("dev")) << versionText(0, 0);
}

TEST_F(releaseDriver, AKeyTransitionNeedsTheKeyInUseFirst) {
  testkit::ReleasePublisher next, stranger;
  const std::string good = publisher.Key().PublicBase64() + "," + next.Key().PublicBase64();
  struct testCase {
    std::string list;
    bool ok;
  } cases[] = {
      {good, true},
      {next.Key().PublicBase64(), false},
      {stranger.Key().PublicBase64() + "," + next.Key().PublicBase64(), false},
      {next.Key().PublicBase64() + "," + publisher.Key().PublicBase64(), false},
      {"not keys", false},
  };
  for (const testCase& c : cases) {
    // A copy, as a successful transition rewrites the folder, the feed and the key.
    options o = opt;
    // Both trailing slashes are stripped before "/v2" is added.
    o.updates = "http://127.0.0.1:1/updates//";
    auto k = enterTransition(keys, c.list, o);
    ASSERT_EQ(bool(k), c.ok) << c.list;
    if (!c.ok) {
      EXPECT_EQ(k.error().Message(), "transition keys do not match the installed owner");
      // The keys are compared before anything changes, so a refusal leaves the folder option as it
      // was.
      EXPECT_EQ(o.updateDir, opt.updateDir);
      continue;
    }
    EXPECT_EQ(k->Keys.size(), 2u);
    EXPECT_EQ(o.updates, "http://127.0.0.1:1/updates/v2");
    EXPECT_EQ(o.updateKey, c.list);
    EXPECT_EQ(o.updateDir, (fs::path(opt.updateDir) / "v2").string());
    EXPECT_EQ(fs::status(o.updateDir).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

// A launcher release of the old key moves to the two keys, and runs the
// newer release that the new key signed, unless it takes over a session.
TEST_F(releaseDriver, ATransitionRunsTheNewerReleaseOfTheNewKey) {
  testkit::ReleasePublisher next;
  const std::string list = publisher.Key().PublicBase64() + "," + next.Key().PublicBase64();
  const fs::path v2 = fs::path(opt.updateDir) / "v2";
  // Signed by the new key and numbered 30, above the 20 of the old release; an equal or lower
  // number would not be run.
  installBy(next, v2 / "release-new", 30);
  testkit::WriteFile(v2 / "current", "release-new");
  // Needs no current file beside it, as the generation names it.
  install("release-old", 20);
  const std::string out = (dir.path() / "out.txt").string();
  struct testCase {
    const char* name;
    bool quillane;
    const char* handoff;
    bool runs;
  } cases[] = {
      {"launcher release", true, "0", true},
      {"hand-over child", true, "1", false},
      {"no launcher", false, "0", false},
  };
  for (const testCase& c : cases) {
    std::error_code ec;
    // Otherwise the first case's output would look like a run in the later ones.
    fs::remove(out, ec);
    // A fresh copy keeps the move to v2 out of the next case, which must find release-old in the
    // original folder.
    options o = opt;
    o.quillane = c.quillane;
    o.args = {"-c", "echo $BRENLO_GENERATION > " + out};
    base::sys::SetEnv("BRENLO_GENERATION", "release-old");
    base::sys::SetEnv("BRENLO_HANDOFF", c.handoff);
    auto u = startUpdates({}, o, list);
    if (c.runs) {
      ASSERT_FALSE(u) << c.name;
      EXPECT_TRUE(u.error().Is(InstalledReleaseExited())) << c.name << ": " << u.error().Message();
      // The child has ended by the time startUpdates returns, so its output is complete.
      EXPECT_EQ(base::ReadFile(out).value_or(""), "release-new\n") << c.name;
    } else {
      ASSERT_TRUE(u) << c.name << ": " << u.error().Message();
      EXPECT_FALSE(fs::exists(out)) << c.name;
      EXPECT_EQ(releaseSequence(), 20u) << c.name;
      // The hand-over child has moved to the new folder and keys although it ran nothing newer;
      // without the launcher option the folder stays.
      EXPECT_EQ(o.updateDir, c.quillane ? v2.string() : opt.updateDir) << c.name;
    }
  }
}

}  // namespace
