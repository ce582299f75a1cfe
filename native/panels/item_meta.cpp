// The item metadata of npc/items.tsv and panels/weapons.tsv, the bag
// categories, and the type drop-down of the inventory and the spell book.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/panels/canvas.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {

// Accepts 7 or 9 tab-separated integers; another count or one bad number rejects the whole line.
// With 7 columns both indicators are false, and with 9 they are set just by the value 1, so a 2
// counts as false.
std::optional<WeaponLine> ParseWeaponLine(std::string_view line) {
  const std::vector<std::string_view> c = base::Split(line, '\t');
  if (c.size() != 7 && c.size() != 9) return std::nullopt;
  std::array<int64_t, 9> v{};
  for (size_t k = 0; k < c.size(); ++k) {
    auto n = base::ParseInt(c[k]);
    if (!n) return std::nullopt;
    v[k] = *n;
  }
  return WeaponLine{.Template = v[0],
                    .Stats = {v[1], v[2], v[3], v[4], v[5], v[6]},
                    .Indicators = {c.size() == 9 && v[7] == 1, c.size() == 9 && v[8] == 1}};
}

namespace fs = std::filesystem;
namespace {

struct dropBox {
  double left = 0;
  double top = 0;
  double width = 0;
};
dropBox boxOf(std::string_view kind) {
  if (kind == "spells") return {210, 50, 100};
  return {341, 93, 132};
}

// The order is part of the meaning: a row's index minus 1 becomes the spell filter, so row 0 gives
// -1 and stands for no filter. The second text is handed to statText along with the key.
constexpr std::string_view spellTypes[][2] = {{"WITHOUT_TYPE_FILTER", "Tous types"}, {"SPELL_TAB_GUILD", "Classe"},
                                              {"SPELL_TAB_WATER", "Elémentaire"},    {"SPELL_TAB_FIRE", "Invocation"},
                                              {"SPELL_TAB_EARTH", "Maîtrise"},       {"SPELL_TAB_AIR", "Spécial"}};

// The open list's measures: its corner, rows shown and row width.
struct listGeometry {
  double L = 0;
  double T = 0;
  int64_t n = 0;
  int64_t r = 0;
  double W = 0;
};
// Shows at most 10 rows, 20 high, starting under the box. Beyond 10 the rows give up 12 pixels for
// the scroll bar: in the item list the width falls from 122 to 110.
listGeometry geometryOf(const Panel& p) {
  const dropBox b = boxOf(p.Kind);
  listGeometry g;
  g.L = b.left + 4;
  g.T = b.top + 20;
  g.n = int64_t(p.types.options.size());
  g.r = std::min<int64_t>(g.n, 10);
  g.W = g.n > g.r ? b.width - 22 : b.width - 10;
  return g;
}

}  // namespace

const itemMetadata& itemMetaTable::of(int64_t itemTemplate) const {
  // A static empty row lets callers hold a reference even when the template is unknown.
  static const itemMetadata none;
  auto it = rows.find(itemTemplate);
  return it == rows.end() ? none : it->second;
}

const itemMetadata& metaOf(const Panel& p, int64_t itemTemplate) {
  static const itemMetadata none;
  return p.itemMeta ? p.itemMeta->of(itemTemplate) : none;
}

// Without items.tsv there is no table at all, while a missing weapons.tsv just leaves the weapon
// data empty.
std::shared_ptr<const itemMetaTable> loadItemMetadata(const fs::path& art) {
  auto itemsFile = base::OpenRead(art / "npc" / "items.tsv");
  if (!itemsFile) return nullptr;
  auto table = std::make_shared<itemMetaTable>();
  // A line too long ends a file without an error; the lines before it stay.
  (void)eachLine(itemsFile->get(), [&](std::string_view line) {
    std::array<std::string_view, 6> c;
    size_t at = 0;
    // Five tabs are required, and the sixth column takes the remainder of the line, further tabs
    // included. Shorter lines are skipped.
    for (size_t k = 0; k < 5; ++k) {
      const size_t tab = line.find('\t', at);
      if (tab == std::string_view::npos) return;
      c[k] = line.substr(at, tab - at);
      at = tab + 1;
    }
    c[5] = line.substr(at);
    auto id = base::ParseInt(c[0]);
    if (!id) return;
    // This replaces the whole row and clears its weapon, so a repeated id keeps the last line and
    // weapons.tsv has to be read afterwards.
    table->rows[*id] = {std::string(c[3]), std::string(c[4]), std::string(c[5]), nullptr, {}};
  });
  (void)eachLine(art / "panels" / "weapons.tsv", [&](std::string_view line) {
    const std::optional<WeaponLine> w = ParseWeaponLine(line);
    if (!w) return;
    // A weapon whose template is not in items.tsv gets a new row here with empty texts.
    itemMetadata& m = table->rows[w->Template];
    m.indicators = w->Indicators;
    m.weapon = std::make_shared<const WeaponStats>(w->Stats);
  });
  return table;
}

