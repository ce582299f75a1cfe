// The per-frame input record that the window hands to the frame callback and
// that every screen reads.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

// One thing that happened since the previous frame, in the order the window
// received it: a run of typed text (bytes from..to of Input::Text), a key
// that went down (as in Pressed), the left button going down (as Clicked),
// or Ctrl+V (as Paste).
struct Event {
  enum Kind : uint8_t { Typed, Key, Click, Paste };
  Kind kind = Typed;
  uint32_t from = 0;
  uint32_t to = 0;
  int64_t key = 0;
  friend bool operator==(const Event&, const Event&) = default;
};

// One step of a walk over a frame's input: the typed text for Typed, the
// key code for Key.
struct Step {
  Event::Kind kind = Event::Typed;
  std::string_view text;
  int64_t key = 0;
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
  // What was typed, pressed and clicked since the previous frame, in order.
  // Empty in a frame without input; the window keeps the buffer, so a frame
  // with input allocates only when it holds more than any before.
  std::vector<Event> Events;
};

// Walks a frame's typed text, key presses, click and paste in the order
// they came, calling step(const Step&); a step that returns false ends the
// walk. An event is walked only while the record still holds it (its bytes
// of text, its key in pressed, clicked, paste), so an owner that clears a
// field drops its events too. What the record holds beyond its events (an
// input put together by hand) comes after them: the rest of the text, the
// keys in code order, the click, the paste.
template <class F>
void Walk(std::span<const Event> events, std::string_view text, const KeySet& pressed, bool clicked, bool paste,
          F&& step) {
  auto go = [&](const Step& s) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, const Step&>, bool>) {
      return step(s);
    } else {
      step(s);
      return true;
    }
  };
  size_t textEnd = 0;
  KeySet keysSeen;
  bool clickSeen = false, pasteSeen = false;
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Typed:
        if (e.from >= e.to || e.to > text.size()) continue;
        textEnd = std::max<size_t>(textEnd, e.to);
        if (!go({Event::Typed, text.substr(e.from, e.to - e.from), 0})) return;
        continue;
      case Event::Key:
        if (!pressed.Has(e.key)) continue;
        keysSeen.Add(e.key);
        if (!go({Event::Key, {}, e.key})) return;
        continue;
      case Event::Click:
        if (!clicked) continue;
        clickSeen = true;
        if (!go({Event::Click, {}, 0})) return;
        continue;
      case Event::Paste:
        if (!paste) continue;
        pasteSeen = true;
        if (!go({Event::Paste, {}, 0})) return;
        continue;
    }
  }
  if (textEnd < text.size() && !go({Event::Typed, text.substr(textEnd), 0})) return;
  for (int64_t k = 0; k < 256; ++k) {
    if (pressed.Has(k) && !keysSeen.Has(k) && !go({Event::Key, {}, k})) return;
  }
  if (clicked && !clickSeen && !go({Event::Click, {}, 0})) return;
  if (paste && !pasteSeen) go({Event::Paste, {}, 0});
}

template <class F>
void Walk(const Input& in, F&& step) {
  Walk(in.Events, in.Text, in.Pressed, in.Clicked, bool(in.Paste), std::forward<F>(step));
}

}  // namespace window
