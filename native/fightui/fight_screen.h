// The fight screen: one record held by the game from start-up to exit that
// draws, over the fight board, the fight HUD (give-up button, scenery
// toggle, counters, end of turn, the selected spell slot, the ready bar),
// the turn timeline and the dialogs of a fight and of a duel, and sends the
// player's fight requests. It stages its own art before the atlas is
// packed: the static fight pictures once per atlas built from scratch, the
// fighters' thumbnails and portraits on every build. Positions are in the
// HUD frame: 742 units wide, origin at the top-left corner of the bottom
// banner, y negative above it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/board/attack.h"
#include "native/catalog/catalog.h"
#include "native/hudart/chrono.h"
#include "native/hudart/hudart.h"
#include "native/hudart/numerals.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/ui/kit.h"
#include "native/ui/palette.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace fightui {

// What the fight screen sends to the session: the fight's own requests and
// the map's fight list. Every answer is reported on the status line
// through UI::report.
struct Requests {
  online::FightRequests& fight;
  online::FightListRequests& fights;
  // False for a game without a session: the screen then draws and keeps its
  // record, and asks nothing.
  bool sends = true;
};
// The sets of a game without a session: the null set, which sends nothing.
Requests& NoRequests();

// The scenery during a fight: 0 transparent, 1 normal, 2 tactical.
struct SceneryMode {
  uint8_t Value = 1;

  constexpr SceneryMode() = default;
  constexpr SceneryMode(uint8_t v) : Value(v) {}        // NOLINT: a mode is its number
  constexpr operator uint8_t() const { return Value; }  // NOLINT

  bool Valid() const { return Value <= 2; }
  // The mode the toggle moves to: transparent, tactical, normal, round again.
  SceneryMode Next() const;
  std::string_view SceneryTip() const;
};

// The look of a fighter: the key of the thumbnail and portrait caches.
struct headKey {
  int64_t gfx = 0;
  std::array<int64_t, 3> colors{-1, -1, -1};
  friend auto operator<=>(const headKey&, const headKey&) = default;
};

// The fight lobby window: open, the id of the selected fight (0 for none),
// the first visible row.
struct lobbyWindow {
  bool open = false;
  int64_t selected = 0;
  int64_t first = 0;
};

// One prompt to join a party member's fight: the fight, the leader of the
// member's side, the member's name.
struct partyFight {
  int64_t Fight = 0;
  int64_t Leader = 0;
  std::string Ally;
  friend bool operator==(const partyFight&, const partyFight&) = default;
};
// The party members' joinable fights in placement, at most four, one a fight.
std::vector<partyFight> partyFights(const online::State& st);

// One won item: template id and count, both positive.
struct drop {
  int64_t id = 0;
  int64_t count = 0;
  friend bool operator==(const drop&, const drop&) = default;
};
// A tooltip the results window draws last, in the stage frame; no lines
// for none. The lines are the results layout's.
struct resultTip {
  double x = 0, y = 0;
  std::span<const std::string> lines;
  void draw(const ui::kit::Kit& k) const;
};

// One row of the results window as laid out: the texts a frame draws.
struct resultRow {
  // The reward's place in the layout's copy of the results.
  size_t reward = 0;
  std::string name, level, xpTip;
  // XP, guild XP, mount XP and ducats; empty for none.
  std::array<std::string, 4> numbers;
  std::vector<drop> drops;
  // "<count> x <name>" a drop, and the name.
  std::vector<std::string> items, itemNames;
};
// The results window's texts and rows, made again only when what they are
// made from changes: the results, the duration, the catalogue and the
// message table.
struct resultLayout {
  std::vector<online::Reward> rewards;
  int64_t duration = 0;
  const catalog::Catalog* cat = nullptr;
  const void* messages = nullptr;
  bool made = false;
  std::string title, time, close, bonus;
  std::array<std::string, 2> teams;
  std::array<std::string, 7> columns;
  // The winners' rows, then the losers'.
  std::array<std::vector<resultRow>, 2> sides;

  // Lays the window out again when the fight's results, the catalogue or
  // the message table differ from what it was made from.
  void update(const online::Combat& c, const catalog::Catalog* cat);
};
// The results window's top and height in the stage frame.
struct resultBox {
  double top = 0, height = 0;
  friend bool operator==(const resultBox&, const resultBox&) = default;
};

