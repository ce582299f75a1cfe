// The start screens: one immediate-mode record, UI, that the login flow
// prepares once (Prepare stages all start-screen art into its batch before
// the batch is packed) and runs every frame (Frame). Frame lays the chosen
// screen (server picker, login form, character screens) on a 742 x 556
// stage scaled into the window and returns an Action that tells the flow
// what to start; the flow runs the network steps and writes their answers
// back through the record's methods. The record calls no session
// operation: everything it asks of the game is its Action.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "internal/imaging/image.h"
#include "native/online/login.h"
#include "native/actors/frame.h"
#include "native/online/roster.h"
#include "native/startui/texts.h"
#include "native/ui/frame.h"
#include "native/ui/keys.h"
#include "native/ui/kit.h"
#include "native/ui/palette.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace startui {

// What Frame asks of the login flow.
using Action = int;
inline constexpr Action Nothing = 0;
inline constexpr Action SignIn = 1;  // with Username and Password
inline constexpr Action Play = 2;    // the character named Selected
inline constexpr Action Back = 3;    // to the server list or the login form
inline constexpr Action Quit = 4;
inline constexpr Action Create = 5;  // Selected with Class, Sex and Colors
inline constexpr Action Delete = 6;  // the confirmed deletion
inline constexpr Action RandomName = 7;
inline constexpr Action ChooseServer = 8;  // servers.selected

// The stage of the start screens and its colours.
inline constexpr double StageWidth = 742;
inline constexpr double StageHeight = 556;
namespace paint = ui::palette::start;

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

// The summary of a spell's first rank shown on the creation form.
struct creationSpell {
  int64_t AP = 0;
  // 0 for none.
  int64_t Required = 0;
  std::string Range;
  std::vector<std::string> Normal;
};

// One spell of a class, in the order of the class table.
struct breedSpell {
  // 0 when the table's id is not a number.
  int64_t id = 0;
  creationSpell rank;
  std::string name;
  std::string description;
  view::TileRef icon;

  // The name, with the level required when there is one.
  std::string tooltip() const;
};

// The texts and spells of one class.
struct breedInfo {
  std::string title;
  std::string shortText;
  std::string history;
  // At most 20.
  std::vector<breedSpell> spells;
};

// The class details popup of the creation form; closed while page is empty.
struct breedPopup {
  // "", "Histoire" or "Sorts".
  std::string page;
  // The spells page shows every spell, flying in from expandAt.
  bool all = false;
  int64_t spell = 0;
  // First description row shown.
  int64_t offset = 0;
  base::Time expandAt;

  // The fly-in's progress, 0 to 1.
  double expanded(base::Time now) const;
};

// The tops of the colour picker's three swatches.
inline constexpr std::array<double, 3> swatchY = {318, 346.45, 376.65};

// The colour picker: the slot edited and its colour's coordinates.
struct palette {
  int64_t zone = 0;
  // 0 none, 1 in the chart, 2 on the lightness bar.
  int64_t drag = 0;
  // Around the colour wheel: 0 red, 1/3 green, 2/3 blue.
  double hue = 0;
  // 0 full colour to 1 mid grey.
  double gray = 0;
  // 0 white, 0.5 the plain tone, 1 black.
  double lightness = 0;
  bool initialized = false;
  bool hexOpen = false;
  // Up to six upper-case hexadecimal digits.
  std::string hex;

  // Takes the coordinates of a colour (a negative one resets them).
  void set(int64_t colour);
};

// The colour 0xRRGGBB at coordinates of the picker. Lossy: set then tone
// need not give the colour back.
int64_t tone(double hue, double gray, double lightness);
// The 120 x 80 chart: hue left to right, grey downwards.
imaging::Image colorChart();

// What the figures on screen are built for: the page of the list, or the
// character being created in one of its poses.
struct previewKey {
  std::array<online::Character, 5> roster{};
  // Only GFX and Colors set.
  online::Character draft{};
  int64_t pose = 0;
  // The roster character walking or running; 0 for none.
  int64_t moving = 0;

  bool zero() const { return *this == previewKey{}; }
  friend bool operator==(const previewKey&, const previewKey&) = default;
};

// The frames of one roster figure; walk and run only for the moving one.
struct avatar {
  std::array<view::TileRef, 8> idle;
  std::array<std::vector<view::TileRef>, 8> walk;
  std::array<std::vector<view::TileRef>, 8> run;
};

// The figures of the last build taken into use.
struct previewSet {
  previewKey key;
  std::map<int64_t, avatar> actors;
  // The creation figure in its pose.
  std::vector<view::TileRef> draft;
};

