// The bottom banner and what it owns, as the world screen holds them: the
// stage placement, the status line, the character panels, popups, dialogs,
// the party HUD and the hold-to-reveal flags. The banner, chat, party list
// and quick bar fill it in.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "native/npcui/widget_kit.h"
#include "native/online/requests.h"
#include "native/panels/panels.h"
#include "native/ui/frame.h"

namespace hud {

// What the banner asks of the session.
class Requests : public online::ChatRequests, public online::PartyRequests {};

struct EmotePopup {
  bool Open = false;
};

// The server notice shown as a modal dialog, and the world picture kept
// under it once the connection is lost.
struct ServerDialog {
  online::NoticeDialog event;
  // The body wrapped into lines.
  std::vector<panels::NoticeLine> lines;
  int64_t first = 0;
  bool open = false;
  // The pointer is over the OK button.
  bool hover = false;
  // The dialog took this frame's input.
  bool captured = false;
  // Floats of the batch's vertex list that hold the kept world picture.
  int64_t frozen = 0;
  // The wrap was made with the fonts packed.
  bool measured = false;
};

struct Banner {
  // The interface stage, set by the input cascade each frame.
  double x = 0;
  double y = 0;
  double z = 0;
  // Fighter under the pointer in the fight timeline; 0 none.
  int64_t timelineID = 0;
  // An information box holds the keyboard.
  bool infoCaptured = false;
  EmotePopup popup;
  // The chat prompt holds the keyboard.
  bool typing = false;
  // Item templates and spells with an icon in the atlas.
  std::set<int64_t> items;
  std::set<int64_t> spells;
  panels::Panel panel;
  panels::PlayerInfos infos;
  panels::BuffIcons buffs;
  struct {
    bool menu = false;
  } circle;
  // The quick bar's last-click memory.
  struct {
    int64_t slot = -1;
  } quick;
  struct {
    bool open = false;
    int64_t playerLevel = 0;
    bool captured = false;
  } jobLevel;
  ServerDialog serverDialog;
  npcui::QuantityPopup quantity;
  // One flag a chat channel, set while the player muted it.
  std::array<bool, 8> muted{};
  // The chat log is in its tall form.
  bool chatTall = false;
  // What the heart shows: 0 the life value, 1 value and maximum, 2 a percentage.
  int64_t heart = 0;
  // What the banner circle shows: "artwork", "clock", "compass" or "map";
  // empty shows the artwork.
  std::string illustration;

  ui::Stage placement() const { return {x, y, z}; }
  // The chat prompt and an information box hold the keys; the job-level and
  // server dialogs hold everything.
  ui::Want Wants(const ui::Frame&) const;
  // The banner with the status line above it.
  ui::Outcome Frame(ui::Frame& f, Requests& r, std::string_view status);
};

struct Party {
  // Lock the fight group automatically when joining a fight with a party.
  bool autoLock = false;
  bool captured = false;

  ui::Want Wants(const ui::Frame&) const { return captured ? ui::Everything : ui::Want{}; }
};

struct MapReveal {
  bool resources = false;
  bool monsters = false;
};

}  // namespace hud
