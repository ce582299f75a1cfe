// What the client's tests share: the synthetic runtime folder of the world
// tests, the options as the command line gives them, and the client
// program run as a child process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cmd/native/options.h"
#include "internal/base/files.h"
#include "native/world/runtime_test_support.h"
#include "platform/process/process.h"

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

// Runs the client program in a folder and waits for it; its standard error
// is kept in the folder's stderr.txt.
inline exited runProgram(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  const std::filesystem::path errFile = cwd / "stderr.txt";
  std::filesystem::remove(errFile);
  exited out;
  {
    auto err = process::AppendFile::Open(errFile);
    if (!err) {
      out.stderrText = err.error().Message();
      return out;
    }
    process::Options o;
    o.program = NATIVE_PROGRAM;
    o.args = args;
    o.dir = cwd;
    // The window system and the CPU device leak at exit, which is not the
    // program's doing; its own code is leak-checked by the in-process runs.
    o.setEnv = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    o.in = process::Stream::Null();
    o.err = process::Stream::Fd(err->Fd());
    auto child = process::Process::Start(o);
    if (!child) {
      out.stderrText = child.error().Message();
      return out;
    }
    auto ended = child->Wait();
    if (ended && ended->signal == 0) out.status = ended->status;
  }  // the file closed before it is read
  out.stderrText = base::ReadFile(errFile).value_or("");
  return out;
}

}  // namespace nativetest
