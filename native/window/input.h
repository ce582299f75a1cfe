// The per-frame input record that the window hands to the frame callback and
// that every screen reads.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "native/window/keys.h"

namespace window {

// A set of Windows virtual-key codes. The codes fit in one byte, so the set
// is a fixed bitset: copying it costs nothing and never allocates.
class KeySet {
 public:
  bool Has(int64_t code) const { return code >= 0 && code < 256 && bits_.test(size_t(code)); }
  void Add(int64_t code) {
    if (code >= 0 && code < 256) bits_.set(size_t(code));
  }
  void Remove(int64_t code) {
    if (code >= 0 && code < 256) bits_.reset(size_t(code));
  }
  void Clear() { bits_.reset(); }
  bool Empty() const { return bits_.none(); }
  size_t Size() const { return bits_.count(); }
  friend bool operator==(const KeySet&, const KeySet&) = default;

 private:
  std::bitset<256> bits_;
};

struct Input {
  // Client-area size in pixels; never 0 when the frame callback runs.
  int64_t Width = 0;
  int64_t Height = 0;
  // Pointer in client coordinates; outside the window it is negative or
  // beyond the size.
  int64_t X = 0;
  int64_t Y = 0;
  // Whole wheel notches since the previous frame, positive away from the user.
  int64_t Wheel = 0;
  bool Left = false;
  bool Right = false;
  // The left button went down at least once since the previous frame.
  bool Clicked = false;
  // Keys held now.
  KeySet Keys;
  // Keys that went down since the previous frame (auto-repeat excluded).
  KeySet Pressed;
  // Set only in a frame in which Ctrl+V was pressed; reads the clipboard.
  std::function<std::string()> Paste;
  // UTF-8 text typed since the previous frame, control characters removed.
  std::string Text;
};

}  // namespace window
