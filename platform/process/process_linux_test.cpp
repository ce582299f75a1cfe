/*
 * Runs real system programs through Process::Start and checks what they wrote, how they ended and
 * which errors come back. Most tests fill an Options, start the child, Wait for it and only then
 * read the files it wrote. Where pipes are used, the child's input has to be closed before its
 * output is read to the end. The tests expect /bin/sh, /bin/cat, /bin/sleep, /bin/true and
 * /bin/false to exist.
 */
#include "platform/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testkit/tempdir.h"

namespace process {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Reads until end of file, so it returns only after every write end of a pipe is closed.
std::string readAll(int fd) {
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  return out;
}

// Owns its descriptor, which is close-on-exec: a child gets the file only through a Stream.
struct fileFd {
  int fd;
  explicit fileFd(const fs::path& p) : fd(::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
  ~fileFd() { ::close(fd); }
};

TEST(Process, RedirectsEnvironmentAndWorkingFolder) {
  testkit::TempDir tmp;
  fs::create_directory(tmp.path() / "work");
  ::setenv("PROCESS_TEST_KEPT", "kept", 1);
  ::setenv("PROCESS_TEST_REPLACED", "old", 1);
  ::setenv("PROCESS_TEST_BLANKED", "secret", 1);
  ::setenv("PROCESS_TEST_REMOVED", "gone", 1);
  fileFd out(tmp.path() / "out"), err(tmp.path() / "err");

  Options o;
  o.program = "/bin/sh";
  // The argument after the script becomes $0, so $# is 1 and $1 is the whole last argument, blanks
  // and $ intact. ${NAME-unset} prints "unset" only for a variable that does not exist, which
  // tells a blanked one (empty field) from a removed one.
  o.args = {"-c",
            "cat; echo \"$PROCESS_TEST_KEPT|$PROCESS_TEST_REPLACED|$PROCESS_TEST_NEW|"
            "${PROCESS_TEST_BLANKED-unset}|${PROCESS_TEST_REMOVED-unset}|$#|$1\"; pwd; echo oops >&2; exit 3",
            "sh", "one arg; with $ and spaces"};
  o.dir = tmp.path() / "work";
  o.setEnv = {{"PROCESS_TEST_REPLACED", "new"}, {"PROCESS_TEST_NEW", "added"}, {"PROCESS_TEST_BLANKED", ""}};
  o.unsetEnv = {"PROCESS_TEST_REMOVED"};
  o.in = Stream::Null();
  o.out = Stream::Fd(out.fd);
  o.err = Stream::Fd(err.fd);
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e) << e.error().Message();
  EXPECT_EQ(e->status, 3);
  EXPECT_EQ(e->signal, 0);
  EXPECT_FALSE(e->Success());

  EXPECT_EQ(slurp(tmp.path() / "out"),
            "kept|new|added||unset|1|one arg; with $ and spaces\n" + (tmp.path() / "work").string() + "\n");
  EXPECT_EQ(slurp(tmp.path() / "err"), "oops\n");
  // The caller's environment is untouched.
  EXPECT_STREQ(std::getenv("PROCESS_TEST_REPLACED"), "old");
}

TEST(Process, PipesCarryDataBothWays) {
  Options o;
  o.program = "/bin/cat";
  o.in = Stream::Pipe();
  o.out = Stream::Pipe();
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  ASSERT_GE(p->Stdin(), 0);
  ASSERT_GE(p->Stdout(), 0);
  EXPECT_EQ(p->Stderr(), -1);
  // The length is given because of the NUL in the middle. Three bytes fit in the pipe, so the
  // write does not wait for cat.
  ASSERT_EQ(::write(p->Stdin(), "R\0G", 3), 3);
  // cat ends at the end of its input; with this end still open, readAll would wait forever.
  p->CloseStdin();
  EXPECT_EQ(readAll(p->Stdout()), std::string("R\0G", 3));
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Success());
}

TEST(Process, StandardStreamDescriptorCanBePassedAsItself) {
  // Handing the child the caller's own stderr (fd 2) must still reach it.
  testkit::TempDir tmp;
  fileFd f(tmp.path() / "log");
  int saved = ::dup(STDERR_FILENO);
  // Fd 2 becomes the log and is then marked close-on-exec. Start copies it to 3 or above and dup2s
  // that onto 2, which leaves the child's fd 2 open across the exec.
  ASSERT_EQ(::dup2(f.fd, STDERR_FILENO), STDERR_FILENO);
  ::fcntl(STDERR_FILENO, F_SETFD, FD_CLOEXEC);
  Options o;
  o.program = "/bin/sh";
  o.args = {"-c", "echo to-log >&2"};
  o.err = Stream::Fd(STDERR_FILENO);
  // The real stderr is restored before any assertion on the result, since a failing one returns
  // from the test at once.
  auto p = Process::Start(o);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ASSERT_TRUE(p) << p.error().Message();
  ASSERT_TRUE(p->Wait());
  EXPECT_EQ(slurp(tmp.path() / "log"), "to-log\n");
}

