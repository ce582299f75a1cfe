#include "testkit/sound_writer.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"

namespace testkit {
namespace {

namespace fs = std::filesystem;

// Runs a program to its end; its standard error becomes the error text.
base::Result<> run(const fs::path& program, std::vector<std::string> args) {
  process::Options o;
  o.program = program;
  o.args = std::move(args);
  o.in = process::Stream::Null();
  o.out = process::Stream::Null();
  o.err = process::Stream::Pipe();
  TRY_ASSIGN(process::Process p, process::Process::Start(o));
  std::string err;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(p.Stderr(), buf, sizeof buf);
    if (n > 0) {
      err.append(buf, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  p.CloseStderr();
  TRY_ASSIGN(process::Exit e, p.Wait());
  if (!e.Success()) {
    return base::Failf("%s failed (status %d, signal %d): %s", program.filename().string(), e.status, e.signal,
                       std::string(base::TrimSpace(err)));
  }
  return {};
}

}  // namespace

base::Result<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  for (std::string_view dir : base::Split(path ? path : "", ':')) {
    if (dir.empty()) continue;
    const fs::path p = fs::path(dir) / name;
    std::error_code ec;
    if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return fs::absolute(p, ec);
  }
  return base::Failf("%s not found on PATH (scripts/setup installs it)", name);
}

base::Result<> WriteMP3(const fs::path& path, const std::vector<Note>& notes) {
  if (notes.empty()) return base::Failf("%s: a sound needs a note", path.string());
  TRY_ASSIGN(const fs::path sox, FindProgram("sox"));
  TRY_ASSIGN(const fs::path lame, FindProgram("lame"));
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return base::Failf("mkdir %s: %s", path.parent_path().string(), ec.message());

  const fs::path wav = path.string() + ".wav";
  std::vector<std::string> args{"-q", "-n", "-r", "22050", "-c", "1", "-b", "16", wav.string()};
  for (size_t i = 0; i < notes.size(); ++i) {
    const Note& n = notes[i];
    if (i > 0) args.push_back(":");
    const bool noise = n.wave.ends_with("noise");
    args.insert(args.end(), {"synth", base::Sprintf("%v", n.seconds), n.wave});
    // A rest is a silent note, so that it keeps its length.
    const bool rest = !noise && n.hertz <= 0;
    if (!noise) args.push_back(base::Sprintf("%v", rest ? 440.0 : n.hertz));
    args.insert(args.end(), {"vol", base::Sprintf("%v", rest ? 0.0 : n.volume)});
    args.insert(args.end(), {"fade", "t", base::Sprintf("%v", n.attack), base::Sprintf("%v", n.seconds),
                             base::Sprintf("%v", n.release)});
  }
  auto made = run(sox, args);
  if (made) made = run(lame, {"--quiet", "-b", "64", wav.string(), path.string()});
  fs::remove(wav, ec);
  if (!made) return base::Failf("%s: %w", path.string(), made.error());
  return {};
}

}  // namespace testkit
