// Sorting the exchange windows' item lists by one of six keys.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

// The leading integer of a text ("3 livres" gives 3); 0 when there is none.
int64_t leadingNumber(std::string_view s) {
  // Without a space, find gives npos and the whole text is parsed.
  auto n = base::ParseInt(s.substr(0, s.find(' ')));
  return n ? *n : 0;
}

}  // namespace

std::string_view order::mark() const {
  if (key == 1 || key == 3) return down ? "Z-A" : "A-Z";
  return down ? "9-1" : "1-9";
}

// Picking the current key flips the direction, and a new key starts ascending: 3, 3, 1 gives A-Z,
// Z-A, A-Z. Key 0 is the list's own order, so it does not flip.
void order::pick(int64_t k) {
  if (k != 0 && k == key) {
    down = !down;
    return;
  }
  key = k;
  down = false;
}

// Lowercase first, then accents: "Œuf" becomes "oeuf", equal to the fold of "Oeuf".
std::string fold(std::string_view text) { return accentFold(base::ToLower(text)); }

std::vector<online::Item> UI::sorted(const std::vector<online::Item>& items, const catalog::Catalog& cat, int64_t key,
                                     bool descending, const std::function<int64_t(int64_t)>& price) const {
  if (key == 0 || items.size() < 2) return items;
  struct entry {
    // Points into the caller's list, which must stay unchanged until the sorted copy is made.
    const online::Item* item;
    std::string name;
    std::string text;
    int64_t number = 0;
  };
  auto textOf = [](const catalog::Texts& t, int64_t id) {
    auto it = t.find(id);
    return it == t.end() ? std::string_view() : std::string_view(it->second);
  };
  std::vector<entry> entries;
  entries.reserve(items.size());
  // Folded names are kept by template between calls, for one catalog at a time; another catalog's
  // address empties them.
  if (folded_.cat != &cat) folded_ = {&cat, {}};
  for (const online::Item& it : items) {
    auto name = folded_.upper.find(it.Template);
    if (name == folded_.upper.end())
      name = folded_.upper.emplace(it.Template, fold(textOf(cat.Items, it.Template))).first;
    entry e{&it, name->second, {}, 0};
    switch (key) {
      case 1: e.text = e.name; break;
      case 3: {
        auto info = trade.metadata.find(it.Template);
        if (info != trade.metadata.end()) e.text = fold(info->second.kind);
        break;
      }
      case 4: e.number = it.Quantity; break;
      case 6: {
        // A caller's price function wins over the base prices. A template without a base price
        // keeps 0 and so sorts with the free ones.
        if (price) {
          e.number = price(it.Template);
        } else if (auto p = prices.find(it.Template); p != prices.end()) {
          e.number = p->second;
        }
        break;
      }
      case 2: e.number = leadingNumber(split(textOf(cat.ItemInfo, it.Template)).first); break;
      case 5: e.number = leadingNumber(split(textOf(cat.ItemInfo, it.Template)).second); break;
      default: break;
    }
    entries.push_back(std::move(e));
  }
  // A key fills either text or number, and the other field ties. Descending turns round the key's
  // result but not the name's, so two items at price 10 stay in name order both ways; stable_sort
  // leaves equal names in list order.
  std::stable_sort(entries.begin(), entries.end(), [&](const entry& a, const entry& b) {
    int c = a.text.compare(b.text);
    c = c < 0 ? -1 : c > 0 ? 1 : 0;
    if (c == 0) c = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (descending) c = -c;
    if (c == 0) return a.name < b.name;
    return c < 0;
  });
  std::vector<online::Item> out;
  out.reserve(entries.size());
  for (const entry& e : entries) out.push_back(*e.item);
  return out;
}

}  // namespace npcui
