// The audio preferences: whether sound is on, the three levels, what is
// muted and two event options, with the file that keeps them between runs.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"

namespace sound {

struct Preferences {
  bool Enabled = false;
  int64_t Music = 100;
  int64_t Ambience = 100;
  int64_t Effects = 100;
  bool MuteMusic = false;
  bool MuteAmbience = false;
  bool MuteEffects = false;
  bool GuildMessage = false;
  bool MuteTurn = false;

  // The levels clamped to 0-100.
  Preferences normalized() const;
  // The level (0-100) of one engine channel: 0 music, 1 and 2 ambience, 3
  // and above effects; 0 while disabled or muted.
  int64_t level(int channel) const;

  friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The preferences of the file, or the defaults when it is missing (silently)
// or unreadable or malformed (with a log line). rejected, when given, is set
// for a file that was read but refused: the one to keep aside when saving.
Preferences loadPreferences(const std::filesystem::path& path, bool* rejected = nullptr);
// Replaces the file atomically, creating its folder owner-only; with
// keepRejected the file in place is first kept as path + ".bad".
base::Result<> savePreferences(const std::filesystem::path& path, const Preferences& p, bool keepRejected = false);

}  // namespace sound
