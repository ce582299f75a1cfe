// The item search box (Ctrl+F) and the sort menu over the exchange
// windows' two item lists.
#include <algorithm>
#include <unordered_set>

#include "internal/base/format.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t enter = 13, escape = 27, up = 38, down = 40, ctrl = 17, keyF = 70;
constexpr size_t maxQuery = 64;

constexpr const char* sortRows[] = {"Rechercher",         "Trier par nom",   "Trier par niveau", "Trier par type",
                                    "Trier par quantité", "Trier par poids", "Trier par prix",   "Ordre d'origine"};
// The key for the row of the same index in sortRows, so both arrays change together. The first 0
// is never used, as that row goes to the search box instead; the last one restores the original
// order.
constexpr int64_t sortKeys[] = {0, 1, 2, 3, 4, 5, 6, 0};

}  // namespace

// Returns indices into items, one per template, for the names holding the most words of the query.
// With two words, names holding one are collected until a name holds both; from then on only names
// with both count. Under three characters the result is empty.
std::vector<size_t> searchResults(std::string_view query, const std::vector<online::Item>& items,
                                  const catalog::Catalog& cat, nameCache* cache) {
  const std::string_view trimmed = base::TrimSpace(query);
  if (base::RuneCount(trimmed) < 3) return {};
  std::vector<std::string> words;
  {
    const std::string q = base::ToUpper(trimmed);
    size_t pos = 0;
    // Steps by whole decoded characters, so a word is never cut inside a multi-byte one.
    while (pos < q.size()) {
      while (pos < q.size() && base::IsSpace(base::DecodeRune(q, pos).rune)) pos += base::DecodeRune(q, pos).size;
      const size_t start = pos;
      while (pos < q.size() && !base::IsSpace(base::DecodeRune(q, pos).rune)) pos += base::DecodeRune(q, pos).size;
      if (pos > start) words.push_back(q.substr(start, pos - start));
    }
  }
  // The cached upper-case names belong to one catalog; another catalog empties the cache.
  if (cache && cache->cat != &cat) *cache = {&cat, {}};
  std::vector<size_t> out;
  std::unordered_set<int64_t> seen;
  seen.reserve(items.size());
  // Starting at 1 keeps out names that hold none of the words, since their count of 0 never equals
  // best.
  size_t best = 1;
  std::string scratch;
  for (size_t i = 0; i < items.size(); ++i) {
    const int64_t tmpl = items[i].Template;
    // Only the first item of each template is kept, so its index is the one a choice leads to.
    if (!seen.insert(tmpl).second) continue;
    const std::string* name = nullptr;
    if (cache) {
      auto it = cache->upper.find(tmpl);
      if (it == cache->upper.end()) {
        auto n = cat.Items.find(tmpl);
        it = cache->upper.emplace(tmpl, base::ToUpper(n == cat.Items.end() ? "" : n->second)).first;
      }
      name = &it->second;
    } else {
      auto n = cat.Items.find(tmpl);
      scratch = base::ToUpper(n == cat.Items.end() ? "" : n->second);
      name = &scratch;
    }
    size_t count = 0;
    for (const std::string& w : words) count += name->find(w) != std::string::npos;
    if (count > best) {
      out.clear();
      best = count;
    }
    if (count == best) out.push_back(i);
  }
  return out;
}

// Opens the search on Ctrl+F when no other dialog or list is open. While it is open the windows
// below get inert input, and drawSearch is given the real one.
canvas UI::searchInput(const canvas& c) {
  itemSearch& s = trade.state.search;
  if (!s.open && !trade.state.pending && trade.state.combo == 0 && c.in.keys.Has(ctrl) && c.in.pressed.Has(keyF)) {
    s = {};
    s.open = true;
    s.fresh = true;
    s.side = c.in.x >= 536 ? 1 : 0;
    trade.state.held = {};
  }
  return s.open ? c.inert() : c;
}

