// The audio engine: picks the current map's music and ambience (a battle
// track during fights), plays event sounds, and keeps the audio preferences,
// saving them when it is closed. Every operation runs on the window thread
// and only posts requests to the worker and never waits for it: an effect
// that finds the queue full is dropped, a change of music, ambience or
// preferences that finds it full replaces those the worker has not taken.
//
// A default-constructed Engine is the missing engine (no sound index): every
// operation is valid on it and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "native/sound/preferences.h"
#include "native/sound/worker.h"

namespace sound {

// Sends a command string to the system's multimedia interpreter; a refused
// command is "MCI error %d" with the interpreter's code.
base::Result<> mci(std::string_view command);

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(Engine&&) noexcept;
  Engine& operator=(Engine&&) noexcept;

  // The engine for an artwork folder, with its worker running; the missing
  // engine when the sound index cannot be read.
  static Engine New(std::string_view cache);
  // New with another command sink for the worker.
  static Engine newEngine(std::string_view cache, Command command);

  explicit operator bool() const { return e_ != nullptr; }

  sound::Preferences Preferences() const;
  void SetPreferences(const sound::Preferences& p);
  void SetMap(int64_t map);
  void SetCombat(bool on);
  void Play(int64_t effect);
  // Saves changed preferences, stops the worker (waiting a bounded time) and
  // leaves an engine on which every later call does nothing.
  void Close();

 private:
  struct state;
  std::unique_ptr<state> e_;
};

}  // namespace sound