// The results window's item icons (a null tile: the icon failed to load)
// and the first visible row of the winners and of the losers.
struct resultView {
  std::map<int64_t, view::TileRef> icons;
  std::array<int64_t, 2> scroll{};
  resultLayout laid;
  // Stages the icons of every drop of the ended fight's results.
  void prepare(view::Batch& b, const std::filesystem::path& art, const online::Combat& c);
};
// The drops of a reward's item list ("<id>~<count>" pairs, comma-separated);
// malformed or non-positive pairs are skipped.
std::vector<drop> parseDrops(std::string_view items);
// "-", "59 s", "1 min 0 s", "1 h 0 min 0 s".
std::string durationText(int64_t ms);
resultBox resultBounds(size_t winners, size_t losers);

// The challenge column: collapsed or not, the id of the challenge shown in
// the viewer (0 for none), when the viewer last asked to show a target.
struct challengePanelState {
  bool collapsed = false;
  int64_t selected = 0;
  base::Time lastShowAsk;
};

// One line of a challenge tooltip.
struct tipLine {
  std::string text;
  view::Colour col;
};

// The texts of one challenge as its column, viewer and tooltip show them,
// made again when the challenge, its target's name or level, or the label
// table change.
struct challengeText {
  online::FightChallenge source;
  std::string targetName;
  int64_t targetLevel = 0;
  // The glyph tables the description was wrapped with.
  std::pair<const view::GlyphMap*, const view::GlyphMap*> glyphs{};
  // With the label table's name and description.
  online::FightChallenge shown;
  std::string name, description, stateTile, xp, drop;
  std::vector<tipLine> lines;
};

// The fight screen's colours.
namespace palette = ui::palette::fight;

// The drawing context of every fight window: the kit's canvas placed at
// the frame's origin and scale, its pointer in frame units (present only
// while the screen holds the pointer), its texts kept in the screen's
// store; the frame's input for the keys. Every step takes frame units and
// draws with the kit in the fight art's looks.
struct canvas {
  ui::kit::canvas k;

  // A canvas whose origin is the point (x, y) of this one, its scale
  // multiplied by scale.
  canvas at(double x, double y, double scale = 1) const { return {k.within(x, y, scale)}; }
  // The frame's input as the screen sees it.
  const window::Input& in() const { return *k.input; }
  // The pointer in frame units.
  double px() const { return k.in.x; }
  double py() const { return k.in.y; }

  void rect(view::Colour c, double x, double y, double w, double h) const;
  void pic(const view::TileRef& t, double x, double y, double w, double h) const;
  void tinted(const view::TileRef& t, view::Colour c, double x, double y, double w, double h) const;
  // One line of regular glyphs shrunk to fit width.
  void text(std::string_view s, view::Colour c, double x, double y, double width) const;
  // One line in a box; alignment 0 centres, 1 aligns right, else left.
  void label(std::string_view s, view::Colour c, bool bold, int alignment, double x, double y, double width,
             double height) const;
  // A one-line tooltip kept inside the stage's width.
  void tip(std::string_view s, double x, double y) const;
  // A 22-unit-high push button; true when clicked.
  bool button(std::string_view caption, double x, double y, double width) const;
  bool hit(double x, double y, double w, double h) const { return ui::kit::hit(k, x, y, w, h); }
  void line(view::Colour c, double x0, double y0, double x1, double y1, double thickness) const;
  void fill(view::Colour c, view::Point p0, view::Point p1, view::Point p2, view::Point p3) const;
  // The width of a text in the regular glyphs at scale 1.
  double width(std::string_view s) const { return ui::kit::designWidth(k, s); }
  // Words joined one blank apart into lines at most w wide at size 10; a
  // word wider than w stays whole on its own line. Kept in the canvas's
  // store until the text or the width changes.
  const std::vector<std::string>& wrap(std::string_view text, double w) const;
};

// The canvas of a frame from the window's origin and scale, keeping its
// texts in texts (none measures every time and wraps nothing); without
// pointer the pointer is neutral.
canvas coords(view::Batch& b, const window::Input& in, double ox, double oy, double s, ui::TextCache* texts = nullptr,
              bool pointer = true);

// One slot of the turn timeline.
struct timelineSlot {
  int64_t id = 0;
  double x = 0, y = 0, scale = 1;
  // The width of the background behind a fighter and its summons; 0 for none.
  double group = 0;
};

