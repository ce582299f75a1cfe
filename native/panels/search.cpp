// The item search of the inventory: the button with its magnifier, the box
// over the items window (the query, the matching items, the count line),
// the folding that ignores case and accents, and the reveal of the picked
// item in the bag.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

constexpr size_t maxQuery = 40;

// The folding of one upper-case code point; empty when it stays.
std::string_view folded(char32_t r) {
  // Expects a code point already in upper case, as fold passes it: a lower-case é would fall
  // through to the default.
  switch (r) {
    case U'À':
    case U'Â':
    case U'Ä': return "A";
    case U'Ç': return "C";
    case U'É':
    case U'È':
    case U'Ê':
    case U'Ë': return "E";
    case U'Î':
    case U'Ï': return "I";
    case U'Ô':
    case U'Ö': return "O";
    case U'Ù':
    case U'Û':
    case U'Ü': return "U";
    case U'Œ': return "OE";
    // The typographic apostrophe becomes the plain one, so a name written with either is found by
    // a query typed with the other.
    case U'\u2019': return "'";
    default: return {};
  }
}

// True when the text holds nothing but spaces.
bool allBlank(std::string_view s) {
  // An empty text counts as blank. The step is at least one byte, so the loop ends even if a
  // decode reports no size.
  for (size_t i = 0; i < s.size();) {
    const base::Decoded d = base::DecodeRune(s, i);
    if (!base::IsSpace(d.rune)) return false;
    i += d.size > 0 ? size_t(d.size) : 1;
  }
  return true;
}

}  // namespace

// Gives the form in which queries and names are compared: "Épée" becomes "EPEE" and "cœur" becomes
// "COEUR". The result can differ in length from the input, so positions in one do not apply to the
// other.
std::string fold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t at = 0; at < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[at]);
    if (b < 0x80) {
      out += char(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
      ++at;
      continue;
    }
    const base::Decoded d = base::DecodeRune(s, at);
    const size_t n = std::max<size_t>(d.size, 1);
    // RuneError of size 1 means a byte that could not be decoded. A real U+FFFD in the text takes
    // three bytes and goes on to the normal path.
    if (d.rune == base::RuneError && n == 1) {
      // Bytes that are no UTF-8 stay as they are.
      out += s[at];
      at += 1;
      continue;
    }
    const char32_t upper = base::ToUpper(d.rune);
    if (const std::string_view f = folded(upper); !f.empty()) {
      out += f;
    } else {
      base::AppendRune(out, upper);
    }
    at += n;
  }
  return out;
}