TEST(AppendFile, ChildrenAddToWhatIsThere) {
  testkit::TempDir tmp;
  const fs::path log = tmp.path() / "log";
  // The second round opens the file the first one made; O_APPEND puts its line after the existing
  // one.
  for (const char* line : {"first", "second"}) {
    auto f = AppendFile::Open(log);
    ASSERT_TRUE(f) << f.error().Message();
    Options o;
    o.program = "/bin/sh";
    o.args = {"-c", std::string("echo ") + line + " >&2"};
    o.err = Stream::Fd(f->Fd());
    auto p = Process::Start(o);
    ASSERT_TRUE(p) << p.error().Message();
    ASSERT_TRUE(p->Wait());
  }
  EXPECT_EQ(slurp(log), "first\nsecond\n");
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // Open creates the file but not its parent folder.
  auto missing = AppendFile::Open(tmp.path() / "none" / "log");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(),
            "open " + (tmp.path() / "none" / "log").string() + ": no such file or directory");
}

TEST(Process, RelativeProgramIsTakenFromTheCallersFolder) {
  testkit::TempDir tmp;
  Options o;
  // Start makes the path absolute before the child changes folder; resolved from the temporary
  // folder, it would name something else.
  o.program = fs::relative("/bin/true", fs::current_path());
  ASSERT_TRUE(o.program.is_relative());
  o.dir = tmp.path();
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Success());
}

// The open file runs, though another program was put at its path since.
TEST(Process, AnOpenProgramRunsWhateverIsAtItsPathNow) {
  testkit::TempDir tmp;
  const fs::path shell = tmp.path() / "shell";
  fs::copy_file("/bin/sh", shell);
  const int fd = ::open(shell.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  fs::copy_file("/bin/false", tmp.path() / "other");
  // The rename gives the path to a new file, while fd still refers to the copied shell. Run by
  // path, the child would be /bin/false and exit with 1, not 4.
  fs::rename(tmp.path() / "other", shell);
  Options o;
  o.program = shell;
  o.programFd = fd;
  o.args = {"-c", "exit 4"};
  auto p = Process::Start(o);
  ::close(fd);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->status, 4) << "the shell ran, not what replaced it";
}

TEST(Process, StartFailures) {
  testkit::TempDir tmp;
  std::ofstream(tmp.path() / "plain") << "not a program";
  // "plain" is created without execute permission. The missing folder fails in the child's chdir,
  // yet the message still names the program.
  struct Case {
    const char* name;
    fs::path program;
    fs::path dir;
    const char* reason;
  } cases[] = {
      {"missing program", tmp.path() / "absent", "", "no such file or directory"},
      {"not executable", tmp.path() / "plain", "", "permission denied"},
      {"missing folder", "/bin/true", tmp.path() / "absent", "no such file or directory"},
  };
  for (const auto& c : cases) {
    Options o;
    o.program = c.program;
    o.dir = c.dir;
    auto p = Process::Start(o);
    ASSERT_FALSE(p) << c.name;
    const std::string& m = p.error().Message();
    // rfind from position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(m.rfind("start " + c.program.string() + ": ", 0), 0u) << c.name << ": " << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.name << ": " << m;
  }
}

TEST(Process, KillEndsTheChild) {
  Options o;
  o.program = "/bin/sleep";
  o.args = {"100"};
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  // The child is not yet waited for, so its pid cannot have passed to another process.
  ASSERT_TRUE(p->Kill());
  auto e = p->Wait();
  ASSERT_TRUE(e);
  // Wait returns status 0 with signal SIGKILL here, which is why Success looks at both.
  EXPECT_EQ(e->signal, SIGKILL);
  EXPECT_FALSE(e->Success());
  // After the wait the child is gone: neither a second kill nor a second wait reaches anything.
  EXPECT_TRUE(p->Kill());
  EXPECT_FALSE(p->Wait());
}

TEST(Process, SelfPathIsThisTestProgram) {
  auto self = SelfPath();
  ASSERT_TRUE(self) << self.error().Message();
  EXPECT_TRUE(self->is_absolute());
  // Tied to the name the test binary is built under; renaming that target means changing this.
  EXPECT_EQ(self->filename(), "process_test");
}

}  // namespace
}  // namespace process
