// The start screens: one immediate-mode record, UI, that the login flow
// prepares once (Prepare stages all start-screen art into its batch before
// the batch is packed) and draws every frame (Draw). Draw lays the chosen
// screen (server picker, login form, character screens) on a 742 x 556
// stage scaled into the window and returns an Action that tells the flow
// what to start; the flow runs the network steps and writes their answers
// back through the record's methods. The record calls no session
// operation: everything it asks of the game is its Action.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "native/online/login.h"
#include "native/online/roster.h"
#include "native/startui/texts.h"
#include "native/ui/frame.h"
#include "native/ui/keys.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace startui {

// What Draw asks of the login flow.
using Action = int;
inline constexpr Action Nothing = 0;
inline constexpr Action SignIn = 1;       // with Username and Password
inline constexpr Action Play = 2;         // the character named Selected
inline constexpr Action Back = 3;         // to the server list or the login form
inline constexpr Action Quit = 4;
inline constexpr Action Create = 5;       // Selected with Class, Sex and Colors
inline constexpr Action Delete = 6;       // the confirmed deletion
inline constexpr Action RandomName = 7;
inline constexpr Action ChooseServer = 8; // servers.selected

// The stage of the start screens and its colours.
inline constexpr double StageWidth = 742;
inline constexpr double StageHeight = 556;
inline constexpr view::Colour White{255, 255, 255, 255};
inline constexpr view::Colour Cream{249, 245, 226, 255};
inline constexpr view::Colour DarkBrown{59, 51, 39, 255};
inline constexpr view::Colour Gold{251, 185, 26, 255};
inline constexpr view::Colour Background{41, 38, 31, 255};
inline constexpr view::Colour ButtonHover{41, 35, 3, 44};
inline constexpr view::Colour Veil{0, 0, 0, 135};

// One news item of the login form.
struct newsRow {
  std::string Title;
  std::string Date;
  std::string Icon;
  // Empty when the address is not a plain web address.
  std::string Link;
  view::TileRef tile;
  double w = 0;
  double h = 0;
};

// One row of the server table.
struct serverInfo {
  std::string name;
  std::string description;
  std::string community;
  std::string population;
  std::string opened;
  int64_t kind = 0;
  int64_t communityID = 0;
  int64_t weight = 0;

  std::string_view gameType() const;
};

// The pages of the server picker.
using serverPage = int;
inline constexpr serverPage favouritesPage = 0;
inline constexpr serverPage automaticPage = 1;
inline constexpr serverPage listPage = 2;

struct serverPicker {
  // Whether a host list was given (it may be empty): the picker shows.
  bool present = false;
  std::vector<online::Host> hosts;
  // The hosts where the account has characters, most characters first.
  std::vector<online::Host> favorites;
  std::string alias;
  int64_t remaining = 0;
  serverPage page = favouritesPage;
  int64_t selected = 0;
  int64_t first = 0;
  bool confirm = false;
  bool create = false;
  bool rules = false;
  bool allCommunities = false;
};

// The art and tables Prepare loads.
struct entryArt {
  std::vector<newsRow> news;
  // By host id; absent when the artwork folder has no server table.
  std::optional<std::map<int64_t, startui::serverInfo>> serverInfo;
  // By game type: the rules text, empty for none.
  std::vector<std::string> serverRules;
  std::map<std::string, view::TileRef, std::less<>> tiles;
  // By gfx (class x 10 + sex): the idle figure, its three colour masks
  // (any of them absent) and the portrait.
  std::map<int64_t, view::TileRef> sprites;
  std::map<int64_t, std::array<view::TileRef, 3>> zones;
  std::map<int64_t, view::TileRef> faces;
};

// The class wheel of the creation form: a turn of delta positions that
// began at start; delta 0 when still.
struct carousel {
  base::Time start;
  int64_t delta = 0;

  // The part of the turn still to run, from 1 down to 0.
  double remaining(base::Time now) const;
};

// A character deletion waiting for its confirmation; id 0 for none.
struct deletion {
  int64_t id = 0;
  std::string name;
};

struct UI : entryArt {
  // Set by the login flow; the preview builder calls it on every batch it
  // builds and calls the returned function when that batch is taken into use.
  std::function<std::function<void()>(view::Batch&)> PackOverlay;
  // The login banner of this run, 1 to 5; 0 until Prepare chooses.
  int banner = 0;
  int64_t newsOffset = 0;
  int64_t newsPress = 0;
  bool newsDrag = false;
  serverPicker servers;
  std::string Username;
  base::Secret Password;
  std::string Error;
  std::string Selected;
  // The roster; absent while no roster is open.
  std::optional<std::vector<online::Character>> Choices;
  bool Busy = false;
  bool Quillane = false;
  bool StayLoggedIn = false;
  int64_t Class = 0;
  int64_t Sex = 0;
  std::array<int64_t, 3> Colors{0, 0, 0};
  int64_t first = 0;
  carousel wheel;
  int64_t pose = 0;
  bool passwordFocus = false;
  bool creating = false;
  std::string name;
  int64_t index = 0;
  base::Time last;
  std::string SecretQuestion;
  deletion remove;

