// The bottom banner and what it owns, as the world screen holds them: the
// stage placement, the banner's art and its drawing, the heart, the draft
// line, the character panels, popups, dialogs, the party HUD and the
// hold-to-reveal flags. The chat, party list and quick bar fill it in.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/hudart/chrono.h"
#include "native/hudart/numerals.h"
#include "native/hud/chat_log.h"
#include "native/hud/circle.h"
#include "native/hud/item_dialog.h"
#include "native/hud/overhead.h"
#include "native/hud/reveal.h"
#include "native/hud/party.h"
#include "native/hud/quick_bar.h"

#include "native/online/requests.h"
#include "native/panels/panels.h"
#include "native/ui/frame.h"
#include "native/ui/kit.h"

namespace hud {

// What the banner asks of the session.
struct Requests {
  online::ChatRequests& chat;
  online::PartyRequests& party;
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
  // Floats of the batch's vertex list that hold the kept world picture.
  int64_t frozen = 0;
  // The wrap was made with the fonts packed.
  bool measured = false;
};

// The quick bar's last click on an item shortcut.
struct QuickBar {
  int64_t slot = -1;
  int64_t lastID = 0;
  base::Time last;
};

// What the banner is told of the game each frame, beside the frame record.
struct BannerView {
  // The game's message, the chat log's last rows.
  std::string_view message = {};
  // A session is up: the log's status row welcomes the character.
  bool online = false;
  ChatOptions chat = {};
  // A fight is active.
  bool fighting = false;
  // The general option that shows the map's name and coordinates.
  bool mapInfos = true;
  // The own actor released its soul.
  bool ghost = false;
  // Whether a chat line is left out: its author is an enemy or ignored.
  std::function<bool(const online::Message&)> hidden = {};
  // The world map's compass and minimap for the circle; none shows neither.
  CircleArt* circle = nullptr;
  // The general option that hides the own buffs outside fights.
  bool hideBuff = false;
  // Draws the quick bar at the pointer (banner units) and gives its text.
  std::function<std::string_view(double, double)> quickBar = nullptr;
};

struct Banner {
  // The interface stage, set by the input cascade each frame.
  double x = 0;
  double y = 0;
  double z = 0;
  // Fighter under the pointer in the fight timeline; 0 none.
  int64_t timelineID = 0;
  // The chat prompt holds the keyboard.
  bool typing = false;
  // Item templates whose icons went into the atlas.
  std::set<int64_t> items;
  // Spell icon by spell id (0 the melee cell); an empty tile records an
  // icon that could not be read.
  std::map<int64_t, view::TileRef> spells;
  panels::Panel panel;
  panels::PlayerInfos infos;
  bufficons::Icons buffs;
  CircleUI circle;
  ItemDialog itemDialog;
  QuickBar quick;
  QuickGestures gestures;
  JobLevelDialog jobLevel;
  ServerDialog serverDialog;
  ui::kit::QuantityPopup quantity;
  // One flag a chat channel, set while the player muted it.
  std::array<bool, 8> muted{};
  // The banner's art; a tile stays empty until the atlas holds it.
  view::TileRef banner;
  view::TileRef face;
  view::TileRef front;
  view::TileRef emptyHeart;
  view::TileRef percentHeart;
  view::TileRef chatHeader;
  // 0 hit points, 1 hit points over the maximum, 2 a percentage.
  int64_t heartMode = 0;
  // The left button went down on the heart and is still held.
  bool heartPressed = false;
  hudart::Numerals numerals;
  hudart::Chrono chrono;
  // The chat line being typed, at most 200 runes.
  std::string draft;
  // The tab under the pointer this frame; -1 none.
  int tab = -1;
  ChatScroll chat;
  // What the drawing keeps between frames so that an idle frame asks
  // nothing of the heap: the map information of a map, the destination
  // strip of a target, the draft line drawn.
  struct {
    int64_t map = -1;
    size_t names = 0;
    std::vector<std::string> lines;
    int64_t x = 0, y = 0;
    std::string destination;
    std::string draft;
  } drawn;

  ui::Stage placement() const { return {x, y, z}; }
  // The fixed art of the banner; a missing picture or numeral font fails
  // with the text that asks for the art again.
  base::Result<> PrepareStatic(view::Batch& b, const std::filesystem::path& art);
  // The own portrait (graphic gfx, 10 below 1, in the colours), the icons
  // of the melee cell and of the character's spells, and the item
  // templates on the ground and in the inventory. A picture that cannot be
  // read is recorded empty, so that it asks for no further rebuild.
  void PrepareDynamic(view::Batch& b, const std::filesystem::path& art, int64_t gfx,
                      const std::array<int64_t, 3>& colors, const online::State& s);
  // The heart's picture is under banner units (u, o), with hit points to show.
  bool HeartHit(const view::Batch& b, double u, double o, int64_t maxHP) const;
  // The draft line as drawn: its end, with the blinking caret while typing.
  std::string DraftLine(const view::Batch& b, int64_t unixMillis) const {
    std::string line;
    DraftLineInto(b, unixMillis, line);
    return line;
  }
  void DraftLineInto(const view::Batch& b, int64_t unixMillis, std::string& line) const;
  // The chat prompt holds the keys; the job-level and server dialogs hold
  // everything.
  ui::Want Wants(const ui::Frame&) const;
  // The banner's picture, marks, turn timer, heart and its tip, the tab tip,
  // the chat log, the draft line, the map information and the destination
  // strip.
  ui::Outcome Frame(ui::Frame& f, Requests& r, const BannerView& v);
};

}  // namespace hud