// The explicit cases come first because 12 and 21 have no entry in the slot lists and would
// otherwise fall into 3. Example: super type 2 has slot 1 and gives 1; an unknown template has
// super type 0, no slots, and gives 3.
int64_t category(int64_t itemTemplate) {
  const int64_t s = superTypeOf(itemTemplate);
  if (s == 6) return 2;
  if (s == 14) return 4;
  if (s == 12 || s == 21) return 1;
  return superTypeSlots(s).empty() ? 3 : 1;
}

// Both filters must pass; category 0 and an empty type let everything through.
bool matchesBag(const Panel& p, const online::Item& item) {
  if (p.filter != 0 && category(item.Template) != p.filter) return false;
  return p.types.item.empty() || metaOf(p, item.Template).kind == p.types.item;
}

// For items, the list offers the types found in the bag under the current category, ignoring the
// type already chosen so that another can be picked. The views point into the metadata and are
// copied into the result at the end.
std::vector<std::string> filterOptions(const Panel& p, const online::State& s) {
  std::vector<std::string> out;
  if (p.Kind == "spells") {
    for (const auto& [key, text] : spellTypes) out.emplace_back(p.statText(key, text));
    return out;
  }
  std::vector<std::string_view> kinds;
  for (const online::Item& item : s.Items) {
    if (!inBag(item) || (p.filter != 0 && category(item.Template) != p.filter)) continue;
    const std::string& kind = metaOf(p, item.Template).kind;
    if (!kind.empty()) kinds.push_back(kind);
  }
  std::ranges::sort(kinds);
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  out.emplace_back(p.statText("WITHOUT_TYPE_FILTER", "Tous types"));
  out.insert(out.end(), kinds.begin(), kinds.end());
  return out;
}

// Returns true when the list has taken the input. While open it takes every frame's input, even
// without a click, so what lies beneath doesn't react.
bool filterInput(Panel& p, const canvas& c, const online::State& s) {
  typeFilter& f = p.types;
  if (!f.open) {
    const dropBox b = boxOf(p.Kind);
    if (!c.clicked() || !c.hit(b.left, b.top, b.width, 20)) return false;
    f.options = filterOptions(p, s);
    int64_t i = -1;
    if (p.Kind != "spells") {
      for (size_t k = 0; k < f.options.size(); ++k) {
        if (f.options[k] == f.item) {
          i = int64_t(k);
          break;
        }
      }
    }
    // Opens with the chosen type in view. With 14 options and the choice at 12, min(4, 12) starts
    // at row 4; a short list or no match ends at 0.
    f.offset = std::max<int64_t>(0, std::min<int64_t>(int64_t(f.options.size()) - 10, i));
    f.open = true;
    p.clicked = 0;
    return true;
  }
  if ((c.input && c.input->Right) || c.pressed(ui::key::Escape)) {
    f.open = false;
    return true;
  }
  const listGeometry g = geometryOf(p);
  f.offset = std::clamp<int64_t>(f.offset - (c.input ? c.input->Wheel : 0), 0, g.n - g.r);
  if (!c.clicked()) return true;
  // A click on the scroll bar must not reach the closing line below.
  if (g.n > g.r && c.hit(g.L + g.W, g.T, 12, 20 * double(g.r))) return true;
  if (c.hit(g.L, g.T, g.W, 20 * double(g.r))) {
    // With offset 3 and a click 45 below the top, the index is 3 + 2 = 5. The offset is at most n
    // - r, which keeps the index inside the options.
    const int64_t index = f.offset + int64_t((c.y - g.T) / 20);
    if (p.Kind == "spells") {
      f.spell = index - 1;
      p.preview.id = 0;
    } else {
      f.item = index == 0 ? std::string() : f.options[size_t(index)];
      p.selectedItem = 0;
    }
    // Positions in the old list mean nothing in the newly filtered one, so scrolling and selection
    // start over.
    p.first = 0;
    p.selected = 0;
  }
  // A click outside the rows gets here too and closes the list without changing the filter.
  f.open = false;
  return true;
}

void drawFilter(Panel& p, const canvas& c) {
  typeFilter& f = p.types;
  if (!f.open) return;
  const listGeometry g = geometryOf(p);
  const dropBox b = boxOf(p.Kind);
  c.rect({189, 159, 120, 255}, g.L, g.T, b.width - 10, 20 * double(g.r) + 1);
  if (g.n > g.r) f.offset = scroll(c, p, f.offset, g.r, g.n, g.L + g.W, g.T, 20 * double(g.r));
  for (int64_t k = 0; k < g.r; ++k) {
    const int64_t index = f.offset + k;
    if (index < 0 || index >= g.n) continue;
    const double top = g.T + 20 * double(k);
    const std::string& option = f.options[size_t(index)];
    // Row 0 matches the empty item filter; for spells the stored value is one less than the row.
    // The chosen colour wins over the hover colour.
    const bool chosen =
        p.Kind == "spells" ? index == f.spell + 1 : (index == 0 && f.item.empty()) || (index > 0 && option == f.item);
    const colour fill = chosen ? palette::gold : c.hit(g.L, top, g.W, 20) ? colour{179, 142, 100, 255} : palette::white;
    c.rect(fill, g.L + 1, top, g.W - 2, 20);
    c.write(regularFont, option, g.L + 1, top, g.W - 2);
  }
}

}  // namespace panels
