// Reading the linked items of a chat line from its item data: "!"-separated
// pairs of template id and effect string, named in the text by markers.
#include "internal/base/parse.h"
#include "native/online/chat.h"
#include "native/online/chat_request.h"
#include "native/online/fields.h"

namespace online {

namespace {

constexpr size_t maxItemData = 4096;

// Every effect holds exactly four "#" and begins with a hexadecimal id of
// at most 31 bits.
bool validEffects(std::string_view effects) {
  if (effects.empty()) return true;
  for (std::string_view effect : base::Split(effects, ',')) {
    size_t hashes = 0;
    for (char c : effect) hashes += c == '#';
    if (hashes != 4) return false;
    if (!base::ParseHexUint(effect.substr(0, effect.find('#')), 31)) return false;
  }
  return true;
}

}  // namespace

std::vector<Item> Message::ItemLinks() const {
  if (itemData.empty() || itemData.size() > maxItemData || !plainChatText(itemData)) return {};
  auto fields = base::Split(itemData, '!');
  if (fields.size() % 2 != 0 || !validMarkers(Text, fields.size() / 2)) return {};
  std::vector<Item> items;
  for (size_t i = 0; i < fields.size(); i += 2) {
    auto tmpl = unsignedDecimal(fields[i], 31);
    if (!tmpl || *tmpl == 0 || !validEffects(fields[i + 1])) return {};
    items.push_back(Item{.ID = 0, .Template = *tmpl, .Quantity = 1, .Slot = -1, .Effects = std::string(fields[i + 1])});
  }
  return items;
}

}  // namespace online