// The width the timeline takes and its slots, in the fight's turn order.
double timelineWidth(const online::Combat& c);
std::vector<timelineSlot> timelineSlots(const online::Combat& c);
// Calls fn(slot) for every slot in order, allocating nothing.
template <class F>
void walkSlots(const online::Combat& c, F&& fn) {
  auto summon = [&](int64_t id) {
    auto it = c.Fighters.find(id);
    return it != c.Fighters.end() && it->second.Summoner != 0;
  };
  double x = 742 - timelineWidth(c);
  for (size_t i = 0; i < c.Order.size(); ++i) {
    const int64_t id = c.Order[i];
    if (!c.Fighters.contains(id)) {
      x += 34;
    } else if (summon(id)) {
      fn(timelineSlot{id, x, -35, 0.8, 0});
      x += 28;
    } else {
      size_t n = 0;
      while (i + 1 + n < c.Order.size() && summon(c.Order[i + 1 + n])) ++n;
      fn(timelineSlot{id, x, -37, 1, n > 0 ? 32.0 + 28.0 * double(n) : 0});
      x += 34;
    }
  }
}

struct UI {
  // Fighter thumbnails (84 x 124) by look; at most 64, never evicted.
  std::map<headKey, imaging::Image> thumbnails;
  bool ItemBar = false;
  // The widget-kit skins of the top controls, set by the game before every
  // Draw; the results window draws with them. None draws the kit's plain
  // fallback shapes.
  const ui::kit::Skins* Skins = nullptr;
  // The fight rules the selected spell is checked with, set by the game;
  // none checks with no rule.
  const board::rules* Rules = nullptr;
  // The display name of the end-of-turn key when rebound; empty for the default.
  std::string CustomEndTurn;
  SceneryMode Scenery;
  bool HideTimeline = false;
  lobbyWindow browser;
  std::set<int64_t> hiddenFights;
  // -1 none, 0 the weapon, else a spell id.
  int64_t Selected = -1;
  // The error of the last request sent from a fight window; empty after a success.
  std::string Message;
  // The static fight art by name; a null tile is art that is not there.
  std::map<std::string, view::TileRef, std::less<>> art;
  // Per atlas build: thumbnails by fighter, portraits by graphics id,
  // monster icons by template, turn-start portraits by fighter.
  std::map<int64_t, view::TileRef> heads;
  std::map<int64_t, view::TileRef> artwork;
  std::map<int64_t, view::TileRef> monsters;
  std::map<int64_t, view::TileRef> course;
  // Turn-start portraits by look, at most 32; an empty image is a look without one.
  std::map<headKey, imaging::Image> courseImages;
  // The result text whose window was closed.
  std::string dismissed;
  bool leaving = false;
  // The fighter whose turn the HUD saw last.
  int64_t turn = 0;
  resultView resultsView;
  challengePanelState challengePanel;
  std::map<int64_t, std::pair<std::string, std::string>> challengeLabels;
  // The laid-out texts of the fight's challenges, by challenge.
  mutable std::map<int64_t, challengeText> challengeTexts;
  const challengeText& challengeOf(const catalog::Catalog& cat, const canvas& c, const online::FightChallenge& ch,
                                   const online::Combat& f) const;
  // The TimelinePointer picture is at most 48 pixels high.
  bool pointerCropped = false;
  hudart::Numerals numerals;
  hudart::PartyLock partyLock;
  hudart::Chrono chrono;
  // The widths and wrapped lines of the fight windows' texts, kept between
  // frames.
  mutable ui::TextCache texts;
  // The tooltip of the hovered timeline slot, made again when the
  // fighter's name or life points change.
  struct slotTip {
    std::string name;
    int64_t hp = 0, max = 0;
    std::string text;
  };
  mutable slotTip hoveredSlot;
  // The end-of-turn tooltip and the key name it was made with.
  std::string endTurnTipText, endTurnKeyName;

  UI() = default;

  // The screen's part of the world frame: it takes the pointer and keys
  // while Captures says so, draws and sends through r (NoRequests
  // offline), and drops a selected spell that cannot be cast, saying why
  // when a click or a slot key chose it.
  ui::Want Wants(const ui::Frame& f) const;
  ui::Outcome Frame(ui::Frame& f, Requests& r);

  // The parts of Frame, which their tests reach alone. The fight windows
  // of this frame, drawn at the HUD frame (ox, oy, s), sending through r.
  // Without pointer the screen's windows see a neutral pointer.
  void Draw(view::Batch& b, const catalog::Catalog& cat, Requests& r, double ox, double oy, double s,
            const window::Input& in, const online::State& st, base::Time now, bool pointer = true);
  // Whether the fight screen takes this frame's pointer and keys.
  bool Captures(double ox, double oy, double s, const window::Input& in, const online::State& st) const;
  // The living fighter whose timeline slot is under the pointer; 0 for none.
  int64_t TimelineTarget(double ox, double oy, double s, const window::Input& in, const online::Combat& c) const;
  bool ConfirmingLeave() const { return leaving; }
  void report(const base::Result<>& r);

