// Message boxes and a static text window: what a small program without a
// window of its own needs to tell the player that it works or has failed.
// Both need a display; without one they fail at once, and the caller goes
// on without them. On Windows they are the system's message box and a
// window of its static control class.
#pragma once

#include <memory>
#include <string_view>

#include "internal/base/error.h"
#include "internal/base/geom.h"

namespace dialog {

enum class Icon { Error, Information };

// A box with an OK button and no owner window; returns when it is closed.
base::Result<> ShowMessage(std::string_view caption, std::string_view text, Icon icon);

// A borderless window with a thin border and no caption or close button,
// centred on the primary screen (a negative position when the screen is
// smaller), showing one line of text centred both ways. It belongs to the
// thread that opened it, which must call Pump now and then so the window
// stays drawn. Closed when the value goes.
class StaticWindow {
 public:
  StaticWindow();
  ~StaticWindow();
  StaticWindow(StaticWindow&&) noexcept;
  StaticWindow& operator=(StaticWindow&&) noexcept;

  static base::Result<StaticWindow> Open(std::string_view text, int width, int height);

  // Handles every pending event of the thread and redraws when needed.
  void Pump();
  // Where the window is on the screen.
  base::Rectangle Bounds() const;
  // The drawn content, 0xAARRGGBB, row by row; none on Windows, where the
  // system draws the window.
  const uint32_t* Pixels() const;

 private:
  struct state;
  std::unique_ptr<state> s_;
};

}  // namespace dialog
