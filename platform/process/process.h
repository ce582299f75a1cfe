// Child processes: started straight from a program file and its arguments
// (never through a shell), with each standard stream inherited, on the null
// device, on a descriptor the caller owns or on a pipe the caller gets back;
// the environment is the caller's with some variables set; the working
// folder is the caller's or a given one. A Process owns its pipe ends; it
// does not end or wait for the child when it goes.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/error.h"

namespace process {

struct Stream {
  enum class Kind { Inherit, Null, Fd, Pipe };
  Kind kind = Kind::Inherit;
  int fd = -1;  // for Fd: stays the caller's; the child gets a copy

  static Stream Inherit() { return {}; }
  static Stream Null() { return {Kind::Null, -1}; }
  static Stream Fd(int fd) { return {Kind::Fd, fd}; }
  static Stream Pipe() { return {Kind::Pipe, -1}; }
};

struct Options {
  std::filesystem::path program;
  // When 0 or more, the open file that is run in place of program (which
  // still gives the child its name): the file that was checked is the one
  // that runs, whatever is put at its path meanwhile.
  int programFd = -1;
  // Arguments after the program name.
  std::vector<std::string> args;
  // Empty: the caller's working folder.
  std::filesystem::path dir;
  // Variables set (or replaced) on top of the caller's environment; an
  // empty value keeps the variable, blank.
  std::vector<std::pair<std::string, std::string>> setEnv;
  // Variables removed from it (after setEnv).
  std::vector<std::string> unsetEnv;
  Stream in, out, err;
};

// How a child ended: its exit status, or the signal that ended it.
struct Exit {
  int status = 0;
  int signal = 0;
  bool Success() const { return status == 0 && signal == 0; }
};

class Process {
 public:
  Process() = default;
  ~Process();
  Process(Process&& o) noexcept;
  Process& operator=(Process&& o) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Fails when the program cannot be run ("start <program>: <reason>"),
  // the working folder included; no child is left behind then.
  static base::Result<Process> Start(const Options& opts);

  int Pid() const { return pid_; }
  // The caller's ends of the pipes asked for, else -1. Close them through
  // the Close... calls so the Process does not close them again.
  int Stdin() const { return in_; }
  int Stdout() const { return out_; }
  int Stderr() const { return err_; }
  void CloseStdin();
  void CloseStdout();
  void CloseStderr();

  // Blocks until the child ends; once only.
  base::Result<Exit> Wait();
  // Ends the child at once (SIGKILL; on Windows TerminateProcess, which
  // reads as exit status 1); a child already ended is no error.
  base::Result<> Kill();

 private:
  int pid_ = -1;
  // Windows: the child's process handle, kept until the Process goes, so
  // that the waits and the kill never reach another process of that id.
  void* handle_ = nullptr;
  bool waited_ = false;
  int in_ = -1, out_ = -1, err_ = -1;
};

// A file open for appending, for a child's output (Stream::Fd(f.Fd())):
// made owner-only (0600) when new, closed when it goes, never inherited
// except through a Stream.
class AppendFile {
 public:
  // Fails as "open <path>: <reason>".
  static base::Result<AppendFile> Open(const std::filesystem::path& path);

  AppendFile(AppendFile&& o) noexcept;
  AppendFile& operator=(AppendFile&& o) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  int Fd() const { return fd_; }

 private:
  explicit AppendFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The running program's own file.
base::Result<std::filesystem::path> SelfPath();

}  // namespace process