// The art and tables Prepare loads.
struct entryArt {
  std::vector<newsRow> news;
  // By host id; absent when the artwork folder has no server table.
  std::optional<std::map<int64_t, startui::serverInfo>> serverInfo;
  // By game type: the rules text, empty for none.
  std::vector<std::string> serverRules;
  ui::kit::PictureMap tiles;
  // By gfx (class x 10 + sex): the idle figure, its three colour masks
  // (any of them absent) and the portrait.
  std::map<int64_t, view::TileRef> sprites;
  std::map<int64_t, std::array<view::TileRef, 3>> zones;
  std::map<int64_t, view::TileRef> faces;
  // By class id 1 to 12; 0 stays empty.
  std::array<breedInfo, 13> info;
  previewSet preview;
};

// What a preview build hands back.
struct previewResult {
  // Installs the flow's own art of the new batch; may be empty.
  std::function<void()> applyOverlay;
  entryArt art;
  view::Batch batch;
  base::Error err;
};

// The channel of one preview build: room for one result, so the builder
// never waits. A result nobody takes stays until the channel is dropped.
class previewChannel {
 public:
  void send(previewResult r);
  // The result when it has come, without waiting.
  std::optional<previewResult> tryReceive();
  // Blocks until the result has come (tests and benchmarks).
  void wait();

 private:
  std::mutex mu_;
  std::condition_variable ready_;
  std::optional<previewResult> slot_;
};

// The turning of a roster figure held with the mouse.
struct rosterTurn {
  int64_t id = 0;
  // 0 to 7.
  int64_t dir = 0;
  // 0 standing, 1 walking, 2 running.
  int64_t motion = 0;
  // When the button went down on the figure; zero while it is up.
  base::Time pressed;

  void update(base::Time now, bool left, bool shift, bool ctrl, double dx, double dy);
};

// The class wheel of the creation form: a turn of delta positions that
// began at start; delta 0 when still.
struct carousel {
  base::Time start;
  int64_t delta = 0;

  // The part of the turn still to run, from 1 down to 0.
  double remaining(base::Time now) const;
};

// The pending character deletion; id 0 for none.
struct deletion {
  int64_t id = 0;
  std::string name;
  // The secret answer typed so far, at most 30 runes of codes 32 to 255.
  base::Secret answer;
  // The dialog asks for the answer first.
  bool ask = false;
  bool confirmed = false;
};

// A confirmed deletion as the flow sends it; id 0 when none was confirmed.
struct PendingDeletion {
  int64_t ID = 0;
  std::string Name;
  base::Secret Answer;
};

// The character selection after a request, as the flow hands it back.
struct SelectionReply {
  std::vector<online::Character> Characters;
  std::string SecretQuestion;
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
  breedPopup details;
  // The preview build in flight, none when idle.
  std::shared_ptr<previewChannel> loading;
  // The key of the build in flight or of the last one.
  previewKey wanted;
  int64_t first = 0;
  rosterTurn turn;
  startui::palette palette;
  carousel wheel;
  int64_t pose = 0;
  base::Time poseAt;
  base::Time suggestionAt;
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
  // The start screens are the whole window: they take its input but while
  // a step runs, when they show it frozen.
  ui::Want Wants(const ui::Frame&) const { return Busy ? ui::Want{} : ui::Everything; }
  // One frame of the start screens, its input and its drawing into
  // f.Batch, whose vertex list the flow emptied; the flow reads the fields
  // the action needs after it.
  Action Frame(ui::Frame& f);

  // Opens the character list with a new roster (absent: an empty one).
  void Roster(std::optional<std::vector<online::Character>> list);
  // Answers of the flow: a new host list from the login server, and a new
  // state of that list while the picker is open.
  void Servers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias);
  void RefreshServers(std::span<const online::Host> hosts, int64_t remainingMS, std::string_view alias);
  // A failed sign-in, server choice or character step: back to the login
  // form with the text of the refusal code in err.
  void LoginFailed(const base::Error& err);
  // A refused creation with the selection still open and its roster.
  void CreationRejected(const base::Error& err, std::optional<std::vector<online::Character>> list);
  // A creation that lost the selection: back to the login form.
  void CreationFailed(const base::Error& err);
  // The server's random name; empty when it had none.
  void SuggestedName(std::string_view suggestion);
  // The confirmed deletion for the request; its answer leaves the record.
  // The dialog stays open while the request runs.
  PendingDeletion TakeDeletion();
  // The outcome of a deletion: the selection after it (none when the
  // connection was lost) and the request's error (empty for none).
  void DeletionReply(std::optional<SelectionReply> selection, const base::Error& err);
  // Takes a finished preview build into use: the new batch, whose atlas
  // the caller hands to the renderer, or none. Starts the next build when
  // the figures on screen changed. Called once a frame before Frame.
  std::optional<view::Batch> Refresh(const std::filesystem::path& art);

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
  // Reads start/breeds.tsv into info, adding the spell icons to the batch.
  base::Result<> loadBreeds(view::Batch& b, const std::filesystem::path& art);
  // The title and body pieces of the unfolded spells page.
  void expandedSpellArt(view::Batch& b);
  // Fills Colors with a harmonious set for Class and Sex.
  void randomColors();
  // The key of the figures the current screen shows.
  previewKey screenKey() const;
  // Whether the current screen shows the figures of key k; no copy made.
  bool shows(const previewKey& k) const;

 private:
  std::map<int64_t, startui::serverInfo> defaults_;
};

