// The display preferences file: one JSON object per user holding the
// general and screen options, the custom key bindings and the interface
// state the player sets elsewhere. This file owns its format (strict
// reading, compact ordered writing), its atomic replacement, and the
// compare-and-save that writes it only when a value changed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/menus/bindings.h"
#include "native/menus/general.h"
#include "native/menus/screen.h"

namespace menus {

struct DisplayPrefs {
  GeneralOptions general;
  ScreenOptions screen;
  std::array<int64_t, bindingCount> bindings{};
  bool hideCharacterPreview = false;
  bool grid = false;
  bool chatExpanded = false;
  // 0 the life value, 1 value and maximum, 2 a percentage.
  int64_t heart = 0;
  std::array<bool, 8> mutedChannels{};
  // The world map's shown hint categories 1-6 as bits, XOR 0x0A.
  uint8_t mapFilters = 0;
  bool bigStoreSellFilter = false;
  bool fightGroupAutoLock = false;
  uint8_t combatScenery = 0;
  bool hideTimeline = false;
  std::string bannerIllustration;
  // The older form of combatScenery 1; read, never written.
  bool opaqueCombatScenery = false;

  friend bool operator==(const DisplayPrefs&, const DisplayPrefs&) = default;
};

// The file inside the user configuration folder.
std::filesystem::path DisplayFile(const std::filesystem::path& configDir);

// The record a file's text holds; an error names what was rejected.
base::Result<DisplayPrefs> DecodeDisplay(std::string_view text);
// The written form: one compact line in the file's member order.
std::string EncodeDisplay(const DisplayPrefs& p);

// What reading the file gave.
struct LoadedDisplay {
  DisplayPrefs prefs;
  // The file was read but rejected (the defaults were given).
  bool rejected = false;
};
// Reads the file: a missing file gives the defaults silently, a rejected
// one gives the defaults with the log line "display preferences ignored: %v".
LoadedDisplay LoadDisplay(const std::filesystem::path& path);
// Replaces the file atomically ("display-*.tmp" at 0600) in a 0700 folder.
base::Result<> SaveDisplay(const std::filesystem::path& path, const DisplayPrefs& p);

// Bit i of the world map's filters (categories 1 to 6) from the stored byte, and back.
uint8_t MapFiltersShown(uint8_t stored);
uint8_t MapFiltersStored(uint8_t shown);
// The fight screen's scenery mode a stored pair gives.
int SceneryMode(const DisplayPrefs& p);
// The banner circle modes the file may name (empty is the artwork).
bool ValidCircle(std::string_view mode);

// The file as the running game keeps it: where it is, what it holds, and
// the state of a failed write waiting to be tried again.
struct DisplayStore {
  // Empty: persistence is off for the run.
  std::filesystem::path path;
  // What the file holds (what was last read from it or written to it).
  DisplayPrefs saved;

  // Reads the file at path and remembers it; returns the record as read.
  DisplayPrefs Open(const std::filesystem::path& p);
  // Writes the snapshot when it differs from the file. A failed write is
  // tried again no sooner than retryAfter later, at once for another
  // change, and always when final (the run's last sync).
  void Sync(const DisplayPrefs& snapshot, base::Time now, bool final = false);
  // The last write failed and waits to be tried again.
  bool Pending() const { return failed_; }

  static constexpr base::Duration retryAfter = std::chrono::seconds(10);

 private:
  // The file on disk was rejected: it is kept as "<path>.bad" before the
  // first write replaces it.
  bool keepBad_ = false;
  bool failed_ = false;
  base::Time failedAt_;
  DisplayPrefs failedPrefs_;
};

}  // namespace menus
