// The character panels as every other screen sees them: the one Panel record
// the HUD holds (the open character window, its data tables and art, the
// transient state of its windows), the requests it sends, and the in-fight
// player infos. This is the only header
// of the module that other screens include.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/bufficons/bufficons.h"
#include "native/catalog/recipes.h"
#include "native/online/requests.h"
#include "native/panels/notice.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/ui/stage.h"
#include "native/ui/text.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace panels {

// The parts of the panels that take one set.
using itemDestroyer = online::CharacterRequests;
using groundDropper = online::CharacterRequests;
using jobOptionRequests = online::JobRequests;
using questRequests = online::QuestRequests;

// What the panels ask of the session: the character's items,
// characteristics and spells, the jobs' options and the quests.
struct Requests {
  online::CharacterRequests& character;
  online::JobRequests& jobs;
  online::QuestRequests& quests;
};

// The in-fight window of one fighter's effects, above the banner; the HUD
// holds it.
struct PlayerInfos {
  // The fighter shown; 0 none.
  int64_t ID = 0;
  // The first effect row shown.
  int64_t first = 0;

  // Shows a fighter; a new fighter starts at the top.
  void Open(int64_t fighter);
  // Closes the window once it can no longer be shown and runs its close
  // box and Escape; true when the window takes the frame's input. at is
  // the banner's origin and scale.
  bool Capture(const ui::Stage& at, const window::Input& in, const online::Combat& combat);
};

// One row of a fighter's effects.
struct effectRow {
  std::string name;
  std::string description;
  std::string duration;
  std::string tip;
};

// One spell level of the spell-level table.
struct rankInfo {
  int64_t classID = 0;
  std::string desc;
  std::array<std::string, 2> effects;
  int64_t ap = 0, near = 0, far = 0, crit = 0, fail = 0, perTurn = 0, perTarget = 0, delay = 0, minLevel = 0;
  // Range modifiable, line of sight, straight line, free cell, a critical
  // failure ends the turn.
  std::array<bool, 5> flags{};
};
using rankTable = std::map<std::pair<int64_t, int64_t>, rankInfo>;

// One grade of a summoned monster.
struct summonGrade {
  std::string name;
  int64_t level = 0, life = 0, ap = 0, mp = 0;
};
using summonTable = std::map<std::pair<int64_t, int64_t>, summonGrade>;

// Templates that form one item set.
struct itemSet {
  int64_t id = 0;
  std::string name;
  std::vector<int64_t> templates;
};
// Item template to the set it belongs to.
using setTable = std::map<int64_t, std::shared_ptr<const itemSet>>;

// The texts of one job skill.
struct skillInfo {
  std::string action;
  std::string source;
  int64_t item = 0;
};

// One effect: in the table its label template, in a described row the
// finished line; the sign colours the row.
struct Effect {
  int64_t ID = 0;
  std::string Label;
  std::string Sign;
  friend bool operator==(const Effect&, const Effect&) = default;
};
// The effect table of hud/effects.tsv.
struct Effects {
  std::unordered_map<int64_t, Effect> rows;
  // The rows of an effect string, dice text off.
  std::vector<Effect> Describe(std::string_view s, const catalog::Catalog* cat) const;
  // With dice, damage effects that carry a dice text show it.
  std::vector<Effect> describe(std::string_view s, const catalog::Catalog* cat, bool dice) const;
};
// What was read of hud/effects.tsv and the error that stopped it: an open
// failure gives no table (a missing file an error of the not-found kind),
// a read failure the rows before it.
struct LoadedEffects {
  std::shared_ptr<const Effects> Table;
  base::Error Err;
};
LoadedEffects LoadEffects(const std::filesystem::path& art);

// A tooltip of the weapon indicators: its corner and text; empty for none.
struct WeaponTip {
  double X = 0;
  double Y = 0;
  std::string Text;
};

// The flags of a weapon that the item viewers draw.
struct WeaponIndicators {
  bool TwoHands = false;
  bool Ethereal = false;

  // The two-hands mark and the durability bar of an item's viewer whose
  // top-left corner is x, y; the tip of the mark under the pointer px, py,
  // all in the caller's units. table may be null.
  WeaponTip Draw(view::Batch& b, const view::TileRef& twoHands, std::string_view effects, std::string_view twoHandsText,
                 const Effects* table, double x, double y, double px, double py) const;
};

