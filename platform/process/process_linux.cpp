// Child processes through posix_spawn: glibc reports a failed chdir or exec
// as the spawn's own result, so a program that cannot run is an error here
// and never a child that exits with a made-up status.
#include "platform/process/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"

extern char** environ;

namespace process {

namespace {

namespace fs = std::filesystem;

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Descriptors the spawn needs and that the parent drops afterwards.
struct spawnFds {
  std::vector<int> fds;
  ~spawnFds() {
    for (int& fd : fds) closeFd(fd);
  }
};

std::vector<std::string> childEnv(const Options& opts) {
  std::map<std::string, size_t> at;
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv = *e;
    at[std::string(kv.substr(0, kv.find('=')))] = env.size();
    env.emplace_back(kv);
  }
  for (const auto& [name, value] : opts.setEnv) {
    std::string kv = name + "=" + value;
    if (auto it = at.find(name); it != at.end()) {
      env[it->second] = std::move(kv);
    } else {
      at[name] = env.size();
      env.push_back(std::move(kv));
    }
  }
  std::vector<std::string> kept;
  for (auto& kv : env) {
    std::string_view name = std::string_view(kv).substr(0, kv.find('='));
    bool drop = false;
    for (const auto& u : opts.unsetEnv) drop = drop || name == u;
    if (!drop) kept.push_back(std::move(kv));
  }
  return kept;
}

std::vector<char*> cStrings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Arranges one standard stream of the child; for a pipe, mine gets the
// parent's end. Every descriptor made here is close-on-exec, so the child
// keeps only what the dup2 actions give it.
base::Result<> setStream(posix_spawn_file_actions_t* fa, const Stream& s, int target, spawnFds& tmp, int& mine) {
  switch (s.kind) {
    case Stream::Kind::Inherit: return {};
    case Stream::Kind::Null: {
      int flags = target == STDIN_FILENO ? O_RDONLY : O_WRONLY;
      posix_spawn_file_actions_addopen(fa, target, "/dev/null", flags, 0);
      return {};
    }
    case Stream::Kind::Fd: {
      // A copy above the standard three, so that dup2 onto the target
      // always happens and clears close-on-exec, even for fd == target.
      int copy = ::fcntl(s.fd, F_DUPFD_CLOEXEC, 3);
      if (copy < 0) return base::Failf("dup %d: %s", s.fd, base::ErrnoText(errno));
      tmp.fds.push_back(copy);
      posix_spawn_file_actions_adddup2(fa, copy, target);
      return {};
    }
    case Stream::Kind::Pipe: {
      int p[2];
      if (::pipe2(p, O_CLOEXEC) != 0) return base::Failf("pipe: %s", base::ErrnoText(errno));
      int childEnd = target == STDIN_FILENO ? p[0] : p[1];
      mine = target == STDIN_FILENO ? p[1] : p[0];
      tmp.fds.push_back(childEnd);
      posix_spawn_file_actions_adddup2(fa, childEnd, target);
      return {};
    }
  }
  return {};
}

}  // namespace

Process::~Process() {
  closeFd(in_);
  closeFd(out_);
  closeFd(err_);
}

Process::Process(Process&& o) noexcept
    : pid_(std::exchange(o.pid_, -1)),
      waited_(std::exchange(o.waited_, false)),
      in_(std::exchange(o.in_, -1)),
      out_(std::exchange(o.out_, -1)),
      err_(std::exchange(o.err_, -1)) {}

Process& Process::operator=(Process&& o) noexcept {
  if (this != &o) {
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
    pid_ = std::exchange(o.pid_, -1);
    waited_ = std::exchange(o.waited_, false);
    in_ = std::exchange(o.in_, -1);
    out_ = std::exchange(o.out_, -1);
    err_ = std::exchange(o.err_, -1);
  }
  return *this;
}

base::Result<Process> Process::Start(const Options& opts) {
  // The chdir happens in the child before the exec: a relative program
  // must be taken from the caller's folder, not the child's.
  std::error_code ec;
  fs::path program = fs::absolute(opts.program, ec);
  if (ec) return base::Failf("start %s: %s", base::PathToUTF8(opts.program), ec.message());

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  struct cleanup {
    posix_spawn_file_actions_t* fa;
    posix_spawnattr_t* attr;
    ~cleanup() {
      posix_spawn_file_actions_destroy(fa);
      posix_spawnattr_destroy(attr);
    }
  } done{&fa, &attr};

  // The child starts with no signal blocked and every signal at its
  // default, whatever this process ignores (SIGPIPE, typically).
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  Process p;
  spawnFds tmp;
  TRY(setStream(&fa, opts.in, STDIN_FILENO, tmp, p.in_));
  TRY(setStream(&fa, opts.out, STDOUT_FILENO, tmp, p.out_));
  TRY(setStream(&fa, opts.err, STDERR_FILENO, tmp, p.err_));
  if (!opts.dir.empty()) posix_spawn_file_actions_addchdir_np(&fa, opts.dir.c_str());

  std::vector<std::string> argv{base::PathToUTF8(opts.program)};
  argv.insert(argv.end(), opts.args.begin(), opts.args.end());
  std::vector<std::string> env = childEnv(opts);
  auto cArgv = cStrings(argv);
  auto cEnv = cStrings(env);

  // The child's own descriptor table names the open file; the kernel opens
  // it for the exec before it closes the close-on-exec descriptors.
  const std::string run =
      opts.programFd >= 0 ? "/proc/self/fd/" + std::to_string(opts.programFd) : base::PathToUTF8(program);
  pid_t pid = -1;
  int rc = ::posix_spawn(&pid, run.c_str(), &fa, &attr, cArgv.data(), cEnv.data());
  if (rc != 0) return base::Failf("start %s: %s", base::PathToUTF8(opts.program), base::ErrnoText(rc));
  p.pid_ = pid;
  return p;
}

base::Result<Exit> Process::Wait() {
  if (pid_ < 0 || waited_) return base::Fail("wait: process not started or already waited for");
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return base::Failf("wait %d: %s", pid_, base::ErrnoText(errno));
  }
  waited_ = true;
  if (WIFSIGNALED(status)) return Exit{0, WTERMSIG(status)};
  return Exit{WEXITSTATUS(status), 0};
}

base::Result<> Process::Kill() {
  // After the wait the pid may already name another process.
  if (pid_ < 0 || waited_) return {};
  if (::kill(pid_, SIGKILL) != 0 && errno != ESRCH) {
    return base::Failf("kill %d: %s", pid_, base::ErrnoText(errno));
  }
  return {};
}

base::Result<AppendFile> AppendFile::Open(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(path), errno));
  return AppendFile(fd);
}

base::Result<fs::path> SelfPath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  if (n < 0) return base::Failf("readlink /proc/self/exe: %s", base::ErrnoText(errno));
  if (size_t(n) >= sizeof buf) return base::Fail("readlink /proc/self/exe: path too long");
  return fs::path(std::string(buf, size_t(n)));
}

}  // namespace process
