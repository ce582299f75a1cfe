// Inside the module: the items window and its tools. The inventory content
// and its viewer pane, the one drag with the quick-bar and ground drops,
// activation and the consumable buttons, the dressed character preview, the
// search box, the bag sort, and the item menu with the destroy and ground
// flows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "native/ui/frame.h"
#include "native/online/state.h"
#include "native/panels/canvas.h"
#include "native/panels/panels.h"

namespace panels {

// Maps the vertices added since from by x' = x z + ox, y' = y z + oy.
inline void mapVertices(view::Batch& b, size_t from, double z, double ox, double oy) {
  for (size_t i = from; i + 1 < b.Vertices.size(); i += 8) {
    b.Vertices[i] = float(b.Vertices[i] * z + ox);
    b.Vertices[i + 1] = float(b.Vertices[i + 1] * z + oy);
  }
}

// The open window but the chat viewer, drawn with that input.
void drawWindow(Panel& p, ui::Frame& f, Requests& r, const window::Input& in, bool pointer);
// The chat item viewer over the window that was open before it.
void drawChatItem(Panel& p, ui::Frame& f, Requests& r, const window::Input& in);
void openChatCrafts(Panel& p);
void chatItemUtility(Panel& p, const canvas& c);

// The names of the window content's rows, one per item of Items.
std::vector<std::string_view> itemNames(const panelContent& ct);

// The inventory's content and its viewer pane.
void inventory(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r, base::Time now);
void viewer(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r);

// Drag and drop.
void startDrag(Panel& p, const canvas& c, const online::Item& item);
void drop(Panel& p, const canvas& c, const online::State& s, Requests& r);
// The built-in quick-bar cell under the pointer, 0 for none.
int64_t shortcutSlot(bool spell, const canvas& c);
std::pair<int64_t, int64_t> shortcutDrop(const Panel& p, const canvas& c, const online::State& s, const dragRecord& d);

// Activation, the viewer's action row and the consumable buttons.
void activate(Panel& p, Requests& r, const online::Item& item, std::string_view name, const online::State& s);
void itemAction(Panel& p, Requests& r, const online::Item& item, std::string_view name, const canvas& c);
// Whether a consumable is used directly and whether on a target.
std::pair<bool, bool> usable(const Panel& p, const online::Item& item);
void consumable(Panel& p, Requests& r, const online::Item& item, std::string_view name, const canvas& c);

// The dressed preview.
view::TileRef previewFrame(Panel& p, bool turn, base::Time now);
void drawCharacterPreview(Panel& p, base::Time now, const canvas& c, const online::State& s);

// Search.
std::string fold(std::string_view s);
std::vector<size_t> matchItems(std::string_view query, const std::vector<std::string_view>& names);
// matchItems over the content's names, kept while the query and the names
// stay.
const std::vector<size_t>& keptMatches(Panel& p, const panelContent& ct, std::string_view query);
void searchButton(Panel& p, const canvas& c);
void drawSearch(Panel& p, const canvas& c, double w, double h, const online::State& s, const panelContent& ct);
void reveal(Panel& p, const online::Item& item, const online::State& s, const panelContent& ct);

// Sort.
std::vector<size_t> bagOrder(const Panel& p, const std::vector<std::string_view>& names, const online::State& s);
// The name of row i of the content, empty past its rows.
inline std::string_view nameAt(const panelContent& ct, size_t i) {
  return i < ct.n ? std::string_view(ct.rows[i].label) : std::string_view();
}

struct keptBag {
  struct item {
    int64_t id, model, quantity, slot;
    friend bool operator==(const item&, const item&) = default;
  };
  bool valid = false;
  int64_t filter = 0;
  int64_t key = 0;
  std::string type;
  // Held, so that a new table never takes the old one's address.
  std::shared_ptr<const itemMetaTable> meta;
  std::vector<item> items;
  std::vector<std::string> names;
  std::vector<size_t> order;
  // The search results of query over searched, the names they were found
  // in.
  bool searchValid = false;
  std::string query;
  std::vector<std::string> searched;
  std::vector<size_t> results;
  // The query with its caret, as the search field shows it.
  std::string typed;
  // The item the viewer shows, copied (what it sends may change the items)
  // into memory kept from frame to frame.
  online::Item shown;
};

// The bag order of the items and names of the content, kept while the
// items (id, template, quantity, place), their names, the category and
// type filters, the sort key and the item metadata stay.
const std::vector<size_t>& keptBagOrder(Panel& p, const panelContent& ct, const online::State& s);
bool sortInput(Panel& p, const canvas& c);
void sortButton(Panel& p, const canvas& c);
void drawSort(Panel& p, const canvas& c);

// The item menu, destroying and dropping.
bool canDestroy(const Panel& p, const online::Item& item);
std::vector<std::string_view> viewerActions(const Panel& p, const online::Item& item);
void viewerAction(Panel& p, const online::Item& item, std::string_view key, const online::State& s);
void openItemMenu(Panel& p, const online::Item& item, double x, double y);
void drawInventoryOverlay(Panel& p, view::Batch& b, const window::Input& in, const online::State& s);
void askDestroy(Panel& p, const online::Item& item, itemDestroyer* destroyer);
void askGroundDrop(Panel& p, const online::Item& item, groundDropper* dropper);
void chatItemMenu(Panel& p, const canvas& c, const online::State& s);

// The effect rows of an effect text for the k-th place a frame shows them
// (0 the viewer, 1 and 2 a comparison's boxes, 3 the item set), kept while
// the text, the table, the catalogue (and its count of spells and
// monsters) and the dice choice stay.
const std::vector<Effect>& keptEffectRows(Panel& p, size_t k, std::string_view effects, bool dice);

// The viewer's description, tabs, effects boxes and item set box.
void itemDescription(Panel& p, const canvas& c, const online::Item& item);
// True when the effects tab is the one shown (the caller lists them).
bool itemInfo(Panel& p, const canvas& c, const online::Item& item);
std::vector<std::string> conditionRows(const Panel& p, std::string_view requirements);
std::vector<std::string> weaponRows(const Panel& p, const WeaponStats& w);
// The worn item the selected bag item would replace; -1 none.
int64_t comparison(const std::vector<online::Item>& items, size_t index, int64_t super);
void effectBox(Panel& p, const canvas& c, size_t k, int64_t most, const online::Item& item, const entry& e,
               const std::vector<Effect>& rows, double y0);
void drawItemSet(Panel& p, const itemSet& set, const canvas& c, const online::EquippedSet& record);
void details(Panel& p, const canvas& c, const online::State& s, const panelContent& ct);

// The durability of an ethereal weapon: the first valid 812 effect.
struct durabilityBar {
  int64_t current = 0;
  int64_t most = 0;
  bool found = false;
};
durabilityBar durability(std::string_view effects);

inline constexpr std::string_view groundQuestion =
    "Es-tu certain de vouloir poser à terre cet objet ?\n\nD'autres aventuriers pourront alors s'en emparer.";

}  // namespace panels
