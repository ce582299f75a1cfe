// The emote popup above the bottom banner: the smileys, the learned emotes
// and the facing control, with the banner's sit-down button and the smiley
// bubbles over characters. Its frame sends what the player chose (the
// smiley, the emote, the direction) through the popup's requests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "internal/base/error.h"
#include "native/online/requests.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace emote {

// What the popup asks of the session: the smiley, the emote and the
// direction go out as chat requests.
struct Requests {
  online::ChatRequests& chat;
  // Whether a session stands behind the requests (false offline).
  bool online = true;
};

// What the HUD tells the popup each frame beside the frame record.
struct View {
  // Banner units the popup and the sit-down button stand higher: the
  // raised chat log's.
  double lift = 0;
  // A fight is on: the sit-down button shows its disabled look.
  bool fighting = false;
  // A character window is open: the sit-down tip shows only over the banner.
  bool panelOpen = false;
  // A chosen smiley or emote closes the popup.
  bool autoHide = false;
  // Only the sit-down button: a waypoint menu holds the screen, and the
  // popup is neither drawn nor asked.
  bool sitOnly = false;
};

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

  // The open popup holds the frame's pointer and keys.
  ui::Want Wants(const ui::Frame&) const { return Open ? ui::Everything : ui::Want{}; }
  // The sit-down button's looks and tip, then the popup with its tooltip;
  // sends the chosen emote, direction and smiley. A refused request's text
  // is the outcome's status.
  ui::Outcome Frame(ui::Frame& f, Requests& r, const View& v);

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
