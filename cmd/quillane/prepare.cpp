// The lock and the window around the unpacking, and the removal of what
// killed preparations left behind. The window belongs to the calling
// thread, which keeps pumping its events while a background thread unpacks
// and hands back its one result.
#include "cmd/quillane/prepare.h"

#include <chrono>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "cmd/quillane/unpack.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "platform/dialog/dialog.h"
#include "platform/namedmutex/namedmutex.h"

namespace quillane {

namespace {

constexpr std::string_view windowText = "Vantrell — Préparation des fichiers du jeu en cours…";
constexpr std::string_view busyText = "Préparation en cours. Le jeu s’ouvrira automatiquement.";
constexpr int windowWidth = 520;
constexpr int windowHeight = 90;
constexpr auto pumpEvery = std::chrono::milliseconds(60);
constexpr std::string_view lockPrefix = "Vantrell-prepare-";
constexpr std::string_view lockSuffix = ".lock";
constexpr std::string_view temporaryPrefix = "prepare-";

namespace fs = std::filesystem;

// The names in folder that match; none when it cannot be read.
template <class Match>
std::vector<std::string> namesIn(const fs::path& folder, Match match) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = base::PathToUTF8(it->path().filename());
    if (match(name, *it)) out.push_back(std::move(name));
  }
  return out;
}

// Removes the temporary folders that preparations killed on the way left
// in folder. The caller holds its own version's lock, so none of that
// version is in use; a preparation of another version holds that
// version's lock for as long as its folder exists, and while one does,
// nothing is removed. The folders are listed before the locks are looked
// at: a folder listed was made after its preparation took its lock.
void removeStaleTemporaries(const fs::path& folder, std::string_view ownLock) {
  const std::vector<std::string> stale = namesIn(folder, [](const std::string& name, const fs::directory_entry& e) {
    std::error_code ec;
    return name.starts_with(temporaryPrefix) && e.symlink_status(ec).type() == fs::file_type::directory;
  });
  if (stale.empty()) return;
  const std::vector<std::string> locks = namesIn(folder, [](const std::string& name, const fs::directory_entry&) {
    return name.starts_with(lockPrefix) && name.ends_with(lockSuffix);
  });
  for (const std::string& file : locks) {
    const std::string_view name = std::string_view(file).substr(0, file.size() - lockSuffix.size());
    if (name == ownLock) continue;
    // Taken for a moment and let go at once: only whether it is free counts.
    if (!namedmutex::Mutex::Create(folder, name)) return;
  }
  for (const std::string& name : stale) {
    std::error_code ec;
    fs::remove_all(folder / name, ec);
    if (ec) base::Logf("removing %s: %s", base::PathToUTF8(folder / name), ec.message());
  }
}

}  // namespace

std::string prepareLockName(std::string_view version) { return std::string(lockPrefix) + std::string(version); }

base::Result<> prepare(const std::filesystem::path& archive, const std::filesystem::path& runtime,
                       std::string_view version, bool interactive) {
  auto lock = namedmutex::Mutex::Create(runtime.parent_path(), prepareLockName(version));
  if (!lock) {
    if (interactive && lock.error().Is(namedmutex::AlreadyExists())) {
      // Without a display there is no box; the caller goes on all the same.
      (void)dialog::ShowMessage(caption, busyText, dialog::Icon::Information);
    }
    return base::Fail(lock.error());
  }
  removeStaleTemporaries(runtime.parent_path(), prepareLockName(version));
  // The lock is held until the unpacking has returned, the rename included.
  return interactive ? prepareWindow(archive, runtime) : unpack(archive, runtime);
}

base::Result<> prepareWindow(const std::filesystem::path& archive, const std::filesystem::path& runtime) {
  auto window = dialog::StaticWindow::Open(windowText, windowWidth, windowHeight);
  if (!window) return unpack(archive, runtime);
  std::promise<base::Result<>> done;
  std::future<base::Result<>> result = done.get_future();
  std::thread worker([&] { done.set_value(unpack(archive, runtime)); });
  while (result.wait_for(pumpEvery) != std::future_status::ready) window->Pump();
  worker.join();
  return result.get();
}

}  // namespace quillane
