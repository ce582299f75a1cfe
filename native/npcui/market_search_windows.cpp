// The market's item search popup over the buy window: a name typed against
// every item the house can trade, one result picked, and the server asked
// where it is on sale.
#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/npcui/market_windows.h"

namespace npcui {
namespace {

constexpr int64_t backspace = 8, enter = 13, ctrl = 17, up = 38, down = 40, del = 46, keyA = 65;
constexpr size_t maxQuery = 100;

}  // namespace

// Searches only from four characters on, counted as runes after trimming: "épée" is enough, while
// "ab  " is not. The search returns positions in the house's index, which are turned into
// templates here.
std::vector<int64_t> auctionResults(UI& ui, std::string_view query, const catalog::Catalog& cat) {
  if (base::RuneCount(base::TrimSpace(query)) < 4) return {};
  const std::vector<online::Item>& index = ui.auction->art.index;
  std::vector<int64_t> out;
  for (size_t at : searchResults(query, index, cat, &ui.auction->names)) out.push_back(index[at].Template);
  return out;
}

void auctionSearch(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& real, const online::Auction&) {
  auctionBuy& b = ui.auction->state.buy;
  itemSearch& s = b.search;
  canvas c = real;
  // On its first frame the popup sees no input, so the click that opened it cannot press anything
  // in it.
  if (s.fresh) {
    s.fresh = false;
    c = real.inert();
  }
  drawWindow(c, "Recherche d'objet", 227, 35, 276, 347, standardWindow);
  if (close(c, 483, 43) || button(c, "Fermer", true, 393, 382, 100, 20)) {
    s.open = false;
    return;
  }
  fill(c, taupeLine, 230, 59, 270, 60);
  label(c, {11, false, white, 0}, "Nom de l'objet (4 caractères minimum) :", 240, 67, 250, 20);
  fill(c, white, 240, 87, 250, 20);

  // Text is frozen while an answer is awaited, since sync takes the template to reveal from this
  // search when the answer arrives.
  if (!b.waiting) {
    // The frame's typing, keys and click in the order they came; Delete
    // erases only a selected text.
    bool changed = false;
    walk(c.in, [&](const window::Step& st) {
      const bool key = st.kind == window::Event::Key;
      if (key && st.key == keyA && c.in.keys.Has(ctrl)) {
        b.selectAll = true;
      } else if (st.kind == window::Event::Click) {
        if (hit(c, 240, 87, 250, 20)) b.selectAll = false;
      } else if (st.kind == window::Event::Typed) {
        // edit stands first in the expression so that it runs even when an earlier step has
        // already changed the text.
        changed = edit(s.query, st.text, false, maxQuery, b.selectAll) || changed;
      } else if (key && (st.key == backspace || (b.selectAll && st.key == del))) {
        changed = edit(s.query, {}, true, maxQuery, b.selectAll) || changed;
      }
    });
    // The old choice may not be among the new results, so it goes with the scroll position.
    if (changed) s.offset = s.tmpl = 0;
  }

  // Shows the end of a long query, where the caret is. Whole runes are dropped from the front, so
  // an accented letter is not cut in half.
  std::string_view shown = s.query;
  while (!shown.empty() && measure(c, labelFont, shown) > 240) shown.remove_prefix(base::DecodeRune(shown, 0).size);
  const double w = measure(c, labelFont, shown);
  if (b.selectAll) {
    fill(c, gold, 243, 89, w, 16);
  } else {
    fill(c, brown, 244 + w, 89, 1, 16);
  }
  label(c, labelFont, shown, 242, 87, 246, 20);

  const std::vector<int64_t> results = auctionResults(ui, s.query, cat);
  const int64_t n = int64_t(results.size());
  if (base::RuneCount(base::TrimSpace(s.query)) >= 4) {
    label(c, numberFont,
          n == 0   ? std::string("N'existe pas dans cet hôtel de vente")
          : n == 1 ? std::string("1 objet")
                   : base::Sprintf("%d objets", n),
          240, 359, 250, 20);
  }
  if (n > 0 && (c.in.pressed.Has(down) || c.in.pressed.Has(up))) {
    const auto at = std::ranges::find(results, s.tmpl);
    // With nothing chosen p is -1, and both arrows then land on the first result.
    int64_t p = at == results.end() ? -1 : int64_t(at - results.begin());
    p = c.in.pressed.Has(down) ? std::min(p + 1, n - 1) : std::max<int64_t>(p - 1, 0);
    s.tmpl = results[size_t(p)];
    // Moves the list just far enough to show row p of twelve: p 15 at offset 0 gives 4, and p 2 at
    // offset 5 gives 2.
    s.offset = std::max(std::min(s.offset, p), p - 11);
  }
  const int64_t clicked = auctionList(ui, results, s.tmpl, s.offset, cat, 230, 119, 270, c);
  if (clicked != 0 && !b.waiting) s.tmpl = clicked;
  const bool enterKey = c.in.pressed.Has(enter);
  // Enter without a choice takes the first result.
  if (enterKey && n > 0 && s.tmpl == 0) s.tmpl = results[0];
  // The choice must still be among the results of the current text.
  const bool enabled = s.tmpl != 0 && !b.waiting && std::ranges::find(results, s.tmpl) != results.end();
  const bool view = button(c, "Visualiser", enabled, 283, 382, 100, 20);
  if (!enabled || !(view || enterKey)) return;
  auto info = ui.trade.metadata.find(s.tmpl);
  const auto r = server.market.AuctionSearch(info == ui.trade.metadata.end() ? 0 : info->second.typeID, s.tmpl);
  ui.send(r);
  // Waits only if the request went out; sync lifts this when the search revision changes.
  b.waiting = r.has_value();
}

}  // namespace npcui