  // Stages the static fight art; a missing or broken required picture
  // fails with its file's error.
  base::Result<> PrepareStatic(view::Batch& b, const std::filesystem::path& art);
  // Stages the thumbnails, portraits and monster icons of the fight's
  // fighters; art that cannot be made is left out.
  base::Result<> PrepareFighters(view::Batch& b, const std::filesystem::path& art, const online::State& st);
  // A fighter came after the last atlas build (a summon, a late joiner)
  // and has no art staged yet.
  bool NeedsPack(const online::State& st) const;

  // The banner of the hovered fighter over the right of the bottom
  // banner, at the HUD frame at; nothing for a dead fighter or one off the board.
  void DrawFighter(view::Batch& b, const catalog::Catalog& cat, int64_t actor, const ui::Stage& at,
                   const online::State& s);
  // The previewed hits of the selected spell, one tooltip a fighter beside
  // the pointer, in turn order.
  void DrawPreview(view::Batch& b, const catalog::Catalog& cat, const std::map<int64_t, online::CastHit>& hits,
                   double ox, double oy, double s, const window::Input& in, const online::Combat& c) const;

  // The turn-start banner of a fighter, e into its 1.75 s, in the stage
  // frame at (ox, oy) and scale s: the strip (blurred in its first and last
  // 50 ms), then the recoloured portrait with name and level until 1.65 s.
  void DrawCourse(view::Batch& b, const catalog::Catalog& cat, int64_t id, base::Duration e, double ox, double oy,
                  double s, const online::State& st) const;

  // The position flag's animation at the foot point (x, y) of its cell in
  // window pixels, at world scale s: false when the flag is not showing.
  bool DrawFlag(view::Batch& b, const online::FightFlag& flag, double x, double y, double s, base::Time now) const;

  // Steps of Draw, public for the tests.
  void pointer(const canvas& c) const;
  void sceneryToggle(const canvas& c);
  void points(const canvas& c, int64_t value, view::Colour colour, double x, double y) const;
  void timeline(const catalog::Catalog& cat, double elapsed, const canvas& c, const online::Combat& f) const;
  void timelineToggle(const canvas& c, const online::Combat& f);
  bool timelineToggleHit(const canvas& c, const online::Combat& f) const;
  void drawFighter(const catalog::Catalog& cat, const canvas& hud, const online::Fighter& f) const;
  void fighterStats(const canvas& c, const online::Fighter& f) const;
  // The challenges: labels and art, the column with its tooltips and the viewer.
  void prepareChallenges(view::Batch& b, const std::filesystem::path& art);
  online::FightChallenge localizedChallenge(const online::FightChallenge& c) const;
  void badge(bool hovered, double x, double y, double size, const canvas& c, const online::FightChallenge& ch) const;
  int challengeAt(const canvas& c, const online::Combat& f) const;
  bool challengesCapture(const canvas& c, const online::Combat& f) const;
  void challenges(const catalog::Catalog& cat, Requests& r, const canvas& c, const online::Combat& f, base::Time now);
  // The results window of the ended fight, and its parts.
  void results(const canvas& c, const online::Combat& f, const catalog::Catalog* cat);
  resultTip resultTeam(int index, double y, const ui::kit::Kit& k);
  resultTip resultPlayer(double y, const ui::kit::Kit& k, const resultRow& row) const;
  // The challenge bonus line at stage row y; the hovered badge or -1.
  int resultChallenges(double y, const ui::kit::Kit& k, const canvas& fight, const online::Combat& f) const;
  // The lobby window with its eye button, the placement options and the
  // party-join prompts.
  void lobby(Requests& r, const canvas& c, const online::State& st);
  void options(Requests& r, const canvas& c, const online::State& st);
  bool partyLockShown(const online::State& st) const;
  std::vector<partyFight> partyJoinRows(const online::State& st) const;
  bool partyJoinHit(const canvas& c, const online::State& st) const;
  void partyJoin(Requests& r, const canvas& c, const online::State& st);
  // True when the player asked to show the target.
  bool challengeViewer(const canvas& c, const challengeText& t, base::Time now);

 private:
  void prepareArtwork(view::Batch& b, const std::filesystem::path& art, const online::Fighter& f);
  void prepareCourse(view::Batch& b, const std::filesystem::path& art);
  view::TileRef courseTile(view::Batch& b, const std::filesystem::path& art, const online::Fighter& f);
  void activeFight(const canvas& c, const catalog::Catalog& cat, Requests& r, const online::State& st, base::Time now);
  void noFight(const canvas& c, const catalog::Catalog& cat, Requests& r, const online::State& st);
  void leaveDialog(const canvas& c, Requests& r, const online::Combat& f);
  void spellSlots(const canvas& c, const online::State& st);
  view::TileRef tile(std::string_view name) const;
};

