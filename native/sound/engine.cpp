#include "native/sound/engine.h"

#include <filesystem>
#include <random>
#include <thread>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "native/sound/index.h"
#include "platform/mci/interpreter.h"

namespace sound {

namespace {

constexpr size_t queueCapacity = 16;
// Closing waits this long for the worker; a worker stuck in the system's
// command interface is left behind rather than holding up the exit.
constexpr std::chrono::milliseconds closeWait{2000};

}  // namespace

base::Result<> mci(std::string_view command) {
  if (command.find('\0') != std::string_view::npos) return base::Fail("command holds a NUL character");
  if (const uint32_t code = mci::Default().Send(command)) return base::Failf("MCI error %d", code);
  return {};
}

struct Engine::state {
  soundIndex index;
  bool combat = false;
  sound::Preferences prefs;
  std::filesystem::path prefPath;
  // The file in place was refused at the start: kept aside by the save.
  bool prefRejected = false;
  bool dirty = false;
  int64_t current = 0;
  std::array<int64_t, 3> loops{};
  std::shared_ptr<requestQueue> commands;
  std::thread worker;
  std::mt19937_64 random{std::random_device{}()};

  // A loop request never waits for room, since a stuck worker must not
  // stop the frames; in a full queue it replaces the loop requests still
  // waiting, as the selection and the preferences it carries are whole.
  void post(const std::array<int64_t, 3>& wanted) {
    if (commands) commands->putLatest(request{wanted, 0, prefs});
  }

  void selectMusic() {
    auto it = index.find(current);
    const tracks t = it == index.end() ? tracks{} : it->second;
    std::array<int64_t, 3> wanted{t.music, t.ambient[0], t.ambient[1]};
    if (combat && !t.battle.empty()) {
      std::uniform_int_distribution<size_t> pick(0, t.battle.size() - 1);
      wanted[0] = t.battle[pick(random)];
    }
    if (wanted == loops) return;
    loops = wanted;
    // While disabled the selection waits in loops for the next SetPreferences.
    if (!prefs.Enabled) return;
    post(wanted);
  }
};

Engine::Engine() = default;
Engine::~Engine() { Close(); }
Engine::Engine(Engine&&) noexcept = default;
Engine& Engine::operator=(Engine&& o) noexcept {
  if (this != &o) {
    Close();
    e_ = std::move(o.e_);
  }
  return *this;
}

Engine Engine::New(std::string_view cache) { return newEngine(cache, mci); }

Engine Engine::newEngine(std::string_view cache, Command command) {
  std::error_code ec;
  const std::filesystem::path soundDir = std::filesystem::absolute(base::PathFromUTF8(cache) / "sound", ec);
  if (ec) return Engine();
  auto index = readIndex(soundDir / "maps.txt");
  if (!index) {
    base::Logf("%v", index.error());
    return Engine();
  }
  Engine engine;
  engine.e_ = std::make_unique<state>();
  state& s = *engine.e_;
  s.index = std::move(*index);
  s.commands = std::make_shared<requestQueue>(queueCapacity);
  if (auto dir = base::UserConfigDir(); !dir) {
    base::Logf("%v", dir.error());
  } else {
    s.prefPath = *dir / "brenlo-native" / "audio.json";
    s.prefs = loadPreferences(s.prefPath, &s.prefRejected);
  }
  s.worker = std::thread(runWorker, s.commands, base::PathToUTF8(soundDir), std::move(command));
  return engine;
}

sound::Preferences Engine::Preferences() const { return e_ ? e_->prefs : sound::Preferences{}; }

void Engine::SetPreferences(const sound::Preferences& p) {
  if (!e_ || !e_->commands) return;
  const sound::Preferences n = p.normalized();
  if (n == e_->prefs) return;
  e_->prefs = n;
  e_->dirty = true;
  e_->post(e_->loops);
}

void Engine::SetMap(int64_t map) {
  if (!e_ || map == e_->current) return;
  e_->current = map;
  e_->selectMusic();
}

void Engine::SetCombat(bool on) {
  if (!e_ || on == e_->combat) return;
  e_->combat = on;
  e_->selectMusic();
}

void Engine::Play(int64_t effect) {
  if (!e_ || !e_->commands || effect <= 0 || e_->prefs.level(3) <= 0) return;
  e_->commands->offer(request{{0, 0, 0}, effect, e_->prefs});
}

void Engine::Close() {
  if (!e_ || !e_->commands) return;
  state& s = *e_;
  if (s.dirty && !s.prefPath.empty()) {
    if (auto r = savePreferences(s.prefPath, s.prefs, s.prefRejected); !r) {
      base::Logf("save audio preferences: %v", r.error());
    }
  }
  s.commands->close();
  if (s.commands->waitFinished(closeWait)) {
    s.worker.join();
  } else {
    base::Logf("audio worker did not stop within %v", closeWait);
    s.worker.detach();
  }
  s.commands.reset();
  s.prefs.Enabled = false;
}

}  // namespace sound
