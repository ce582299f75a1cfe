// The key bindings: the fixed table of the 26 bindable actions with their
// default keys, the French key names, the player's custom codes with the
// rules that keep every action on its own named key, and the rewriting of a
// frame's pressed keys so that a custom key arrives as its action's default.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "native/ui/keys.h"
#include "native/window/input.h"

namespace menus {

inline constexpr size_t bindingCount = 26;

struct KeyRow {
  int64_t code;
  std::string_view label;
};

// The actions in their fixed order: the index is the action everywhere.
extern const std::array<KeyRow, bindingCount> keyTable;

// Key-binding actions the world frame reacts to, and their default keys.
inline constexpr int bindShowGrid = 7;      // "Afficher la grille"
inline constexpr int bindRecentre = 8;      // "Recentrer la vue"
inline constexpr int bindEndTurn = 22;      // "Passer son tour"
inline constexpr int bindTranslucent = 23;  // "Décor transparent hors combat"
inline constexpr int64_t keyShowGrid = ui::key::G;
inline constexpr int64_t keyRecentre = ui::key::R;
inline constexpr int64_t keyEndTurn = ui::key::End;
inline constexpr int64_t keyTranslucent = ui::key::T;

// The French name of a virtual key; empty for a key that cannot be bound.
std::string bindingName(int64_t code);

struct KeyBindings {
  // Custom key codes of the 26 actions; 0 keeps the action's default.
  std::array<int64_t, bindingCount> codes{};
  // 0 no capture, else 1 + the action whose new key is awaited.
  int64_t capture = 0;
  // First action shown on the bindings page, 0 to 12.
  int64_t offset = 0;

  // The key in force for an action.
  int64_t code(int action) const;
  // Display name of the key bound to an action; empty for an unknown action.
  std::string name(int action) const;
  // Installs saved codes, or every default when they bind an unnamed key or
  // one key twice. Returns false when the codes were discarded.
  bool restore(const std::array<int64_t, bindingCount>& saved);
  // Binds key to action, swapping with the action that had it, and ends the capture.
  void assign(int action, int64_t key);
  // No custom code at all.
  bool none() const;
};

// The bindings page's scroll thumb, the offset a click on its track at y
// gives, and the key a capture takes from this frame's input (0 for none).
double bindingsThumb();
int64_t bindingsTrackOffset(double y);
int64_t captureKey(const KeyBindings& keys, const window::Input& in);

// The input with its pressed keys rewritten through the bindings; the held
// keys, pointer, buttons and text stay as they came. typing is true while
// the menu, the chat prompt or the item search holds the keyboard.
window::Input remapInput(const KeyBindings& b, const window::Input& in, bool typing);
// The same in place; false when the input was left untouched.
bool remapPressed(const KeyBindings& b, window::Input& in, bool typing);

// " (" + the key bound to quick-bar position p + ")", with "Ctrl + " from
// position 8 on; empty for the extended positions and a key no action names.
std::string slotKey(const KeyBindings& k, int64_t p);

}  // namespace menus
