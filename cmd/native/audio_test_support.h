// An audio engine for the client's tests whose worker sends its commands to
// a recorder instead of the system, on a fake clock: the tests read which
// effects were started and when.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "internal/base/clock.h"
#include "native/sound/engine.h"
#include "native/sound/recorder.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace nativetest {

class recordedAudio {
 public:
  explicit recordedAudio(const base::Clock& clock) : rec(sound::Recorder::New(clock)) {
    std::filesystem::create_directories(dir_.path() / "sound");
    std::ofstream(dir_.path() / "sound" / "maps.txt") << "10340 0\n";
  }
  // A running engine with sound on, unless on is false.
  sound::Engine engine(bool on = true) {
    sound::Engine e = sound::Engine::newEngine(dir_.path().string(), rec->Sink());
    sound::Preferences p;
    p.Enabled = on;
    p.GuildMessage = true;
    e.SetPreferences(p);
    return e;
  }
  // The effect numbers started so far, once n of them have arrived.
  std::vector<int64_t> ids(size_t n = 0) const {
    rec->WaitEffects(n, std::chrono::seconds(10));
    std::vector<int64_t> out;
    for (const auto& p : rec->Effects()) out.push_back(p.effect);
    return out;
  }

  std::shared_ptr<sound::Recorder> rec;

 private:
  testkit::UserDirsOverride dirs_;
  testkit::TempDir dir_;
};

}  // namespace nativetest
