// An audio engine for the client's tests whose worker sends its commands to
// a recorder instead of the system, on a fake clock: the tests read which
// effects were started and when.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include "internal/base/clock.h"
#include "native/sound/engine.h"
#include "native/sound/recorder.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace worldtest {

// One effect started, and when: milliseconds after a chosen start.
struct heard {
  int64_t id;
  int ms;
  friend bool operator==(const heard&, const heard&) = default;
};

inline std::ostream& operator<<(std::ostream& o, const heard& h) { return o << h.id << "@" << h.ms << "ms"; }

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

  // The effects started so far, timed from start, once n have arrived.
  std::vector<heard> heardSince(base::Time start, size_t n = 0) const {
    rec->WaitEffects(n, std::chrono::seconds(10));
    std::vector<heard> out;
    for (const auto& p : rec->Effects()) {
      out.push_back({p.effect, int(std::chrono::duration_cast<std::chrono::milliseconds>(p.at.Sub(start)).count())});
    }
    return out;
  }

  std::shared_ptr<sound::Recorder> rec;

 private:
  testkit::UserDirsOverride dirs_;
  testkit::TempDir dir_;
};

}  // namespace worldtest