// The text of a refusal code found in an error text.
std::string_view refusalText(std::string_view error);
// The texts of a refused creation, the selection kept or lost.
std::string_view creationRefusal(std::string_view error, bool kept);
// The class names by class id, 0 empty.
std::string_view className(int64_t cls);

// The process-wide random source: one locked generator that the window
// thread and the preview builder share.
uint64_t randomBelow(uint64_t n);
// Uniform in [0, 1).
double randomFraction();
// Tests: the generator restarted from a seed.
void SeedRandom(uint64_t seed1, uint64_t seed2);

// The whole start-screen art built again on a fresh record and batch, with
// the figures of the key, packed; run by the preview builder.
previewResult buildPreviewBanner(const std::filesystem::path& art, int banner,
                                 const std::function<std::function<void()>(view::Batch&)>& overlay,
                                 const previewKey& key);
// A tile of the picture cut to its visible pixels, offset by (x, y) plus
// the cut; a picture with none visible is added whole. None for no picture.
view::TileRef previewTile(view::Batch& b, const actors::Picture& img, double x, double y);
std::vector<view::TileRef> previewFrames(view::Batch& b, std::span<const actors::Frame> frames);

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

// One step of a frame's typing into a field: a run of typed text appended
// (codes 32 to 255, while the text has fewer than maxRunes runes) or the
// last rune erased by Backspace; other steps change nothing.
void editStep(std::string& s, const window::Step& st, size_t maxRunes);
void editStep(base::Secret& s, const window::Step& st, size_t maxRunes);

// The frame's view of the record that every screen draws with: the batch,
// the input, the kit's canvas on the stage (its pointer in stage pixels,
// present while the screens hold the pointer; its vertices in stage pixels
// until Frame places them) and the record.
struct screen {
  view::Batch& b;
  const window::Input& in;
  ui::kit::canvas k;
  UI& ui;
  base::Time now;

  bool pressed(int64_t key) const { return in.Pressed.Has(key); }
  bool clicked() const { return in.Clicked; }
  bool inside(view::Box box) const { return ui::kit::hit(k, box.X, box.Y, box.W, box.H); }
  double px() const { return k.in.x; }
  double py() const { return k.in.y; }

  // The drawing primitives of every start screen: the kit's widgets in the
  // start art's looks.
  void text(std::string_view s, view::Colour c, double x, double y, double w, double maxScale);
  bool button(std::string_view label, double x, double y);
  void field(std::string_view s, bool focused, double x, double y, double w);
  bool hit(view::Box box) const { return clicked() && inside(box); }
  // The frame's typing into a field, in the order it came.
  void edit(std::string& s, size_t maxRunes) const;
  void edit(base::Secret& s, size_t maxRunes) const;
  bool wideButton(std::string_view label, double x, double y);
  bool dialogButton(std::string_view label, double x, double y);
  void check(bool ticked, double x, double y);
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
  // The character list and the creation form.
  Action choose();
  Action create();
  Action drawCreation();
  // The class panel of the creation form, the popup over it, the spells
  // page and the scrollable description.
  void classDetails();
  void drawDetails();
  void drawCreationSpell(std::vector<breedSpell>& spells, breedPopup& p);
  void spellDescription(breedPopup& p, double top, const breedSpell& spell);
  // The colour picker and its hexadecimal dialog.
  void colors();
  void hexDialog();
  // The delete button of one card and the deletion dialog.
  void deleteButton(bool hovered, double x);
  Action deleteDialog();
  // The figures of the list and of the creation form.
  void rosterPreview(int64_t gfx, bool hovered, double x, const online::Character& c);
  void creationPreview(int64_t gfx);
};

// The same view with no input: no keys, clicks, text or paste; the pointer
// still hovers.
screen blank(const screen& s);
// The same view with the neutral input: no pointer either.
screen inert(const screen& s);

}  // namespace startui
