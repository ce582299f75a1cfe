// The item facts the inventory and its tools share inside the module: the
// item templates of the items dump with the equipment layout, the item
// metadata of the artwork folder with the bag categories and the type
// drop-down, and the effect strings of the viewers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "native/online/items.h"
#include "native/online/state.h"
#include "native/panels/panels.h"

namespace panels {

struct canvas;

// What the items dump says of one item template.
struct itemTemplate {
  int64_t super = 0;
  int64_t typ = 0;
  int64_t level = 0;
  int64_t weight = 0;
  friend bool operator==(const itemTemplate&, const itemTemplate&) = default;
};
using templateTable = std::unordered_map<int64_t, itemTemplate>;

// The item types and templates of one dump file; a file that cannot be
// opened gives an empty table, a line too long ends the reading.
templateTable readItemDump(const std::filesystem::path& file);
// The dump of the working folder (or ../../), read once per process.
const templateTable& itemTemplates();
const std::unordered_map<int64_t, int64_t>& itemSuperTypes();
// The super type of a template; 0 when the dump lacks it.
int64_t superTypeOf(int64_t itemTemplate);
// The template's facts; all zero when the dump lacks it.
itemTemplate templateOf(int64_t itemTemplate);

// At most n values of an SQL value list.
std::vector<std::string> sqlValues(std::string_view text, size_t n);

// The equipment positions a super type may occupy, in order of preference.
std::span<const int64_t> superTypeSlots(int64_t super);
struct slotRect {
  double x = 0;
  double y = 0;
  double side = 0;
};
// The squares of positions 0 to 16 in the items window.
extern const std::array<slotRect, 17> slotRects;
// The first free position of the super type, the first one when all are
// taken, -1 without positions.
int64_t targetSlot(int64_t super, const std::vector<online::Item>& items);

// An item of the bag or the quick bar: its position read unsigned is above 16.
inline bool inBag(const online::Item& item) { return uint64_t(item.Slot) > 16; }
inline bool worn(const online::Item& item) { return item.Slot >= 0 && item.Slot <= 16; }

struct itemMetadata {
  std::string kind;
  std::string description;
  std::string requirements;
  std::shared_ptr<const WeaponStats> weapon;
  WeaponIndicators indicators;
};
struct itemMetaTable {
  std::unordered_map<int64_t, itemMetadata> rows;
  // The template's record; an empty one when the table lacks it.
  const itemMetadata& of(int64_t itemTemplate) const;
};

// npc/items.tsv and panels/weapons.tsv; none without npc/items.tsv.
std::shared_ptr<const itemMetaTable> loadItemMetadata(const std::filesystem::path& art);
// The metadata of a template on the panel; an empty record when absent.
const itemMetadata& metaOf(const Panel& p, int64_t itemTemplate);

// The bag category of a template, 1 to 4.
int64_t category(int64_t itemTemplate);
// Whether a bag item passes the category and the chosen type.
bool matchesBag(const Panel& p, const online::Item& item);
// The options of the type drop-down of the open window.
std::vector<std::string> filterOptions(const Panel& p, const online::State& s);
// The drop-down's input of a frame; true when it took the input.
bool filterInput(Panel& p, const canvas& c, const online::State& s);
// The open list of the drop-down.
void drawFilter(Panel& p, const canvas& c);

// The bag categories' text keys and built-in texts, 0 to 4.
struct bagCategory {
  std::string_view key;
  std::string_view text;
};
inline constexpr bagCategory bagCategories[] = {{"ALL", "Tout"},
                                                {"EQUIPEMENT", "Équipement"},
                                                {"NONEQUIPEMENT", "Divers"},
                                                {"RESSOURECES", "Ressources"},
                                                {"QUEST_OBJECTS", "Objets de quête"}};

// One effect of an effect string cut at its first four "#": at most five
// parts, the fifth keeping any further "#".
struct effectParts {
  std::array<std::string_view, 5> part;
  size_t n = 0;
};
effectParts splitEffect(std::string_view piece);
// Calls take with every comma-separated piece of s, empty ones included,
// until take returns false.
template <class F>
void eachEffect(std::string_view s, F&& take) {
  for (size_t from = 0;;) {
    const size_t comma = s.find(',', from);
    if (!take(s.substr(from, comma == std::string_view::npos ? comma : comma - from))) return;
    if (comma == std::string_view::npos) return;
    from = comma + 1;
  }
}

// The colour of an effect row by its sign.
view::Colour signColour(std::string_view sign);

}  // namespace panels
