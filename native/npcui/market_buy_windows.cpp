// The market's buy window: the type drop-down, the template list, the
// offers grid with its batch prices and buy buttons, and the purchase
// question, all re-checked against the market state every frame.
#include <algorithm>

#include "internal/base/format.h"
#include "native/npcui/market_windows.h"

namespace npcui {
namespace {

constexpr int64_t shift = 16;
constexpr std::string_view goneText = "Cette offre n'est plus disponible à ce prix.";
constexpr std::string_view notForSale = "L'objet recherché n'est pas en vente dans cet hôtel des ventes.";

// Points into the auction's own list, so the result must not be kept past a change of that list.
// Null when the offer is gone.
const online::AuctionOffer* findOffer(const online::Auction& a, int64_t id) {
  auto it = std::ranges::find(a.Offers, id, &online::AuctionOffer::ID);
  return it == a.Offers.end() ? nullptr : &*it;
}

std::string itemName(const catalog::Catalog& cat, int64_t tmpl) {
  auto it = cat.Items.find(tmpl);
  return it == cat.Items.end() ? std::string() : it->second;
}

// Draws nothing when the picture is absent, leaving the row's text in place.
void icon(const UI& ui, const canvas& c, int64_t tmpl, double x, double y) {
  auto it = ui.items.find(tmpl);
  if (it != ui.items.end() && it->second) fit(c, it->second, 1, 1, x, y, 16, 16);
}

// Builds a single unit of a template for the viewer or a recipe link. It sets no id, since an
// offer on the market is not an item the player holds.
online::Item shown(int64_t tmpl, std::string effects = {}) {
  online::Item it;
  it.Template = tmpl;
  it.Quantity = 1;
  it.Slot = -1;
  it.Effects = std::move(effects);
  return it;
}

std::string countText(size_t n) {
  if (n == 0) return "Aucun objet correspondant";
  if (n == 1) return "1 objet";
  return base::Sprintf("%d objets", int64_t(n));
}

}  // namespace

// Forgets the picked offer, batch and price. If the purchase question is open, its text is
// replaced by the notice and confirm is dropped, so a Yes given afterwards can no longer buy.
void auctionBuy::clearPrice() {
  if (confirm) dialog = goneText;
  offer = lot = price = 0;
  confirm = false;
}

// Brings the window's state in line with the server's. It runs before anything is drawn, so the
// rest of the frame can rely on the picked offer still existing at the picked price.
void auctionBuy::sync(const online::Auction& a) {
  // The two scroll resets compare with the old values and so must come before these are
  // overwritten below.
  if (kind != a.Type) first = 0;
  if (tmpl != a.Template) offset = 0;
  if (kind != a.Type || tmpl != a.Template || ack != a.Ack) {
    kind = a.Type;
    tmpl = a.Template;
    ack = a.Ack;
    clearPrice();
  }
  // Lot 0 means an offer picked for viewing without a batch, which has no price to compare. Lots 1
  // to 3 index the prices from 0: lot 2 is checked against Prices[1]. A changed price, changed
  // effects or a vanished offer all cancel the pick.
  if (offer != 0) {
    const online::AuctionOffer* o = tmpl == a.Template ? findOffer(a, offer) : nullptr;
    const bool repriced = lot >= 1 && lot <= 3 && o && o->Prices[size_t(lot - 1)] != price;
    if (!o || o->Effects != effects || repriced || lot > 3) clearPrice();
  }
  // A new revision is the answer to a search. A hit closes the popup and leaves its template in
  // reveal for the list to scroll to; a miss raises the notice only if the popup is still open.
  if (a.SearchRevision != searchRevision) {
    searchRevision = a.SearchRevision;
    waiting = false;
    if (a.SearchFound) {
      search.open = false;
      reveal = search.tmpl;
    } else if (search.open) {
      dialog = notForSale;
    }
  }
}

// Draws twelve rows and returns the template clicked in this frame, or 0 for none. The caller's
// scroll position is read and updated through first.
int64_t auctionList(UI& ui, const std::vector<int64_t>& templates, int64_t selected, int64_t& first,
                    const catalog::Catalog& cat, double x, double y, double w, const canvas& c) {
  const int64_t n = int64_t(templates.size());
  double rw = w;
  // The scroll bar takes 12 pixels from the rows. With 30 templates the furthest first row is 18;
  // with twelve or fewer the list is put back to the top.
  if (n > 12) {
    rw = w - 12;
    first = scroller(c, first, n - 12, 12, hit(c, x, y, w, 240) ? c.in.wheel : 0, x + w - 12, y, 240);
  } else {
    first = 0;
  }
  int64_t clicked = 0;
  for (int64_t i = 0; i < 12; ++i) {
    const double t = y + 20 * double(i);
    const int64_t at = first + i;
    view::Colour col = i % 2 == 0 ? khaki : lightKhaki;
    // Rows past the end are still painted, so a short list keeps its striped background.
    if (at >= n) {
      fill(c, col, x, t, rw, 20);
      continue;
    }
    const int64_t tmpl = templates[size_t(at)];
    if (hit(c, x, t, rw, 20)) {
      col = taupe;
      if (c.in.clicked) clicked = tmpl;
    }
    // Tested after the hover colour so that the selected row stays gold under the pointer.
    if (tmpl == selected) col = gold;
    fill(c, col, x, t, rw, 20);
    icon(ui, c, tmpl, x + 2, t + 2);
    label(c, textFont, itemName(cat, tmpl), x + 22, t, rw - 24, 20);
  }
  return clicked;
}

void drawAuctionCategories(UI& ui, Requests& server, const canvas& c, const online::Auction& a) {
  auctionBuy& b = ui.auction->state.buy;
  const std::vector<int64_t> types = auctionTypes(ui, a);
  std::vector<std::string> names;
  int64_t selected = -1;
  for (size_t i = 0; i < types.size(); ++i) {
    auto it = ui.auction->art.kinds.find(types[i]);
    // A type without a name still adds an empty string: names and types must stay aligned, because
    // the pick is an index into both.
    names.push_back(it == ui.auction->art.kinds.end() ? std::string() : it->second);
    if (types[i] == a.Type) selected = int64_t(i);
  }
  const auto [pick, closed] = auctionCategories(names, selected, b.categoryOffset, 122, 111, 160, c);
  if (closed) b.categories = false;
  // The list may close while a request is pending, but the pick is then ignored.
  if (pick < 0 || a.Pending) return;
  ui.send(server.market.AuctionType(types[size_t(pick)]));
  b.clearPrice();
  b.first = b.offset = 0;
}

void auctionPrices(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  const online::Auction& a = s.npc().Auction;
  auctionBuy& b = ui.auction->state.buy;
  fill(c, taupeLine, 325, 236, 376, 20);
  for (int64_t i = 0; i < 3; ++i) {
    const double hx = 346 + 87 * double(i);
    label(c, smallButtonFont, "x" + std::to_string(a.Quantities[size_t(i)]), hx, 236, 87, 20);
    // Clicking the current column flips its direction; another column starts with desc off. Either
    // way the list returns to the top.
    if (c.in.clicked && hit(c, hx, 236, 87, 20)) {
      b.desc = i == b.column ? !b.desc : false;
      b.column = i;
      b.offset = 0;
    }
  }
  // The sorted offers are kept between frames and made again when the offers, the column or the
  // direction differ. offersMade covers the first frame, when the remembered values could match by
  // chance.
  market::keptBuy& k = ui.auction->kept;
  if (!k.offersMade || k.column != b.column || k.desc != b.desc || k.offersFrom != a.Offers) {
    k.offers = sortedOffers(a.Offers, b.column, b.desc);
    k.offersFrom = a.Offers;
    k.column = b.column;
    k.desc = b.desc;
    k.offersMade = true;
  }
  const std::vector<online::AuctionOffer>& offers = k.offers;
  const int64_t count = int64_t(offers.size());
  b.offset = scroller(c, b.offset, count - 5, 5, hit(c, 325, 256, 376, 100) ? c.in.wheel : 0, 689, 256, 100);
  for (int64_t i = 0; i < 5; ++i) {
    const double t = 256 + 20 * double(i);
    fill(c, i % 2 == 0 ? khaki : lightKhaki, 325, t, 364, 20);
    for (double sx : {346.0, 433.0, 520.0, 607.0}) fill(c, taupeLine, sx, t, 1, 20);
    const int64_t at = b.offset + i;
    if (at >= count) continue;
    const online::AuctionOffer& o = offers[size_t(at)];
    icon(ui, c, a.Template, 327, t + 2);
    // The hit area ends at x 607, before the button column, so one click cannot both pick a price
    // and press the button.
    if (c.in.clicked && !a.Pending && hit(c, 325, t, 282, 20)) {
      if (c.in.keys.Has(shift) && ui.linkCraftItem(shown(a.Template, o.Effects), c)) continue;
      if (c.in.x < 347) {
        b.offer = o.ID;
        b.lot = b.price = 0;
        // The effects are remembered so that sync can notice when the same offer id comes to stand
        // for something else.
        b.effects = o.Effects;
      } else if (const int64_t col = int64_t((c.in.x - 347) / 87); col <= 2 && o.Prices[size_t(col)] > 0) {
        if (b.offer == o.ID && b.lot == col + 1) {
          // Clicking the picked price again takes the pick back.
          b.clearPrice();
        } else {
          b.offer = o.ID;
          b.lot = col + 1;
          b.price = o.Prices[size_t(col)];
          b.effects = o.Effects;
        }
      }
      // Starts the 800 ms during which drawAuctionBuy shows the arrow.
      b.anim = ui.now;
      ui.choose({0, o.ID, a.Template, false});
    }
    for (size_t col = 0; col < 3; ++col) {
      const double cx = 347 + 87 * double(col);
      const bool picked = b.offer == o.ID && b.lot == int64_t(col) + 1;
      if (picked) fill(c, gold, cx, t, 86, 20);
      // A price of 0 means that the offer has no batch of this size, shown as a dash.
      const std::string text = o.Prices[col] > 0 ? group(o.Prices[col]) + "  " : "-  ";
      font f = numberFont;
      f.bold = picked;
      label(c, f, text, cx, t, 86, 20);
    }
    const bool enabled = b.offer == o.ID && b.lot >= 1 && !a.Pending;
    // A copy of the canvas, so that dimming stays with the button and does not spread to the rows
    // drawn after it.
    canvas bc = c;
    bc.dim = !enabled;
    round(bc, orange, 623, t + 3, 60, 14, {7, 7, 7, 7});
    label(bc, smallButtonFont, "Acheter", 623, t + 1, 60, 16);
    if (!enabled || !c.in.clicked || !hit(c, 623, t + 3, 60, 14)) continue;
    ui.send(server.market.AuctionAverage(a.Template));
    // Too few ducats gives a notice instead of a question: with confirm off, closing it cannot
    // lead to a purchase.
    if (s.Ducats < b.price) {
      b.dialog = "Tu n'as pas assez de ducats pour réaliser cette action.";
      b.confirm = false;
    } else {
      b.dialog = base::Sprintf("Confirmes-tu l'achat de 'x%d %s' au prix de %d ducats ?",
                               a.Quantities[size_t(b.lot - 1)], itemName(cat, a.Template), b.price);
      b.confirm = true;
    }
  }
}

// Draws one frame and acts on its input. The window is drawn first on a canvas that loses its
// input while something lies over it; the category list, the search popup and the prompt follow on
// the real one.
void drawAuctionBuy(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  const online::Auction& a = s.npc().Auction;
  auctionBuy& b = ui.auction->state.buy;
  b.sync(a);
  canvas real = c;
  // Read after sync, so a notice raised there is treated as already open, while a prompt raised
  // further down in this frame is not.
  const bool promptBefore = !b.dialog.empty();
  const canvas body = promptBefore || b.search.open || b.categories ? neutral(c) : c;

  market::keptBuy& k = ui.auction->kept;
  if (k.titleLevel != a.MaxLevel) {
    k.title = base::Sprintf("Hôtel de vente (Niveau maximum : %d)", a.MaxLevel);
    k.titleLevel = a.MaxLevel;
  }
  drawWindow(body, k.title, 21, 22, 700, 380, standardWindow);
  // Returns at once, so no later control can react to the same click.
  if (close(body, 701, 30) || button(body, "Fermer", true, 601, 402, 100, 20)) {
    ui.send(server.npc.CloseNPC());
    return;
  }
  if (button(body, "Mode vente", !a.Pending, 349, 402, 132, 20)) ui.send(server.market.SwitchAuction());
  if (button(body, "Rechercher", !a.Pending, 491, 402, 100, 20)) {
    // fresh makes the popup ignore the click that opened it, as it is drawn later in this same
    // frame.
    b.search.open = b.search.fresh = true;
    b.search.offset = b.search.tmpl = 0;
    b.selectAll = false;
  }

  if (const Skin* w = body.find("AuctionWallet")) tile(body, w->tile, 21, 398, 298, 23);
  label(body, textFont, "Porte monnaie :", 42, 393, 100, 20);
  label(body, numberFont, group(s.Ducats), 95, 393, 100, 20);
  ducats(body, 198.7, 394.85);
  gauge(body, s.Weight, s.MaxWeight, 223, 398.5);

  const font whiteText{11, false, white, 0};
  fill(body, brown, 41, 61, 260, 22);
  label(body, whiteText, "Objets en vente", 51, 61, 200, 20);
  fill(body, taupeLine, 41, 83, 260, 38);
  label(body, whiteText, "Catégorie", 51, 91, 67, 20);
  if (!skin(body, "ComboBoxNormal", 118, 91, 170, 20)) fill(body, white, 118, 91, 170, 20);
  if (const Skin* k = body.find("ComboBoxButtonNormalIcon")) tile(body, k->tile, 274, 97, 8, 8);
  if (auto it = ui.auction->art.kinds.find(a.Type); it != ui.auction->art.kinds.end()) {
    label(body, textFont, it->second, 122, 91, 146, 20);
  }
  if (!a.Pending && body.in.clicked && hit(body, 118, 91, 170, 20)) {
    const std::vector<int64_t> types = auctionTypes(ui, a);
    const auto at = std::ranges::find(types, a.Type);
    const int64_t pos = at == types.end() ? -1 : int64_t(at - types.begin());
    b.categories = true;
    // Scrolls so that the current type is in view: position 12 gives offset 3 and puts it on the
    // tenth row. A type that is not found gives -1, which ends at 0.
    b.categoryOffset = std::max<int64_t>(0, pos - 9);
    // The list just opened is drawn below with the real canvas and would otherwise take this very
    // click.
    real.in.clicked = false;
  }

  // The market levels come with the house's art, which is kept as long.
  if (!k.templatesMade || k.templatesFrom != a.Templates) {
    k.templates = sortedTemplates(ui, a.Templates);
    k.templatesFrom = a.Templates;
    k.templatesMade = true;
  }
  const std::vector<int64_t>& templates = k.templates;
  // The search result can only be scrolled to once the server has switched to its template, so
  // reveal waits across frames until then and is used once.
  if (b.reveal != 0 && b.reveal == a.Template) {
    const auto at = std::ranges::find(templates, a.Template);
    b.first = at == templates.end() ? 0 : int64_t(at - templates.begin());
    b.reveal = 0;
  }
  if (const int64_t clicked = auctionList(ui, templates, a.Template, b.first, cat, 41, 121, 260, body);
      clicked != 0 && !a.Pending) {
    // A Shift click goes to the recipe first. If no craft takes it, it selects like a plain click.
    if (!body.in.keys.Has(shift) || !ui.linkCraftItem(shown(clicked), body)) {
      b.clearPrice();
      // The offers are asked for only when the request for the average went out; a failure is
      // reported and ends the step.
      if (auto r = server.market.AuctionAverage(clicked); !r) {
        ui.send(r);
      } else {
        ui.send(server.market.AuctionOffers(clicked));
      }
    }
  }
  fill(body, brown, 41, 361, 260, 20);
  if (k.counted != int64_t(a.Templates.size())) {
    k.count = countText(a.Templates.size());
    k.counted = int64_t(a.Templates.size());
  }
  label(body, {11, false, white, 2}, k.count, 90, 361, 200, 20);

  fill(body, brown, 325, 61, 376, 22);
  fill(body, lightKhaki, 325, 83, 376, 153);
  fill(body, brown, 325, 356, 376, 25);
  // The average arrives separately and may belong to an earlier template. The test for 0 keeps an
  // empty selection from matching an empty average.
  if (a.Template != 0 && a.Template == a.AverageTemplate) {
    if (k.averagePrice != a.AveragePrice) {
      k.average = base::Sprintf("Prix moyen constaté dans cet hôtel : %d ducats/u.", a.AveragePrice);
      k.averagePrice = a.AveragePrice;
    }
    label(body, whiteText, k.average, 335, 359, 340, 20);
  }
  auctionPrices(ui, cat, server, body, s);

  // Looked up after auctionPrices, which may have changed the pick in this frame.
  const online::AuctionOffer* sel = b.offer != 0 && b.tmpl == a.Template ? findOffer(a, b.offer) : nullptr;
  if (sel) {
    fill(body, beige, 325, 183, 376, 53);
    ui.viewerWidth(shown(a.Template, sel->Effects), cat, -1, 323, 58, 376, body);
    if (ui.now.Sub(b.anim) < std::chrono::milliseconds(800)) auctionArrow(ui, 2, 343.55, 146.9, body);
  } else {
    const font hint{10, false, brown, 1};
    // The hint names the next step still to be done: type, then item, then batch price.
    if (a.Type == 0) {
      label(body, hint, "Sélectionne une categorie...", 325, 143, 376, 20);
      auctionArrow(ui, 0, 356.5, 96.8, body);
    } else if (a.Template == 0) {
      label(body, hint, "Sélectionne un objet dans la liste", 325, 143, 376, 20);
      auctionArrow(ui, 0, 356.5, 146.8, body);
    } else {
      label(body, hint, "Sélectionne le prix du lot désiré", 325, 143, 376, 20);
      auctionArrow(ui, 1, 522.2, 186, body);
    }
  }
  if (!a.Message.empty()) tip(c, a.Message, 332, 381);
  ui.overlays(body);
  auctionInfo(ui, 282, 64, body, a);
  if (b.categories) drawAuctionCategories(ui, server, real, a);
  if (b.search.open) auctionSearch(ui, cat, server, promptBefore ? neutral(real) : real, a);

  if (b.dialog.empty()) return;
  // The click or key that raised the prompt does not answer it.
  const Answer ans = askPrompt("Hôtel de vente", b.dialog, b.confirm, promptBefore ? real : real.inert());
  if (!ans.Done) return;
  // Pending is tested again because another request may have started since the question was
  // raised.
  if (ans.Yes && b.confirm && !a.Pending) {
    ui.send(server.market.AuctionBuy(b.offer, b.lot, b.price));
    // Must follow the request, which reads the fields this clears. It also writes the notice into
    // the dialog, as confirm is still set, and the clear below removes it again.
    b.clearPrice();
  }
  b.dialog.clear();
  b.confirm = false;
}

}  // namespace npcui