void UI::drawSearch(const catalog::Catalog& cat, bool fiveColumns, const canvas& real,
                    const std::array<const std::vector<online::Item>*, 2>& lists) {
  tradeState& st = trade.state;
  itemSearch& s = st.search;
  if (!s.open) return;
  canvas c = real;
  // The first frame ignores input, so the key press that opened the box is not also typed into it.
  if (s.fresh) {
    s.fresh = false;
    c = real.inert();
  }
  const size_t side = size_t(std::clamp(s.side, 0, 1));
  if (s.menu) {
    double x = s.barter ? 417 : fiveColumns ? 62 + 530 * double(side) : 13 + 531 * double(side);
    const double y = s.barter ? 111 : fiveColumns ? 130 : 178;
    // Keeps the menu from going too far right: the second list with five columns would give 62 +
    // 530 = 592 and is held at 582.
    x = std::min(x, 582.0);
    fill(c, brown, x, y, 160, 162);
    order& o = st.orders[side];
    for (int i = 0; i < 8; ++i) {
      const double ry = y + 1 + 20 * i;
      if (hit(c, x + 1, ry, 158, 20)) {
        fill(c, orange, x + 1, ry, 158, 20);
        if (c.in.clicked) {
          // The menu closes but the search stays open, so the next frame shows the search box.
          if (i == 0) {
            s.menu = false;
            return;
          }
          o.pick(sortKeys[i]);
          offsets[side] = 0;
        }
      }
      label(c, barFont, sortRows[i], x + 4, ry, 153, 20);
      if (i > 0 && o.key != 0 && sortKeys[i] == o.key) label(c, {11, true, white, 2}, o.mark(), x + 4, ry, 151, 20);
    }
    // Any other click closes the menu, on a sort row or outside it.
    if (c.in.clicked || c.in.pressed.Has(escape)) s.open = false;
    return;
  }

  drawWindow(c, "Rechercher un objet", 211, 77, 320, 291, standardWindow);
  // Both buttons are evaluated before the test, because a short-circuited || would leave the
  // second one undrawn.
  const bool closeBox = close(c, 511, 85);
  const bool closeButton = button(c, "Fermer", true, 222, 338, 115, 20);
  if (closeBox || closeButton || c.in.pressed.Has(escape) || (c.in.clicked && !hit(c, 211, 77, 320, 291))) {
    s.open = false;
    return;
  }
  if (edit(s.query, c.in, maxQuery)) {
    s.offset = 0;
    s.tmpl = 0;
  }
  label(c, labelFont, "Nom de l'objet (3 caractères minimum)", 222, 103, 298, 18);
  fill(c, white, 222, 122, 298, 20);
  std::string shown = s.query + "|";
  while (measure(c, labelFont, shown) > 289 && !shown.empty()) shown.erase(0, base::DecodeRune(shown, 0).size);
  label(c, labelFont, shown, 225, 122, 292, 20);

  const std::vector<online::Item>& list = *lists[side];
  const std::vector<size_t> results = searchResults(s.query, list, cat, &names_);
  const int64_t n = int64_t(results.size());
  // The selection is remembered by template, not by position, and looked up again each frame
  // because the results may have changed; -1 means none.
  int64_t e = -1;
  for (int64_t i = 0; i < n; ++i) {
    if (list[results[size_t(i)]].Template == s.tmpl && s.tmpl != 0) {
      e = i;
      break;
    }
  }
  auto moveTo = [&](int64_t k) {
    e = k;
    s.tmpl = list[results[size_t(e)]].Template;
    // Scrolls just enough to keep the selection within the eight rows: moving to 8 from offset 0
    // gives 1, moving to 3 from offset 5 gives 3.
    s.offset = std::max(e - 7, std::min(s.offset, e));
  };
  if (n > 0 && c.in.pressed.Has(down)) moveTo(e < 0 ? 0 : std::min(e + 1, n - 1));
  if (n > 0 && c.in.pressed.Has(up)) moveTo(e < 0 ? 0 : std::max(e - 1, int64_t(0)));
  s.offset = scroller(c, s.offset, n - 8, 8, c.in.wheel, 508, 148, 160);
  for (int j = 0; j < 8; ++j) {
    const double y = 148 + 20 * j;
    const int64_t k = s.offset + j;
    view::Colour col = j % 2 == 0 ? khaki : lightKhaki;
    if (k < n) {
      if (hit(c, 222, y, 286, 20)) {
        col = taupe;
        if (c.in.clicked) {
          e = k;
          s.tmpl = list[results[size_t(k)]].Template;
        }
      }
      if (k == e) col = gold;
    }
    fill(c, col, 222, y, 286, 20);
    if (k >= n) continue;
    const online::Item& it = list[results[size_t(k)]];
    if (auto icon = items.find(it.Template); icon != items.end()) fit(c, icon->second, 1, 1, 224, y + 2, 16, 16);
    auto name = cat.Items.find(it.Template);
    label(c, textFont, name == cat.Items.end() ? std::string_view() : std::string_view(name->second), 243, y, 262, 20);
  }
  // The same threshold as in searchResults, so a query still too short is not reported as having
  // no result.
  if (base::RuneCount(base::TrimSpace(s.query)) >= 3) {
    const std::string count = n == 0 ? "Aucun résultat" : n == 1 ? "1 objet" : base::Sprintf("%d objets", n);
    label(c, labelFont, count, 222, 311, 298, 20);
  }
  const bool view = button(c, "Voir", e >= 0, 405, 338, 115, 20);
  const bool enterKey = c.in.pressed.Has(enter);
  // Enter without a selection takes the first result; the button, in contrast, needs a selected
  // row.
  if (enterKey && e < 0 && n > 0) e = 0;
  if (e >= 0 && (view || enterKey)) {
    const size_t at = results[size_t(e)];
    const online::Item& it = list[at];
    choose({int(side), it.ID, it.Template, false});
    // The offset counts rows of the list's own layout: index 23 is row 2 with nine per row, row 4
    // with five, and row 23 in a plain list.
    offsets[side] = int64_t(s.barter ? at / 9 : fiveColumns ? at / 5 : at);
    s.open = false;
  }
}

}  // namespace npcui