  // Measured, wrapped and composed texts, kept until they change.
  textCache texts;
  // The hosts of the server page drawn this frame; kept for its room.
  std::vector<online::Host> listed;

  // Loads all start-screen art and tables and adds every picture to the
  // batch, before the batch is packed.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& art);
  // One frame of the start screens into f.Batch, whose vertex list the
  // flow emptied; the flow reads the fields the action needs after it.
  Action Draw(ui::Frame& f);

  // Opens the character list with a new roster (absent: an empty one).
  void Roster(std::optional<std::vector<online::Character>> list);
  // Answers of the flow: a new host list from the login server, and a new
  // state of that list while the picker is open.
  void Servers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias);
  void RefreshServers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias);
  // A failed sign-in, server choice or character step: back to the login
  // form with the text of the refusal code in err.
  void LoginFailed(const base::Error& err);

  bool HasServerPicker() const { return serverInfo.has_value(); }
  int64_t ServerID() const { return servers.selected; }
  void SetRosterServer(int64_t id) {
    if (id > 0) servers.selected = id;
  }
  void ClearServers() { servers = serverPicker{}; }
  std::string_view serverName();

  // --- module ---

  // Reads start/servers.tsv and start/server-rules.txt; the names of the
  // server pictures to load.
  base::Result<std::vector<std::string>> serverAssets(const std::filesystem::path& art);
  // The table row of a host, or the stand-in row of a host without one.
  const startui::serverInfo& server(int64_t id);
  // The recommended host: available, classic, best ranked; 0 for none.
  int64_t recommend();

 private:
  std::map<int64_t, startui::serverInfo> defaults_;
};

// The text of a refusal code found in an error text.
std::string_view refusalText(std::string_view error);

// Reads the news document (at most its first 512 KiB); an empty list for
// anything that is not a well-formed document with a channel.
std::vector<newsRow> readNews(std::string_view document);
// "Tue, 10 Jun 2025 14:00:00 +0200" -> "10 Juin 2025"; anything else as it is.
std::string newsDate(std::string_view text);
// The article address as it may be opened, or empty.
std::string newsLink(std::string_view link);
// The file name in start/news of an icon address, or empty.
std::string newsIconName(std::string_view address);
// Reads start/news.xml and its icons, adding the icons to the batch.
std::vector<newsRow> loadNews(view::Batch& b, const std::filesystem::path& art);
// Hands the article address to the desktop's opener.
void openArticle(std::string_view link);

// The frame's view of the record that every screen draws with: the batch,
// the input, the pointer in stage pixels and the record.
struct screen {
  view::Batch& b;
  const window::Input& in;
  view::Point at;
  UI& ui;
  base::Time now;

  bool pressed(int64_t key) const { return in.Pressed.Has(key); }
  bool clicked() const { return in.Clicked; }
  bool inside(view::Box box) const { return box.Contains(at); }

  // The drawing primitives of every start screen.
  void text(std::string_view s, view::Colour c, double x, double y, double w, double maxScale);
  bool button(std::string_view label, double x, double y);
  void field(std::string_view s, bool focused, double x, double y, double w);
  bool hit(view::Box box) const { return clicked() && inside(box); }
  void edit(std::string& s, size_t maxRunes) const;
  void edit(base::Secret& s, size_t maxRunes) const;
  bool wideButton(std::string_view label, double x, double y);
  bool dialogButton(std::string_view label, double x, double y);
  void preview(int64_t gfx, double x, double y, double scale, const std::array<int64_t, 3>& colours);
  const std::vector<std::string>& wrap(std::string_view s, double width, double scale);
  void paragraph(std::string_view s, view::Colour c, int maxLines, double x, double y, double width, double scale,
                 double lineHeight);
  // A picture of tiles stretched to a box; nothing when not loaded.
  void picture(std::string_view name, view::Box box);
  const view::TileRef* tile(std::string_view name) const;

  // The screens.
  Action login();
  // The link to open this frame, or empty.
  std::string_view loginNews();
  Action pickServer();
  Action automaticServer();
  Action serverList();
  Action serverDialog();
  // The class wheel of the creation form.
  void breeds();
};

// The same view with no input: no keys, clicks, text or paste, and the
// pointer at the point given.
screen blank(const screen& s, view::Point at);

}  // namespace startui
