// The input owner of a frame. The layers of the interface ask for the
// pointer and the keys from the topmost down; the first that wants one takes
// it, and every layer below sees it neutral: no buttons, wheel, keys, typed
// text or paste, and no pointer to hover with (Pointer is false; the
// position stays as the window gave it and says nothing). A layer is named
// by its record's address.
#pragma once

#include <utility>

#include "native/window/input.h"

namespace ui {

// What a layer asks of a frame's input.
struct Want {
  // The pointer: hovering, the buttons and the wheel.
  bool Pointer = false;
  // The keys held and pressed, the typed text and the paste.
  bool Keys = false;

  bool Any() const { return Pointer || Keys; }
};
inline constexpr Want Everything{true, true};
inline constexpr Want KeysOnly{false, true};

class Capture {
 public:
  Capture() = default;
  explicit Capture(window::Input raw) : raw_(std::move(raw)) {}

  // The layer takes what it wants of what no layer above took; it keeps
  // what it took earlier in the frame. Returns what it holds now.
  Want Take(const void* layer, Want w);
  // This frame's buttons and keys belong to nobody (a window the server
  // opened this frame must not act on the click that was meant for the
  // map): every layer sees them neutral, while the pointer still hovers.
  void Swallow() { swallowed_ = true; }

  // Whether layer may hover with the pointer, and read the keys.
  bool Pointer(const void* layer) const { return !pointer_ || pointer_ == layer; }
  bool Keys(const void* layer) const { return !swallowed_ && (!keys_ || keys_ == layer); }
  // The input as layer sees it.
  window::Input For(const void* layer) const;
  // The input as the window gave it.
  const window::Input& Raw() const { return raw_; }
  // The same holders over another input: a layer the program hands a
  // narrowed input (fewer buttons or keys than the window gave) still sees
  // only what it holds of it.
  Capture Over(window::Input narrowed) const {
    Capture c = *this;
    c.raw_ = std::move(narrowed);
    return c;
  }

 private:
  window::Input raw_;
  const void* pointer_ = nullptr;
  const void* keys_ = nullptr;
  bool swallowed_ = false;
};

}  // namespace ui