// A name matches when it holds every word of the query somewhere, in any order: "bois épée" finds
// "Épée de Bois". The result holds indices into names, sorted by folded name, with equal names in
// their given order.
std::vector<size_t> matchItems(std::string_view query, const std::vector<std::string_view>& names) {
  const std::string q = fold(query);
  // The words are views into q, which must therefore live as long as they do.
  const std::vector<std::string_view> words = base::Fields(q);
  std::vector<std::pair<std::string, size_t>> hits;
  // A blank query matches nothing; all_of over no words would accept every name.
  if (words.empty()) return {};
  for (size_t i = 0; i < names.size(); ++i) {
    std::string name = fold(names[i]);
    if (std::ranges::all_of(words, [&](std::string_view w) { return name.find(w) != std::string::npos; }))
      hits.emplace_back(std::move(name), i);
  }
  std::ranges::stable_sort(hits, [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<size_t> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}

// Searches again only when the query, the number of rows or one of the labels has changed. The
// results are indices that drawSearch applies to s.Items too, so ct must list the items in the
// order of the state.
const std::vector<size_t>& keptMatches(Panel& p, const panelContent& ct, std::string_view query) {
  if (!p.keptOrder) p.keptOrder = std::make_shared<keptBag>();
  keptBag& k = *p.keptOrder;
  bool same = k.searchValid && k.query == query && k.searched.size() == ct.n;
  for (size_t i = 0; same && i < ct.n; ++i) same = k.searched[i] == ct.rows[i].label;
  if (same) return k.results;
  k.searchValid = true;
  k.query = query;
  k.searched.resize(ct.n);
  for (size_t i = 0; i < ct.n; ++i) k.searched[i] = ct.rows[i].label;
  k.results = matchItems(query, itemNames(ct));
  return k.results;
}

void searchButton(Panel& p, const canvas& c) {
  if (c.hit(446, 5, 16, 16)) p.hint = "Rechercher un objet (Ctrl+F)";
  if (c.button("", 446, 5, 16, 16)) {
    p.search = {};
    p.search.open = true;
    p.clicked = 0;
  }
  // The ring is drawn as twelve chords of 30 degrees around (453, 12) with radius 3.5. It starts
  // at angle 0, and the twelfth chord closes it.
  view::Point from{453 + 3.5, 12};
  for (int k = 1; k <= 12; ++k) {
    const double a = double(k) * 30 * std::numbers::pi / 180;
    const view::Point to{453 + 3.5 * std::cos(a), 12 + 3.5 * std::sin(a)};
    c.batch->Line(palette::white, from, to, 1.4);
    from = to;
  }
  c.batch->Line(palette::white, {455.5, 14.5}, {459, 18}, 1.8);
}

void drawSearch(Panel& p, const canvas& full, double w, double h, const online::State& s, const panelContent& ct) {
  itemSearch& q = p.search;
  canvas c = full;
  window::Input blank;
  // The first drawing after opening sees an empty input. Otherwise the click that opened the box,
  // which lies outside it, could close it at once.
  if (q.fresh) {
    q.fresh = false;
    blank.Width = full.input ? full.input->Width : 0;
    blank.Height = full.input ? full.input->Height : 0;
    c.input = &blank;
    c.pointer = false;
  }
  const double C = (w - 300) / 2, D = (h - 280) / 2;
  c.rect({0, 0, 0, 76}, 0, 0, w, h);
  // Two rectangles, each one unit shorter on one axis, overlap so that the corners stay open and
  // look rounded.
  c.rect(palette::white, C + 1, D, 298, 280);
  c.rect(palette::white, C, D + 1, 300, 278);
  c.rect(palette::paleKhaki, C + 3, D + 3, 294, 274);
  c.rect(palette::ink, C + 3, D + 3, 294, 20);
  c.write(titleFont, "Rechercher un objet", C + 8, D + 4, 284);
  if (c.pressed(ui::key::Escape) || (c.clicked() && !c.hit(C, D, 300, 280))) {
    q = {};
    return;
  }
  if (c.button("Fermer", C + 12, D + 250, 92, 20)) {
    q = {};
    return;
  }

  // A changed query gives other results, so the scroll position and the pick no longer apply.
  if (c.input && ui::kit::edit(q.query, *c.input, maxQuery)) {
    q.offset = 0;
    q.pick = 0;
  }

  c.write(regularFont, "Nom de l'objet", C + 10, D + 26, 280);
  c.rect(palette::white, C + 12, D + 44, 276, 20);
  std::string_view entry;
  if (!p.keptOrder) p.keptOrder = std::make_shared<keptBag>();
  std::string& typed = p.keptOrder->typed;
  typed.assign(q.query);
  typed += '|';
  entry = typed;
  // Cuts whole characters from the front until the text fits, so the end being typed stays
  // visible. The size check keeps at least the caret.
  while (entry.size() > 1 && c.width(mediumFont, entry) > 266) {
    const base::Decoded d = base::DecodeRune(entry, 0);
    entry.remove_prefix(std::max<size_t>(d.size, 1));
  }
  c.write(mediumFont, entry, C + 13, D + 44, 0);

  const std::vector<size_t>& results = keptMatches(p, ct, q.query);
  const int64_t n = int64_t(results.size());
  // The pick is stored as an item ID and its place is looked up each time, since results can
  // change; g stays -1 without a pick.
  int64_t g = -1;
  for (int64_t k = 0; k < n; ++k) {
    if (s.Items[results[size_t(k)]].ID == q.pick && q.pick != 0) {
      g = k;
      break;
    }
  }
  if (n > 0 && (c.pressed(ui::key::Up) || c.pressed(ui::key::Down))) {
    // From no pick, both keys land on the first result: Down gives -1 + 1 = 0, and Up is held at
    // 0.
    g = c.pressed(ui::key::Down) ? std::min(g + 1, n - 1) : std::max<int64_t>(g - 1, 0);
    q.pick = s.Items[results[size_t(g)]].ID;
    // Scrolls just enough to show the pick among eight rows. With offset 0 and g = 8, the offset
    // becomes 1 and rows 1 to 8 show.
    q.offset = std::max(std::min(q.offset, g), g - 7);
  }
  q.offset = std::clamp<int64_t>(q.offset - (c.input ? c.input->Wheel : 0), 0, std::max<int64_t>(n - 8, 0));
  double rowW = 276;
  if (n > 8) {
    q.offset = scroll(c, p, q.offset, 8, n, C + 276, D + 70, 160);
    rowW = 264;
  }
  bool revealNow = false;
  for (int64_t k = 0; k < 8; ++k) {
    const double top = D + 70 + 20 * double(k);
    const int64_t at = q.offset + k;
    colour fill = k % 2 == 0 ? palette::khaki : palette::sandBeige;
    if (at >= n) {
      c.rect(fill, C + 12, top, rowW, 20);
      continue;
    }
    const online::Item& item = s.Items[results[size_t(at)]];
    if (c.hit(C + 12, top, rowW, 20)) {
      fill = palette::taupe;
      if (c.clicked()) {
        // Must be tested before the pick is set below; otherwise the first click would already
        // reveal the item instead of only picking it.
        if (item.ID == q.pick && g == at) revealNow = true;
        q.pick = item.ID;
        g = at;
      }
    }
    if (at == g) fill = palette::gold;
    c.rect(fill, C + 12, top, rowW, 20);
    c.batch->Picture(p.ShortcutTile(item.Template), C + 14, top + 2, 16, 16);
    c.write(regularFont, nameAt(ct, results[size_t(at)]), C + 32, top + 2, rowW - 80);
    fontStyle right = regularFont;
    right.align = 2;
    c.write(right, worn(item) ? "Équipé" : "x " + number(item.Quantity), C + 12 + rowW - 58, top + 2, 56);
  }
  if (!allBlank(q.query)) {
    c.write(regularFont, n == 0 ? "Aucun résultat" : n == 1 ? "1 objet" : number(n) + " objets", C + 10, D + 231, 280);
  }
  if (n > 0) {
    const bool voir = c.button("Voir", C + 196, D + 250, 92, 20);
    if (voir || c.pressed(ui::key::Enter) || revealNow) {
      // Without a pick, g is -1 and the first result is taken.
      const online::Item item = s.Items[results[size_t(std::max<int64_t>(g, 0))]];
      reveal(p, item, s, ct);
      p.search = {};
    }
  }
}

void reveal(Panel& p, const online::Item& item, const online::State& s, const panelContent& ct) {
  p.selectedItem = item.ID;
  p.clicked = 0;
  if (worn(item)) return;
  // Filters are dropped only when they would hide the item, and before the bag's order is asked
  // for, so that the item can be found in it.
  if (!matchesBag(p, item)) {
    p.filter = 0;
    p.types.item.clear();
    p.first = 0;
  }
  const std::vector<size_t>& order = keptBagOrder(p, ct, s);
  int64_t j = -1;
  for (size_t k = 0; k < order.size(); ++k) {
    if (s.Items[order[k]].ID == item.ID) {
      j = int64_t(k);
      break;
    }
  }
  // The bag shows four items a row and nine rows. Item 50 is in row 12; with first at 0, rows 0 to
  // 8 show, so first becomes 12. A row already in view does not scroll the bag.
  const int64_t row = std::max<int64_t>(j, 0) / 4;
  if (row < p.first || row >= p.first + 9) p.first = row;
}

}  // namespace panels
