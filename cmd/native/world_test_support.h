// What the client's tests share: the synthetic runtime folder of the world
// tests, the options as the command line gives them, and the client
// program run as a child process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmd/native/options.h"
#include "internal/base/system.h"
#include "native/world/runtime_test_support.h"

namespace nativetest {

using worldtest::openRuntime;
using worldtest::runtimeFolder;

// The options of a command line.
inline options parseOptions(const std::vector<std::string>& args) {
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  std::string out;
  flags.Parse(args, &out);
  return opt;
}

// Cuts every movie of map id under root to half its size; the number cut.
inline int truncateMap(const std::filesystem::path& root, int64_t id) {
  const std::string prefix = std::to_string(id) + "_";
  int cut = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || !e.path().filename().string().starts_with(prefix)) continue;
    std::filesystem::resize_file(e.path(), e.file_size() / 2);
    ++cut;
  }
  return cut;
}

// How many times part occurs in text.
inline size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct exited {
  int status = -1;
  std::string stderrText;
};

// Runs the client program in a folder and waits for it.
inline exited runProgram(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  const std::filesystem::path errFile = cwd / "stderr.txt";
  pid_t pid = fork();
  if (pid == 0) {
    std::filesystem::current_path(cwd);
    // The window system and the CPU device leak at exit, which is not the
    // program's doing; its own code is leak-checked by the in-process runs.
    base::sys::SetEnv("ASAN_OPTIONS", "detect_leaks=0");
    FILE* err = std::freopen(errFile.c_str(), "w", stderr);
    (void)err;
    std::vector<char*> argv;
    std::string program = NATIVE_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  exited out;
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  FILE* f = std::fopen(errFile.c_str(), "r");
  if (f) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.stderrText.append(buf, n);
    std::fclose(f);
  }
  return out;
}

}  // namespace nativetest
