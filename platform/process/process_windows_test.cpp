// The Windows form of the child processes. The test program is its own
// child: started with PROCESS_TEST_CHILD set, it does what its arguments
// say and exits before any test runs.
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "internal/base/path.h"
#include "internal/base/system.h"
#include "platform/process/open_file.h"
#include "platform/process/process.h"
#include "testkit/tempdir.h"

namespace process {
namespace {

namespace fs = std::filesystem;

void writeTo(DWORD which, std::string_view s) {
  DWORD n = 0;
  WriteFile(GetStdHandle(which), s.data(), DWORD(s.size()), &n, nullptr);
}

std::string envOr(const char* name, const char* missing) {
  auto v = base::sys::GetEnv(name);
  return v ? *v : missing;
}

// The child's roles: "cat" copies its input to its output; "report" writes
// its arguments, some variables and its folder, then "oops" on its error
// output, and exits 3; "say <line>" writes the line on its error output;
// "exit <n>"; "sleep".
int childMain() {
  int argc = 0;
  wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(base::PathToUTF8(fs::path(wargv[i])));
  LocalFree(wargv);
  if (args.empty()) return 100;
  const std::string& role = args[0];
  if (role == "cat") {
    // Through the C runtime's descriptors, which translate line ends and
    // stop at ^Z unless they are binary.
    char buf[4096];
    for (int n; (n = _read(0, buf, sizeof buf)) > 0;) _write(1, buf, unsigned(n));
    return 0;
  }
  if (role == "report") {
    std::string out;
    for (size_t i = 1; i < args.size(); ++i) out += "[" + args[i] + "]";
    out += "|" + envOr("PROCESS_TEST_KEPT", "unset") + "|" + envOr("PROCESS_TEST_REPLACED", "unset") + "|" +
           envOr("PROCESS_TEST_NEW", "unset") + "|" + envOr("PROCESS_TEST_BLANKED", "unset") + "|" +
           envOr("PROCESS_TEST_REMOVED", "unset") + "\n";
    out += base::PathToUTF8(fs::current_path()) + "\n";
    writeTo(STD_OUTPUT_HANDLE, out);
    writeTo(STD_ERROR_HANDLE, "oops\n");
    return 3;
  }
  if (role == "say" && args.size() == 2) {
    writeTo(STD_ERROR_HANDLE, args[1] + "\n");
    return 0;
  }
  if (role == "exit" && args.size() == 2) return std::atoi(args[1].c_str());
  if (role == "sleep") {
    Sleep(100000);
    return 0;
  }
  return 101;
}

const int childRun = [] {
  if (base::sys::GetEnv("PROCESS_TEST_CHILD")) std::exit(childMain());
  return 0;
}();

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string readAll(int fd) {
  std::string out;
  char buf[256];
  int n;
  while ((n = _read(fd, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  return out;
}

Options child(std::vector<std::string> args) {
  Options o;
  o.program = *SelfPath();
  o.args = std::move(args);
  o.setEnv = {{"PROCESS_TEST_CHILD", "1"}};
  return o;
}

struct fileFd {
  int fd;
  explicit fileFd(const fs::path& p)
      : fd(_wopen(p.wstring().c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, 0600)) {}
  ~fileFd() { _close(fd); }
};

TEST(Process, RedirectsArgumentsEnvironmentAndWorkingFolder) {
  testkit::TempDir tmp;
  const fs::path work = tmp.path() / fs::path(u8"travail é");
  fs::create_directory(work);
  ASSERT_TRUE(base::sys::SetEnv("PROCESS_TEST_KEPT", "kept"));
  ASSERT_TRUE(base::sys::SetEnv("PROCESS_TEST_REPLACED", "old"));
  ASSERT_TRUE(base::sys::SetEnv("PROCESS_TEST_BLANKED", "secret"));
  ASSERT_TRUE(base::sys::SetEnv("PROCESS_TEST_REMOVED", "gone"));
  fileFd out(tmp.path() / "out"), err(tmp.path() / "err");

  Options o = child({"report", "one arg; with $ and spaces", "", "quote \" inside", "tail\\", "a\\\"b", "é"});
  o.dir = work;
  // Names match without case, as Windows reads them.
  o.setEnv.insert(o.setEnv.end(),
                  {{"process_test_replaced", "new"}, {"PROCESS_TEST_NEW", "added"}, {"PROCESS_TEST_BLANKED", ""}});
  o.unsetEnv = {"Process_Test_Removed"};
  o.in = Stream::Null();
  o.out = Stream::Fd(out.fd);
  o.err = Stream::Fd(err.fd);
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e) << e.error().Message();
  EXPECT_EQ(e->status, 3);
  EXPECT_FALSE(e->Success());

  EXPECT_EQ(slurp(tmp.path() / "out"),
            "[one arg; with $ and spaces][][quote \" inside][tail\\][a\\\"b][é]|kept|new|added||unset\n" +
                base::PathToUTF8(work) + "\n");
  EXPECT_EQ(slurp(tmp.path() / "err"), "oops\n");
  // The caller's environment is untouched.
  EXPECT_EQ(envOr("PROCESS_TEST_REPLACED", "unset"), "old");
}

TEST(Process, PipesCarryBytesBothWaysUntranslated) {
  Options o = child({"cat"});
  o.in = Stream::Pipe();
  o.out = Stream::Pipe();
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  ASSERT_GE(p->Stdin(), 0);
  ASSERT_GE(p->Stdout(), 0);
  EXPECT_EQ(p->Stderr(), -1);
  const std::string data(
      "R\0G\r\n\n\x1a"
      "end",
      10);
  ASSERT_EQ(_write(p->Stdin(), data.data(), unsigned(data.size())), int(data.size()));
  p->CloseStdin();
  EXPECT_EQ(readAll(p->Stdout()), data);
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Success());
}

TEST(AppendFile, ChildrenAddToWhatIsThere) {
  testkit::TempDir tmp;
  const fs::path log = tmp.path() / "log";
  for (const char* line : {"first", "second"}) {
    auto f = AppendFile::Open(log);
    ASSERT_TRUE(f) << f.error().Message();
    Options o = child({"say", line});
    o.err = Stream::Fd(f->Fd());
    auto p = Process::Start(o);
    ASSERT_TRUE(p) << p.error().Message();
    ASSERT_TRUE(p->Wait());
  }
  EXPECT_EQ(slurp(log), "first\nsecond\n");

  auto missing = AppendFile::Open(tmp.path() / "none" / "log");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(),
            "open " + base::PathToUTF8(tmp.path() / "none" / "log") + ": no such file or directory");
}

// The open program file keeps its path from being replaced until it is
// closed, and the child runs from that path.
TEST(Process, AnOpenProgramCannotBeReplacedAndRuns) {
  testkit::TempDir tmp;
  const fs::path copy = tmp.path() / "copy.exe";
  fs::copy_file(*SelfPath(), copy);
  std::ofstream(tmp.path() / "other") << "not a program";
  auto file = OpenFile::Open(copy);
  ASSERT_TRUE(file) << file.error().Message();
  EXPECT_FALSE(
      MoveFileExW((tmp.path() / "other").wstring().c_str(), copy.wstring().c_str(), MOVEFILE_REPLACE_EXISTING));
  Options o = child({"exit", "4"});
  o.program = copy;
  o.programFd = file->Fd();
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->status, 4);
  size_t size = 0;
  ASSERT_TRUE(file->ReadAll([&](std::span<const uint8_t> piece) { size += piece.size(); }));
  EXPECT_EQ(size, fs::file_size(copy));
}

TEST(Process, RelativeProgramIsTakenFromTheCallersFolder) {
  testkit::TempDir tmp;
  Options o = child({"exit", "0"});
  o.program = fs::relative(o.program, fs::current_path());
  ASSERT_TRUE(o.program.is_relative());
  o.dir = tmp.path();
  auto p = Process::Start(o);
  ASSERT_TRUE(p) << p.error().Message();
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Success());
}