// A weapon's figures, from panels/weapons.tsv.
struct WeaponStats {
  int64_t bonus = 0;
  int64_t ap = 0;
  int64_t low = 0;
  int64_t high = 0;
  int64_t critical = 0;
  int64_t failure = 0;
};
// One line of panels/weapons.tsv: the item template, seven or nine
// whole numbers separated by tabs (the indicators are the last two).
struct WeaponLine {
  int64_t Template = 0;
  WeaponStats Stats;
  WeaponIndicators Indicators;
};
// Nothing for a line of another shape.
std::optional<WeaponLine> ParseWeaponLine(std::string_view line);

struct itemMetaTable;

using textTable = std::map<std::string, std::string, std::less<>>;
using tileMap = std::map<int64_t, view::TileRef>;

// The scroll of a recipe list; every list keeps its own.
struct RecipeCursor {
  int64_t First = 0;
};

// The open confirmation dialog: its question and what accepting does.
struct confirmation {
  std::string question;
  std::function<base::Result<>(Requests&)> accept;
};

// Jobs window state and the job tables.
struct jobPanel {
  std::shared_ptr<const std::map<int64_t, std::string>> names;
  std::shared_ptr<const std::map<int64_t, skillInfo>> skills;
  int64_t selected = 0;
  int64_t first = 0;
  std::shared_ptr<const catalog::RecipeTable> recipes;
  int64_t tab = 0;
  int64_t skill = 0;
  // The options editor: the job and options revision it was filled for,
  // the server's options then (MinSlots clamped), the draft being edited.
  struct {
    int64_t job = 0;
    uint64_t revision = 0;
    online::JobOptions saved;
    online::JobOptions draft;
    bool dragging = false;
    bool edited = false;
  } editor;
  uint8_t hiddenSlots = 0;
  RecipeCursor cursor;
  // The jobs in their order and the selected job's recipe books, kept
  // while what they were made of stays.
  std::shared_ptr<struct keptJobs> kept;
  // The selected skill the recipe list shows, refilled every frame.
  std::vector<online::JobSkill> shown;

  // Reads panels/jobs.tsv and panels/jobskills.tsv; a missing file leaves
  // its table empty.
  void load(const std::filesystem::path& art);
};

// Transient state of the windows that later fill the record in.
// The dressed character beside the inventory: the direction shown, its
// animation start, a press on the figure, and the old look fading out.
struct characterPreview {
  int64_t index = 0;
  base::Time start;
  bool pressed = false;
  base::Time refresh;
  view::TileRef previous;
  // The alphas of the old and the new look at now, 0 to 255.
  std::pair<int64_t, int64_t> opacity(base::Time now);
};
struct questJournal {
  // The own actor the journal was set up for.
  int64_t character = 0;
  // The selected quest; 0 none.
  int64_t selected = 0;
  // First rows shown of the quest list, the objectives and all steps.
  int64_t first = 0;
  int64_t objective = 0;
  int64_t stepOffset = 0;
  // The selected quest's current step as last seen, and the step whose
  // description the all-steps view shows.
  int64_t currentStep = 0;
  int64_t selectedStep = 0;
  // The list was asked for since the set-up, and its answer is awaited.
  bool requested = false;
  bool waiting = false;
  // Finished quests are listed; the step window shows all steps.
  bool finished = false;
  bool hierarchy = false;
  uint64_t revision = 0;
  // The text of the quest step dialog shown; empty when none is.
  std::string dialog;
  // The frame's list, step order and texts, refilled in place, and the
  // objective texts kept while the text table and the catalogue stay.
  std::vector<const online::Quest*> listed;
  std::vector<int64_t> steps;
  std::string count, title;
  std::shared_ptr<struct keptObjectives> objectives;

