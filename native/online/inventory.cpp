// Inventory items of the sheet: the item text, adding, moving, counting and
// removing held items.
#include <algorithm>

#include "internal/base/parse.h"
#include "native/online/exchange_lists.h"
#include "native/online/stats.h"

namespace online {

namespace {

constexpr int64_t maxItemSlot = 57;
constexpr int64_t firstShortcutSlot = 35;

// Limited to 63 bits, so the cast to a signed number cannot turn negative.
std::optional<int64_t> hex(std::string_view s) {
  auto v = base::ParseHexUint(s, 63);
  if (!v) return std::nullopt;
  return int64_t(*v);
}

}  // namespace

// Four hexadecimal fields, each ended by "~", then the effects: "28~137~2~~7d#5#0#0#" gives id 40,
// template 311, quantity 2 and, for the empty slot, -1.
std::optional<Item> decodeInventoryItem(std::string_view text) {
  std::string_view f[4];
  for (auto& field : f) {
    size_t at = text.find('~');
    if (at == std::string_view::npos) return std::nullopt;
    field = text.substr(0, at);
    text.remove_prefix(at + 1);
  }
  auto id = hex(f[0]), tmpl = hex(f[1]), quantity = hex(f[2]);
  if (!id || !tmpl || !quantity) return std::nullopt;
  Item item{*id, *tmpl, *quantity, -1, std::string(text)};
  if (!f[3].empty()) {
    auto slot = hex(f[3]);
    if (!slot) return std::nullopt;
    item.Slot = *slot;
  }
  if (item.ID <= 0 || item.Template <= 0 || item.Quantity <= 0 || item.Slot > maxItemSlot) return std::nullopt;
  return item;
}

void Stats::addItem(std::string_view text) {
  auto item = decodeInventoryItem(text);
  if (!item) return;
  // An item with an id already held is replaced in place; a new one is dropped once the list is at
  // its cap.
  itemIndex.put(Items, std::move(*item), itemID);
}

// "OM" id "|" slot, "OQ" id "|" quantity, "OR" id; the id is decimal.
void Stats::itemPacket(char kind, std::string_view rest) {
  // Without a bar, as in "OR", the whole rest is the id.
  size_t bar = rest.find('|');
  auto id = base::ParseInt(rest.substr(0, bar));
  if (!id) return;
  const size_t at = itemIndex.find(Items, *id, itemID);
  if (at == IDIndex::npos) return;
  const auto held = Items.begin() + ptrdiff_t(at);
  std::string_view value = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);

  switch (kind) {
    // Goes through the index, which moves its later positions up along with the list.
    case 'R': itemIndex.eraseAt(Items, at, itemID); return;
    case 'Q': {
      auto quantity = base::ParseInt(value);
      if (quantity && *quantity >= 1) held->Quantity = *quantity;
      return;
    }
    default: {
      // An empty value after the bar means the bag.
      if (bar != std::string_view::npos && value.empty()) value = "-1";
      auto slot = base::ParseInt(value);
      if (!slot || *slot < -1 || *slot > maxItemSlot) return;
      const int64_t old = held->Slot;
      // Two shortcuts swap: moving from 35 to 40 sends the item at 40 to 35. The other item is
      // looked up before the slot is assigned, or the search could find the moved item itself.
      if (old >= firstShortcutSlot && *slot >= firstShortcutSlot && *slot != old) {
        auto other = std::find_if(Items.begin(), Items.end(), [&](const Item& o) { return o.Slot == *slot; });
        if (other != Items.end()) other->Slot = old;
      }
      held->Slot = *slot;
      return;
    }
  }
}

}  // namespace online
