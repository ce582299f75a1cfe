// The Windows stand-in: the shell's open call is taken by a function that
// appends the address it is given to the log, and the shell's own call is
// put back when the record goes.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "internal/base/utf8.h"
#include "platform/shellopen/launch.h"
#include "testkit/opener.h"

namespace testkit {
namespace {

std::mutex logMu;
std::filesystem::path logFile;  // of the opener alive; one at a time

intptr_t logAddress(void*, const wchar_t*, const wchar_t* file, const wchar_t*, const wchar_t*, int) {
  std::lock_guard lock(logMu);
  std::ofstream(logFile, std::ios::binary | std::ios::app)
      << base::FromUTF16(std::u16string_view(reinterpret_cast<const char16_t*>(file))) << '\n';
  return 42;  // above 32: the shell's success
}

}  // namespace

FakeOpener::FakeOpener() {
  {
    std::lock_guard lock(logMu);
    logFile = dir_.path() / "opened.txt";
  }
  shellopen::SetShellExecute(logAddress);
}

FakeOpener::~FakeOpener() { shellopen::SetShellExecute(nullptr); }

}  // namespace testkit
