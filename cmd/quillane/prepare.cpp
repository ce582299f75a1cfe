// The lock and the window around the unpacking. The window belongs to the
// calling thread, which keeps pumping its events while a background thread
// unpacks and hands back its one result.
#include "cmd/quillane/prepare.h"

#include <chrono>
#include <future>
#include <thread>

#include "cmd/quillane/unpack.h"
#include "platform/dialog/dialog.h"
#include "platform/namedmutex/namedmutex.h"

namespace quillane {

namespace {

constexpr std::string_view windowText = "Vantrell — Préparation des fichiers du jeu en cours…";
constexpr std::string_view busyText = "Préparation en cours. Le jeu s’ouvrira automatiquement.";
constexpr int windowWidth = 520;
constexpr int windowHeight = 90;
constexpr auto pumpEvery = std::chrono::milliseconds(60);

}  // namespace

std::string prepareLockName(std::string_view version) { return "Vantrell-prepare-" + std::string(version); }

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
