// The emote popup above the bottom banner: the smileys, the learned emotes
// and the facing control, with the banner's sit-down button and the smiley
// bubbles over characters. The HUD sends what the player chose (Action,
// Turned, the returned smiley).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "internal/base/error.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace emote {

// A picture with its shape: the longer side is 1.
struct art {
  view::TileRef tile;
  double w = 0, h = 0;
};

// The emotes the popup offers: 1 to 16, 19 and 21.
inline constexpr uint32_t Offered = 0x14FFFF;

struct Popup {
  bool Open = false;
  // Bit i - 1 for each learned emote i.
  uint32_t Learned = 0;
  // Emotes can be pointed at but not chosen.
  bool Disabled = false;
  // The emote chosen this frame; 0 none.
  int64_t Action = 0;
  // The tooltip of the emote under the pointer this frame.
  std::string Tip;
  // The character's direction 0 to 7; -1 hides the facing control.
  int64_t Facing = -1;
  // The direction picked + 1; 0 none.
  int64_t turn = 0;
  std::array<art, 22> actions;
  art panel, sitDown;
  std::array<art, 100> icons;

  // Stages emote/<name>.png: the panel and smileys 1-15 and 91-99 are
  // required, the emote and sit-down pictures optional.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& folder);
  // The smiley chosen this frame, if any.
  std::optional<int64_t> Draw(view::Batch& b, double x, double y, double scale, const window::Input& in);
  // The direction picked, once.
  std::optional<int64_t> Turned();
  void Bubble(view::Batch& b, int64_t smiley, double x, double y, double scale) const;
  // Whether the pointer is on the sit-down button.
  bool DrawSit(view::Batch& b, bool disabled, double x, double y, double scale, const window::Input& in) const;
};

// Whether a banner point lies on the sit-down button.
bool HitSit(double x, double y);

}  // namespace emote