TEST(Process, StartFailures) {
  testkit::TempDir tmp;
  std::ofstream(tmp.path() / "plain.exe") << "not a program";
  struct Case {
    const char* name;
    fs::path program;
    fs::path dir;
    const char* reason;
  } cases[] = {
      {"missing program", tmp.path() / "absent.exe", "", "no such file or directory"},
      {"not a program", tmp.path() / "plain.exe", "", "exec format error"},
      {"missing folder", *SelfPath(), tmp.path() / "absent", "no such file or directory"},
  };
  for (const auto& c : cases) {
    Options o = child({"exit", "0"});
    o.program = c.program;
    o.dir = c.dir;
    auto p = Process::Start(o);
    ASSERT_FALSE(p) << c.name;
    const std::string& m = p.error().Message();
    EXPECT_EQ(m.rfind("start " + base::PathToUTF8(c.program) + ": ", 0), 0u) << c.name << ": " << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.name << ": " << m;
  }
}

TEST(Process, KillEndsTheChild) {
  auto p = Process::Start(child({"sleep"}));
  ASSERT_TRUE(p) << p.error().Message();
  ASSERT_TRUE(p->Kill());
  auto e = p->Wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->status, 1);
  EXPECT_FALSE(e->Success());
  // After the wait the child is gone: neither a second kill nor a second wait reaches anything.
  EXPECT_TRUE(p->Kill());
  EXPECT_FALSE(p->Wait());
}

TEST(Process, SelfPathIsThisTestProgram) {
  auto self = SelfPath();
  ASSERT_TRUE(self) << self.error().Message();
  EXPECT_TRUE(self->is_absolute());
  EXPECT_EQ(self->filename(), "process_test.exe");
}

}  // namespace
}  // namespace process