  // Keeps the quest list and the selected quest's step asked for.
  base::Result<> refresh(questRequests* server, const online::State& s);
};
// The spell preview: the spell and the level the caller passed, the level
// shown, the tab (0 normal, 1 critical, 2 extra), the first effect row and
// description line shown, and whether the player closed it.
struct spellPreview {
  int64_t id = 0;
  int64_t learned = 0;
  int64_t rank = 0;
  int64_t tab = 0;
  int64_t offset = 0;
  int64_t descriptionOffset = 0;
  bool hidden = false;
};
// One displayed recipe of the recipe lists and of the item utility.
struct recipeRow {
  catalog::Recipe recipe;
  int64_t skill = 0;
  int64_t difficulty = 0;
  int64_t level = 0;
  std::string name;
  // What the row shows: the name with the output's level, and the job's
  // action on its source; filled where rows are kept.
  std::string title;
  std::string action;
};
struct keptRecipes;
// The bag order and the effect rows a frame drew, kept while what they were
// made of stays.
struct keptBag;
struct keptEffects;
struct keptSheet;
struct Panel;
// The chat viewer's pane: a state of the linked item alone and its rows.
struct viewerPane;
struct chatViewer {
  // The item of the action menu and the utility.
  online::Item source;
  // The menu row a press armed, from 1; 0 none.
  int64_t pressed = 0;
  // The menu's top-left corner on the stage.
  double x = 0;
  double y = 0;
  bool menu = false;
  bool utility = false;
  bool combo = false;
  // The item-craft recipes.
  std::shared_ptr<const std::vector<catalog::Recipe>> crafts;
  // The templates whose icons the last preparation packed for the viewer.
  std::set<int64_t> packed;
  // The viewer state of the window underneath, kept while the viewer shows.
  int64_t tab = 0, list = 0, description = 0, effect = 0;
  // The utility: the recipe that makes the item, those that use it, the
  // ones of the chosen type, the type names, the chosen type, the first
  // row shown and the first type shown.
  std::optional<recipeRow> receipt;
  std::vector<recipeRow> used;
  std::vector<recipeRow> filtered;
  std::vector<std::string> types;
  int64_t selected = 0;
  int64_t first = 0;
  int64_t offset = 0;

  // The templates whose icons the utility shows.
  std::vector<int64_t> icons() const;
};
// The one drag of the panels: an item from the inventory or a spell from
// the spell book, with the press point in the source window's units.
struct dragRecord {
  online::Item item;
  // The object id or the spell id; 0 no drag.
  int64_t id = 0;
  // The item's position or the spell's quick-bar position at the press.
  int64_t slot = 0;
  // The super type of the item's template; 0 for a spell.
  int64_t kind = 0;
  view::TileRef tile;
  double x = 0;
  double y = 0;
  bool spell = false;
  // The HUD draws the drag toward its quick bar.
  bool moved = false;
  bool Active() const { return id != 0; }
};
struct typeFilter {
  bool open = false;
  int64_t offset = 0;
  // The chosen item type; empty for every type.
  std::string item;
  // The spell book's spell type; -1 every type.
  int64_t spell = 0;
  std::vector<std::string> options;
};
struct itemSearch {
  bool open = false;
  // Opened by the keyboard this frame, whose input the box ignores.
  bool fresh = false;
  std::string query;
  int64_t offset = 0;
  int64_t pick = 0;
};
struct itemSort {
  bool open = false;
  // 0 no sort, 1 to 6 the rows of the menu.
  int64_t key = 0;
};

// One row of the generic list panel.
struct entry {
  std::string label;
  std::string value;
  std::string detail;
};
struct panelContent {
  std::string title;
  std::string headline;
  std::string subline;
  std::string emptyText;
  double progress = 0;
  std::vector<entry> rows;
  // Rows in use; the vector keeps the rest for the next frame.
  size_t n = 0;
  // The cut texts of the frame being drawn.
  std::string line;
  std::string joined;
};

// What the panels give back after a frame.
struct Outcome : ui::Outcome {
  // A window was open and drawn.
  bool Drawn = false;
};

// The summary of a spell's first level for the character-creation screen.
struct CreationSpell {
  int64_t AP = 0;
  int64_t Required = 0;
  std::string Range;
  std::vector<std::string> Normal;
};
// The level-1 summaries of the given spells (id to name) from an artwork
// folder's spell-level and effect tables, read on every call; a missing
// hud/spells.tsv or hud/effects.tsv is an error of the not-found kind.
base::Result<std::map<int64_t, CreationSpell>> CreationSpells(const std::filesystem::path& art,
                                                              const std::map<int64_t, std::string>& names);

