// The bag order of the inventory (the filtered bag, sorted by the chosen
// key) and the sort button with its menu.
#include <algorithm>

#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// One row of the sort menu: the two arguments that drawSort and sortButton hand to statText for
// its label.
struct sortKey {
  std::string_view key;
  std::string_view text;
};
// Position carries meaning: the row at index i stands for sort key i + 1, so this order must match
// the switch in bagOrder. Key 3 is index 2, the sort by type.
constexpr sortKey sortKeys[] = {
    {"INVENTORY_DATE_SORT", "Trier par date"},  {"INVENTORY_NAME_SORT", "Trier par nom"},
    {"INVENTORY_TYPE_SORT", "Trier par type"},  {"INVENTORY_LEVEL_SORT", "Trier par niveau"},
    {"INVENTORY_POD_SORT", "Trier par livres"}, {"INVENTORY_QTY_SORT", "Trier par quantité"}};

bool overButton(const canvas& c) { return c.hit(428, 5, 16, 16); }

}  // namespace

// Returns indices into s.Items, not items, so the result holds just as long as that list keeps its
// order. names may be shorter than the list; an item past its end sorts as if its name were empty.
std::vector<size_t> bagOrder(const Panel& p, const std::vector<std::string_view>& names, const online::State& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.Items.size(); ++i) {
    if (inBag(s.Items[i]) && matchesBag(p, s.Items[i])) out.push_back(i);
  }
  const int64_t key = p.sort.key;
  // A key outside 1 to 6 means unsorted: the filtered items stay in list order. It also leaves the
  // switch's default to stand for key 6 alone.
  if (key < 1 || key > 6) return out;
  // Computes each sort value once, sorts the pairs on that value alone, then writes the indices
  // back. The sort is stable, so items with equal values keep their order from s.Items.
  auto by = [&](auto value) {
    std::vector<std::pair<decltype(value(size_t())), size_t>> keyed;
    keyed.reserve(out.size());
    for (size_t i : out) keyed.emplace_back(value(i), i);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < keyed.size(); ++k) out[k] = keyed[k].second;
  };
  // Each name is folded once, not once per comparison.
  auto folded = [&](size_t i) { return i < names.size() ? fold(names[i]) : std::string(); };
  switch (key) {
    // Negated to put the highest ID first: IDs 5 and 9 become -5 and -9, and 9 leads.
    case 1: by([&](size_t i) { return -s.Items[i].ID; }); break;
    case 2: by(folded); break;
    // The pair compares type first and falls back to the folded name within one type.
    case 3: by([&](size_t i) { return std::pair(templateOf(s.Items[i].Template).typ, folded(i)); }); break;
    case 4: by([&](size_t i) { return templateOf(s.Items[i].Template).level; }); break;
    case 5: by([&](size_t i) { return templateOf(s.Items[i].Template).weight; }); break;
    default: by([&](size_t i) { return s.Items[i].Quantity; }); break;
  }
  return out;
}

namespace {

bool sameBag(const keptBag& k, const Panel& p, const panelContent& ct, const online::State& s) {
  // The size check also guards the loop below, which indexes k.items by positions of s.Items.
  if (!k.valid || k.filter != p.filter || k.key != p.sort.key || k.type != p.types.item || k.meta != p.itemMeta ||
      k.items.size() != s.Items.size() || k.names.size() != std::min(ct.n, s.Items.size())) {
    return false;
  }
  for (size_t i = 0; i < s.Items.size(); ++i) {
    const online::Item& it = s.Items[i];
    // Compared position by position, so a mere reordering of s.Items counts as a change; the kept
    // order consists of indices into it.
    if (!(k.items[i] == keptBag::item{it.ID, it.Template, it.Quantity, it.Slot})) return false;
  }
  for (size_t i = 0; i < k.names.size(); ++i) {
    if (k.names[i] != nameAt(ct, i)) return false;
  }
  return true;
}

}  // namespace

// The reference points into the panel's own cache, and a later call with changed inputs rewrites
// it in place.
const std::vector<size_t>& keptBagOrder(Panel& p, const panelContent& ct, const online::State& s) {
  if (!p.keptOrder) p.keptOrder = std::make_shared<keptBag>();
  keptBag& k = *p.keptOrder;
  if (sameBag(k, p, ct, s)) return k.order;
  k.valid = true;
  k.filter = p.filter;
  k.key = p.sort.key;
  k.type = p.types.item;
  k.meta = p.itemMeta;
  k.items.clear();
  for (const online::Item& it : s.Items) k.items.push_back({it.ID, it.Template, it.Quantity, it.Slot});
  k.names.resize(std::min(ct.n, s.Items.size()));
  for (size_t i = 0; i < k.names.size(); ++i) k.names[i] = nameAt(ct, i);
  k.order = bagOrder(p, itemNames(ct), s);
  return k.order;
}

// Returns true when the menu has used this frame's input. While the menu is open that holds on
// every frame, even without a click.
bool sortInput(Panel& p, const canvas& c) {
  itemSort& m = p.sort;
  if (p.Kind != "items") {
    m.open = false;
    return false;
  }
  if (!m.open) {
    if (!c.clicked() || !overButton(c)) return false;
    m.open = true;
    p.clicked = 0;
    return true;
  }
  if ((c.input && c.input->Right) || c.pressed(ui::key::Escape)) {
    m.open = false;
    return true;
  }
  if (!c.clicked()) return true;
  if (c.hit(294, 23, 150, 120)) {
    // Rows are 20 high from y = 23, as in drawSort: y = 65 gives 42 / 20, cut to 2, plus 1, so key
    // 3.
    m.key = int64_t((c.y - 23) / 20) + 1;
    p.first = 0;
  }
  // A click beside the rows closes the menu too, leaving the key as it was.
  m.open = false;
  return true;
}

void sortButton(Panel& p, const canvas& c) {
  if (overButton(c)) {
    p.hint = "Trier l'inventaire";
    // Keeps the index below within sortKeys; with no sort chosen the hint has no bracketed part.
    if (p.sort.key >= 1 && p.sort.key <= 6) {
      const sortKey& k = sortKeys[size_t(p.sort.key - 1)];
      p.hint += " (";
      p.hint += p.statText(k.key, k.text);
      p.hint += ")";
    }
  }
  c.button("", 428, 5, 16, 16);
  for (int i = 0; i < 3; ++i) c.rect(palette::white, 431, 9 + 3.5 * i, 10 - 3 * i, 1.6);
}

void drawSort(Panel& p, const canvas& c) {
  if (!p.sort.open) return;
  // One unit larger than the six rows on each side, which leaves a border around them.
  c.rect({189, 159, 120, 255}, 293, 22, 152, 122);
  for (int64_t i = 0; i < 6; ++i) {
    const double y = 23 + 20 * double(i);
    // The chosen row stays gold even under the cursor, since that test comes first.
    const colour fill = p.sort.key == i + 1      ? palette::gold
                        : c.hit(294, y, 150, 20) ? colour{179, 142, 100, 255}
                                                 : palette::white;
    c.rect(fill, 294, y, 150, 20);
    const sortKey& k = sortKeys[size_t(i)];
    c.write(regularFont, p.statText(k.key, k.text), 297, y, 144);
  }
}

}  // namespace panels
