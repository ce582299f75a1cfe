// The launch steps. Nothing here talks to the network: the feed address,
// the keys and the release sequence are only handed to the client.
#include "cmd/quillane/launch.h"

#include <sodium.h>

#include "cmd/quillane/prepare.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/clientpatch/keys.h"
#include "platform/dialog/dialog.h"
#include "platform/namedmutex/namedmutex.h"
#include "platform/process/process.h"

namespace quillane {

namespace {

namespace fs = std::filesystem;

constexpr const char* clientProgram = "native.exe";
constexpr const char* archiveName = "runtime.zip";

// The log, open for the whole run: the client writes its standard error
// into it too.
base::Result<process::AppendFile> openLog(const fs::path& path) {
  TRY_ASSIGN(process::AppendFile log, process::AppendFile::Open(path));
  base::LogToFile(base::PathToUTF8(path));
  return log;
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return base::HexEncode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

// Makes sure the runtime folder exists; false when another launcher is
// preparing it and this one, interactive, has shown the busy box: that one
// starts the client. A quiet launcher fails at once with the lock's
// already-exists text.
base::Result<bool> ensureRuntime(const fs::path& archive, const fs::path& runtime, std::string_view version,
                                 bool interactive) {
  std::error_code ec;
  fs::file_status st = fs::status(runtime, ec);
  if (!ec && fs::exists(st)) return true;
  if (ec && ec != std::errc::no_such_file_or_directory) {
    return base::Failf("stat %s: %s", base::PathToUTF8(runtime), ec.message());
  }
  auto r = prepare(archive, runtime, version, interactive);
  if (r) return true;
  if (!r.error().Is(namedmutex::AlreadyExists())) return base::Fail(r.error());
  if (interactive) return false;
  return base::Fail(namedmutex::AlreadyExists());
}

base::Result<> runClient(const fs::path& program, std::vector<std::string> args, const fs::path& runtime,
                         const process::AppendFile& log) {
  process::Options o;
  o.program = program;
  o.args = std::move(args);
  o.dir = runtime;
  o.in = process::Stream::Null();
  o.out = process::Stream::Null();
  o.err = process::Stream::Fd(log.Fd());
  TRY_ASSIGN(process::Process child, process::Process::Start(o));
  TRY_ASSIGN(process::Exit exit, child.Wait());
  if (exit.signal != 0) return base::Failf("killed by signal %d", exit.signal);
  if (exit.status != 0) return base::Fail(exitStatusText(uint32_t(exit.status)));
  return {};
}

}  // namespace

std::string exitStatusText(uint32_t status) {
  if (status < 65536) return base::Sprintf("exit status %d", status);
  return base::Sprintf("exit status 0x%x", status);
}

base::Result<> launch(const Settings& s, const std::vector<std::string>& args) {
  const bool interactive = args.empty();
  TRY_ASSIGN(fs::path self, process::SelfPath());
  const fs::path home = self.parent_path();
  if (s.keys.empty() || s.sequence.empty() || s.version.empty()) return base::Fail("missing release configuration");
  TRY_ASSIGN(clientpatch::PublicKeys keys, clientpatch::ParsePublicKeys(s.keys));
  const std::string updateName = "updates-" + sha256Hex(s.keys);

  TRY_ASSIGN(fs::path userCache, base::UserCacheDir());
  const fs::path cache = userCache / "Vantrell";
  TRY(base::MakePrivateDir(cache));
  TRY_ASSIGN(process::AppendFile log, openLog(cache / "Vantrell.log"));

  const fs::path runtime = cache / ("runtime-" + std::string(s.version));
  TRY_ASSIGN(const bool ready, ensureRuntime(home / archiveName, runtime, s.version, interactive));
  if (!ready) return {};

  const std::string feed = std::string(s.feedBase) + (keys.Keys.size() == 2 ? "/v2" : "");
  const fs::path updateDir = cache / updateName;
  std::vector<std::string> clientArgs;
  if (interactive) {
    clientArgs = {"-login",
                  "-quillane",
                  "-updates",
                  feed,
                  "-update-key",
                  std::string(s.keys),
                  "-bundled-sequence",
                  std::string(s.sequence),
                  "-update-dir",
                  base::PathToUTF8(updateDir)};
  } else if (args[0] == "-smoke") {
    clientArgs = {"-smoke"};
  } else if (args[0] == "-prepare") {
    return {};
  } else {
    return base::Fail("unknown launcher option");
  }
  return runClient(home / clientProgram, std::move(clientArgs), runtime, log);
}

int Main(const Settings& s, int argc, char** argv) {
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  auto r = launch(s, args);
  if (r) return 0;
  // Before the log file is open the line goes to the standard error output.
  base::LogLine(r.error().Message());
  if (args.empty()) (void)dialog::ShowMessage(caption, r.error().Message(), dialog::Icon::Error);
  return 1;
}

}  // namespace quillane
