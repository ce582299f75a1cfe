// The client's start-up: the release updater, the game record, the data the
// game cannot run without, the optional live connection and the choice of
// the frame callback, then the window loop; everything started is closed by
// the shutdown steps in reverse order.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "cmd/native/shutdown.h"
#include "cmd/native/signin.h"
#include "internal/base/error.h"
#include "native/window/window.h"

struct game;
struct options;

inline constexpr std::string_view windowTitle = "Vantrell   /   Brenlo 1.29.1   /   Vulkan";
inline constexpr int64_t windowWidth = 1200;
inline constexpr int64_t windowHeight = 900;

// What start-up made: the record, the updater (absent when none runs) and
// the window callback.
struct started {
  started();
  started(started&&) noexcept;
  ~started();

  std::unique_ptr<game> g;
  std::unique_ptr<updates> u;
  window::Frame callback;
};

// Start-up up to the window loop into out, which must outlive steps; every
// step that closes something is armed on steps. Leaves out empty when the
// installed release ran instead.
base::Result<> startUp(options& opt, shutdownSteps& steps, started& out);

// startUp, then the window loop; its result is the run's result.
base::Result<> run(options& opt);

// The process exit status of a run's result: 0 for none or "finished smoke
// test", else 1 after logging the error.
int exitStatus(const base::Result<>& r);