// The required fight pictures, fight/<name>.png, in staging order.
extern const std::array<const char*, 22> RequiredArt;

// The thumbnail of a character frame: mirrored, enlarged 3.2 times, the
// foot point at (52, 120) of an 84 x 124 image. A null image gives the
// empty thumbnail.
imaging::Image thumbnail(const imaging::Image& img, double offsetX, double offsetY);
// A monster icon fitted into 250 x 100, centred.
imaging::Image fitIcon(const imaging::Image& icon);

// The label table of fight/challenges/labels.tsv: id to name and description.
std::map<int64_t, std::pair<std::string, std::string>> readChallengeLabels(std::string_view text);
// The name, or "Challenge <id>" without one.
std::string challengeName(const online::FightChallenge& c);
// The description with its target's name and level in place of "%1", or
// appended after " Cible : "; unchanged without a target among the fighters.
std::string challengeDescription(const catalog::Catalog& cat, const online::FightChallenge& c, const online::Combat& f);
std::string_view challengeStatus(const online::FightChallenge& c);
std::string_view challengeState(const online::FightChallenge& c);
// The tooltip of a challenge above or below (x, y), inside the stage.
void challengeTip(const canvas& c, bool above, double x, double y, const challengeText& t);

// The file decoded as a picture.
base::Result<imaging::Image> openPNG(const std::filesystem::path& path);
// The turn-start portrait of a look: fight/course/<gfx>.png with its colour
// layers <gfx>_1 to _3 applied for the colours that are not negative;
// none without the portrait.
std::optional<imaging::Image> courseImage(const std::filesystem::path& art, int64_t gfx,
                                          const std::array<int64_t, 3>& colours);

// The spell slot chosen by keyboard this frame: 0 for the quote key without
// Ctrl, 1 to 7 for the keys 1 to 7, 8 to 14 for the same with Ctrl; -1 when
// Shift or Alt is held, Enter or Escape is pressed, the right button is
// held, a click happened or no slot key was pressed.
int ShortcutSlot(const window::Input& in);
// The top-left corner of a spell slot's 25 x 25 box.
view::Point SlotPosition(int slot);
// The first slot whose box holds the point; -1 for none.
int SlotAt(double x, double y);
// End pressed with Ctrl exactly when no custom key is bound, no Shift or
// Alt held, neither Escape nor Enter pressed.
bool endTurnKey(const window::Input& in, const std::string& custom);
// The small isometric checkerboard of the tactical scenery.
void tacticalIcon(const canvas& c, double x, double y, double q);
// The lobby has fights to show.
bool hasFights(const online::State& st);

// Monster template id to the levels of its grades, grade 1 first.
using MonsterLevels = std::map<int64_t, std::vector<int64_t>>;
// Adds the grade levels of one monster dump row to out; a row of another
// shape adds nothing.
void monsterLevelRow(std::string_view line, MonsterLevels& out);
// The overlay's levels followed by those of the dump's rows. A missing dump
// leaves the overlay's; a line over 1 MiB ends the reading.
MonsterLevels readMonsterLevels(const std::filesystem::path& dump, const MonsterLevels& overlay);
// The process's table, built on first use from the built-in overlay and
// sql/donnees/08_monstres.sql of the working folder.
const MonsterLevels& monsterLevels();

// The name and level under which every fight window shows a fighter: a
// monster by its catalogue name ("Monstre" without one) and the level of
// its grade when known.
std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog& cat, const online::Fighter& f);
// The same with no catalogue or another levels table (null: the process's).
std::pair<std::string, int64_t> fighterIdentity(const catalog::Catalog* cat, const online::Fighter& f,
                                                const MonsterLevels* levels);
// The same without a copy: the name is the fighter's or the catalogue's.
std::pair<std::string_view, int64_t> identityOf(const catalog::Catalog* cat, const online::Fighter& f,
                                                const MonsterLevels* levels);
// "12%", with a fixed part for entries 0 to 4: "12% +5", "0% -3".
std::string ResistanceText(int entry, const online::Fighter& f);
// The lines of a cast preview: "<name> : <summary>" for every touched
// fighter with a summary, turn order first, then the others by id.
std::vector<std::string> PreviewLines(const catalog::Catalog& cat, const std::map<int64_t, online::CastHit>& hits,
                                      const online::Combat& c);

}  // namespace fightui