struct Panel {
  bool HideFutureSpells = false;
  bool DiceDamage = false;
  std::array<std::vector<view::TileRef>, 7> InventoryFrames;
  bool HideCharacterPreview = false;
  bool SkipDropConfirmation = false;
  characterPreview dressed;
  std::function<bool(double, double)> GroundAt;
  bool groundCovered = false;
  std::function<void(const online::Item&, std::function<void(int64_t)>)> AskItemQuantity;
  std::function<void(const online::Item&, const std::string&, std::function<void()>)> AskItemConfirmation;
  WeaponTip weaponTip;
  // The art of the atlas being drawn, and what the preparation read.
  struct {
    std::shared_ptr<const std::set<int64_t>> packedSkills;
    std::shared_ptr<const tileMap> skillIcons;
    std::shared_ptr<const Effects> effects;
    const catalog::Catalog* catalog = nullptr;
    std::shared_ptr<const std::map<std::string, view::TileRef, std::less<>>> backgrounds;
    std::shared_ptr<const tileMap> spells;
    std::shared_ptr<const tileMap> items;
    view::TileRef face;
  } art;
  std::shared_ptr<const textTable> texts;
  questJournal journal;
  std::function<void(int64_t, int64_t, int64_t)> MarkQuest;
  spellPreview preview;
  std::shared_ptr<const summonTable> summons;
  std::shared_ptr<const rankTable> ranks;
  std::shared_ptr<const std::map<int64_t, std::vector<int64_t>>> classSpells;
  std::string ranksCache;
  online::Item targetItem;
  std::shared_ptr<const std::map<int64_t, uint8_t>> targetFlags;
  // The session's requests while online, null offline; set by the game at
  // every atlas rebuild. A frame sends through the Requests it is given,
  // and only while this is set.
  Requests* Session = nullptr;
  std::function<void(int64_t, int64_t)> ChooseBoost;
  std::function<void(const online::Item&, int64_t)> ChooseQuantity;
  std::function<void(const online::Item&)> InsertChatItem;
  std::function<void(const std::vector<online::Item>&)> InsertRecipe;
  std::function<int64_t(double, double, bool)> ShortcutAt;
  chatViewer chat;
  online::Item linked;
  std::string previousWindow;
  int64_t packedLink = 0;
  // The error text of the last failed request of this frame.
  std::string Message;
  dragRecord drag;
  confirmation pending;
  int64_t filter = 0;
  typeFilter types;
  itemSearch search;
  itemSort sort;
  bool parts = false;
  jobPanel jobs;
  std::shared_ptr<const itemMetaTable> itemMeta;
  std::shared_ptr<const setTable> sets;
  int64_t setOffset = 0;
  int64_t itemTab = 0;
  int64_t descriptionOffset = 0;
  int64_t selectedItem = 0;
  std::array<int64_t, 2> effectOffset{};
  // The headers of the two effect boxes, refilled in place.
  std::array<std::string, 2> effectHeaders;
  int64_t effectItem = 0;
  int64_t listOffset = 0;
  std::string hint;
  // The tooltip of the recipe list drawn last, refilled in place.
  std::string recipeTip;
  int64_t clicked = 0;
  base::Time clickedAt;
  std::string Kind;
  std::string last;
  int64_t first = 0;
  int64_t selected = 0;
  // Measured and cut texts kept between frames, and the content of the
  // list panel with its buffers; shared by copies, never read across them.
  std::shared_ptr<ui::TextCache> measured;
  std::shared_ptr<panelContent> listed;
  // The rows of the last recipe list drawn, kept while its books, table,
  // filter, order and catalogue stay.
  std::shared_ptr<keptRecipes> keptRows;
  std::shared_ptr<keptBag> keptOrder;
  std::shared_ptr<keptEffects> keptRowsOf;
  std::shared_ptr<keptSheet> keptStats;
  std::shared_ptr<struct keptBook> keptSpells;
  std::shared_ptr<struct keptPreview> keptSpellPreview;
  // The chat viewer's backdrop and pane, refilled in place every frame.
  std::shared_ptr<Panel> keptBackdrop;
  std::shared_ptr<viewerPane> keptPane;

