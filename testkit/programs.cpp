// Running a program and collecting what it wrote: its two outputs go to
// files of a temporary folder, read once it has ended, so a child that
// fills one while the other is read never blocks, on any system.
#include "testkit/programs.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"
#include "testkit/tempdir.h"

namespace testkit {

base::Result<std::string> RunProgram(const std::string& name, const std::vector<std::string>& args) {
  TRY_ASSIGN(const std::filesystem::path program, FindProgram(name));
  TempDir dir;
  TRY_ASSIGN(process::AppendFile out, process::AppendFile::Open(dir.path() / "out"));
  TRY_ASSIGN(process::AppendFile err, process::AppendFile::Open(dir.path() / "err"));
  process::Options o;
  o.program = program;
  o.args = args;
  o.in = process::Stream::Null();
  o.out = process::Stream::Fd(out.Fd());
  o.err = process::Stream::Fd(err.Fd());
  TRY_ASSIGN(process::Process p, process::Process::Start(o));
  TRY_ASSIGN(const process::Exit e, p.Wait());
  if (!e.Success()) {
    const std::string text = base::ReadFile(dir.path() / "err").value_or("");
    return base::Failf("%s failed (status %d, signal %d): %s", name, e.status, e.signal,
                       std::string(base::TrimSpace(text)));
  }
  return base::ReadFile(dir.path() / "out");
}

}  // namespace testkit