  // An open window takes the pointer and the keys.
  ui::Want Wants(const ui::Frame&) const { return Kind.empty() ? ui::Want{} : ui::Everything; }
  // Draws the open window and runs its input; the request errors come back
  // as the status.
  Outcome Frame(ui::Frame& f, Requests& r);

  // Art and data of a new atlas: the data files (once per artwork folder),
  // the job-skill icons and the window art, then the icons that depend on
  // the character.
  base::Result<> PrepareStatic(view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat);
  base::Result<> PrepareCharacter(view::Batch& b, const std::filesystem::path& art, const online::State& s);

  void Close();
  void resetActions();
  bool Searching() const { return Kind == "items" && search.open; }
  bool ItemOverlayOpen() const { return Kind == "items" && (chat.menu || chat.utility); }
  bool QuestDialogOpen() const { return Kind == "quests" && !journal.dialog.empty(); }
  void ToggleJobs();
  // Opens the spell information window on a spell (above 0).
  void ShowSpellInfo(int64_t spell);
  online::Item TakeTarget();
  // The quick bar's questions about an item shortcut and the drag.
  std::pair<bool, bool> ShortcutActions(const online::Item& item) const;
  std::pair<dragRecord, bool> ShortcutDrag() const;
  bool DraggingConsumable() const;
  void CancelShortcutDrag();
  // The dressed character's frames of a new atlas (see preview.cpp).
  void BindInventoryFrames(view::Batch& target, const view::Batch& source, bool lookChanged, base::Time now,
                           std::array<std::vector<view::TileRef>, 7> frames);
  // The item's icon tile; null when it is not packed.
  view::TileRef ShortcutTile(int64_t itemTemplate) const;
  void InspectShortcut(const online::Item& item);
  void InvalidateCache() { ranksCache.clear(); }
  // A skill whose recipes show has recipe icons not packed yet.
  bool NeedsRecipePack(const online::State& s) const;
  // A recipe list for the NPC craft windows, in the caller's units and with
  // its own cursor: the template clicked this frame (0 none) and the
  // tooltip under the pointer.
  std::pair<int64_t, std::string> DrawRecipes(view::Batch& b, const std::vector<online::JobSkill>& skills,
                                              RecipeCursor& cursor, double x, double y, const window::Input& in);
  // Opens the viewer of an item linked in the chat.
  void InspectChatItem(const online::Item& item);
  // The atlas lacks icons the chat viewer or the utility shows.
  bool NeedsChatItem() const;
  void restoreViewer();
  // The label of a job skill; empty when the skill table lacks it.
  std::string SkillLabel(int64_t skill) const;
  // The level-up popups and the server notice, modal over the client area;
  // hover presses their OK button.
  void DrawJobLevel(view::Batch& b, const online::JobLevelUp& event, bool hover, const window::Input& in);
  void DrawPlayerLevel(view::Batch& b, int64_t level, bool hover, const window::Input& in);
  void DrawNotice(view::Batch& b, std::string_view title, std::span<const NoticeLine> lines, bool hover,
                  const window::Input& in);
  // The effects window of a fighter at the banner's origin and scale.
  void DrawPlayerInfos(PlayerInfos& infos, view::Batch& b, const bufficons::Icons& buffs, const std::string& name,
                       int64_t level, const ui::Stage& at, const window::Input& in, const online::Fighter& f);
  // A fighter's buffs, then the states no buff carries.
  std::vector<effectRow> effectRows(const online::Fighter& f) const;
  // The rows of effectRows as one line each, for the hover label.
  std::vector<std::string> FighterEffects(const online::Fighter& f) const;

  // Text lookup: the artwork folder's table, then the built-in texts.
  std::string_view t(std::string_view key) const;
  std::string_view statText(std::string_view key, std::string_view fallback) const;

  // Names of the panels' own tables.
  std::string jobName(int64_t job) const;
  std::string recipeName(int64_t itemTemplate) const;
  int64_t recipeLevel(int64_t itemTemplate) const;
  // The top of the item-set box: 207 below the dressed preview, else 0.
  double itemSetTop() const;
  // The background art of a name; null when missing.
  view::TileRef background(std::string_view name) const;
};

// How an item is used on a target: "player", "cell", or empty for none.
std::string TargetMode(const online::Item& item);

}  // namespace panels
