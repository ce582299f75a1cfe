// What both market modes share: the house's art and its staleness rule,
// the types by name, the information panel, the guide arrow, the drop-down
// list and the resets of the window state.
#include "native/npcui/market_windows.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <cmath>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/imaging/codec.h"
#include "native/npcui/art_loader.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27;
// One frame of the strip, whose frames are stacked from top to bottom. auctionArrow draws it at a
// quarter of this size, 27.5 by 14.5.
constexpr int arrowW = 110, arrowH = 58;

// The vectors are compared in order, so the same types listed in another order count as a
// different house and make the art stale.
bool sameTypes(const auctionArt& art, const online::Auction& a) { return art.types == a.Types; }

// Reads the digits at the start and ignores what follows: "12 abc" gives 12. Text that starts with
// a space or a letter, or a number too large for 64 bits, gives 0.
int64_t leadingInt(std::string_view text) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc{} ? v : 0;
}

// Cuts the arrow strip into frames and their turned and mirrored forms.
base::Result<> loadArrows(view::Batch& b, const std::filesystem::path& art, auctionArt& out) {
  const std::filesystem::path path = art / "npc" / "skin" / "AuctionArrow.png";
  auto data = base::ReadFile(path);
  if (!data) {
    // A missing strip is not an error: the frame list stays empty and auctionArrow then draws
    // nothing. Other read failures are passed on.
    if (data.error().Is(base::ErrorKind::NotFound)) return {};
    return base::Fail(data.error());
  }
  auto img = imaging::DecodePNG({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
  if (!img) return base::FailWrap("skin/AuctionArrow", img.error());
  const base::Point o = img->Bounds().Min;
  if (img->Width() < arrowW) return {};
  // Only whole frames are cut. A strip 130 high gives frames at 0 and 58, and the last 14 rows are
  // ignored.
  for (int e = 0; e + arrowH <= img->Height(); e += arrowH) {
    auto a = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, arrowW, arrowH));
    auto turned = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, arrowH, arrowW));
    auto mirrored = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, arrowW, arrowH));
    if (!a || !turned || !mirrored) return base::Fail("AuctionArrow: image trop grande");
    for (int l = 0; l < arrowH; ++l) {
      for (int m = 0; m < arrowW; ++m) {
        const imaging::RGBA px = img->At(o.X + m, o.Y + e + l);
        a->Set(m, l, px);
        // A quarter turn counter-clockwise swaps the axes: the top right pixel (109, 0) lands at
        // (0, 0) and the top left one at (0, 109), hence the image created with width and height
        // exchanged.
        turned->Set(l, arrowW - 1 - m, px);
        mirrored->Set(arrowW - 1 - m, l, px);
      }
    }
    // The order is the index auctionArrow takes: 0 as drawn, 1 turned, 2 mirrored.
    out.arrows.push_back({b.Add(a->Freeze(), 0, 0), b.Add(turned->Freeze(), 0, 0), b.Add(mirrored->Freeze(), 0, 0)});
  }
  return {};
}

}  // namespace

canvas neutral(const canvas& c) {
  canvas n = c.inert();
  n.in.x = n.in.y = -1000;
  return n;
}

std::shared_ptr<market> newMarket() { return std::make_shared<market>(); }

// Drops the selections, popups and cached buy lists, but keeps the art, the filter preference and
// the name cache, which don't depend on what the player was doing. The seen fields are left alone
// too; drawAuction sets them itself.
void UI::ResetAuction() {
  auction->state = {};
  auction->kept = {};
  resetExchange();
  menu = 0;
  errorText.clear();
}

bool UI::AuctionFilter() const { return auction->filter; }

void UI::SetAuctionFilter(bool on) {
  auction->filter = on;
  offsets[1] = 0;
}

std::string taxText(double tax) {
  char buf[64];
  // Zero is tested apart because it lies below the bound and would print as 0e+00. So 0.5 prints
  // as 0.5 and 0.00005 as 5e-05.
  const auto fmt = (tax == 0 || std::fabs(tax) >= 0.0001) ? std::chars_format::fixed : std::chars_format::scientific;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, tax, fmt);
  // Reached when the text doesn't fit the buffer, as with a fixed form of more than 64 digits.
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

int64_t auctionTax(int64_t value, double tax) {
  // Written as a negated test so that NaN gives no tax either, like zero and negative rates.
  if (!(tax > 0)) return 0;
  const double t = std::round(double(value) * tax / 100);
  // A price of 250 at 2% pays 5. A price of 10 gives 0.2, which rounds to 0 and is raised to 1.
  return std::max<int64_t>(1, int64_t(t));
}

std::vector<online::AuctionOffer> sortedOffers(const std::vector<online::AuctionOffer>& offers, int64_t column,
                                               bool desc) {
  std::vector<online::AuctionOffer> out = offers;
  const size_t c = size_t(std::clamp<int64_t>(column, 0, 2));
  std::stable_sort(out.begin(), out.end(), [&](const online::AuctionOffer& x, const online::AuctionOffer& y) {
    const int64_t a = x.Prices[c], b = y.Prices[c];
    // A price of 0 means the offer lacks this batch. This is decided before the direction is
    // looked at, so prices 0, 50, 20 become 50, 20, 0 descending and 20, 50, 0 ascending.
    if ((a == 0) != (b == 0)) return b == 0;
    return desc ? a > b : a < b;
  });
  return out;
}

std::vector<int64_t> sortedTemplates(const UI& ui, const std::vector<int64_t>& templates) {
  // Templates without metadata count as level 0 and come first. prepareAuction fills in levels the
  // metadata lacks, so the order is only complete once it has run.
  auto level = [&](int64_t t) {
    auto it = ui.trade.metadata.find(t);
    return it == ui.trade.metadata.end() ? int64_t(0) : it->second.level;
  };
  std::vector<int64_t> out = templates;
  std::stable_sort(out.begin(), out.end(), [&](int64_t a, int64_t b) { return level(a) < level(b); });
  return out;
}

std::pair<int64_t, bool> auctionCategories(const std::vector<std::string>& names, int64_t selected, int64_t& offset,
                                           double x, double y, double width, const canvas& c) {
  if (c.in.pressed.Has(escape)) return {-1, true};
  const int64_t n = int64_t(names.size()), visible = std::min<int64_t>(n, 10);
  if (visible == 0) return {-1, true};
  const double h = 20 * double(visible);
  // A click outside closes the list before anything is drawn. The scroll bar lies within the
  // width, so using it keeps the list open.
  if (c.in.clicked && !hit(c, x, y, width, h)) return {-1, true};
  fill(c, tan, x, y, width, h + 1);
  double w = width - 2;
  if (n > 10) {
    w -= 12;
    offset = scroller(c, offset, n - 10, 10, hit(c, x, y, width, h) ? c.in.wheel : 0, x + 1 + w, y, h);
  } else {
    offset = 0;
  }
  // The offset belongs to the caller and indexes names below, so it must be in range whatever the
  // scroller returned. With 14 names it stops at 4, and the last row reads name 13.
  offset = std::clamp<int64_t>(offset, 0, std::max<int64_t>(0, n - 10));
  for (int64_t i = 0; i < visible; ++i) {
    const double t = y + 20 * double(i);
    const std::string& name = names[size_t(offset + i)];
    const bool hovered = hit(c, x + 1, t, w, 20);
    // The selection is a position in the whole list, not a visible row, and its colour wins over
    // the hover colour.
    fill(c, offset + i == selected ? gold : hovered ? caramel : white, x + 1, t, w, 20);
    label(c, textFont, name, x + 1, t, w, 20);
    if (hovered && measure(c, textFont, name) > w - 4) tip(c, name, x + width + 2, t);
    if (hovered && c.in.clicked) return {offset + i, true};
  }
  return {-1, false};
}

base::Result<> prepareAuction(UI& ui, view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                              const online::State& s) {
  const online::Auction& a = s.npc().Auction;
  auctionArt& out = ui.auction->art;
  // The house's key values are stored before any loading. If a load fails, the art still counts as
  // prepared for this house, and auctionNeedsPack asks again only for a changed key or a missing
  // icon.
  out = {};
  out.ready = true;
  out.selling = a.Selling;
  out.types = a.Types;
  out.maxLevel = a.MaxLevel;
  for (std::string_view key : {"AuctionCheckOn", "AuctionCheckOff"}) {
    TRY(loadSkin(b, art, ui.skins, key, "../panels/" + std::string(key), false, 2));
  }
  for (std::string_view key : {"UI_BigStoreCategories", "AuctionWallet"}) {
    TRY(loadSkin(b, art, ui.skins, key, "skin/" + std::string(key), false, 4));
  }
  const std::set<int64_t> types(a.Types.begin(), a.Types.end());
  // The metadata is walked by ascending template, so the first named item
  // of a type names it whatever order the tables were read in.
  for (auto& [tmpl, info] : ui.trade.metadata) {
    if (!types.contains(info.typeID)) continue;
    if (!info.kind.empty()) out.kinds.try_emplace(info.typeID, info.kind);
    // Level 0 stands for unknown. The value found is written back to the shared metadata, where
    // the check below and sortedTemplates read it.
    if (info.level == 0) {
      if (auto it = cat.ItemInfo.find(tmpl); it != cat.ItemInfo.end()) info.level = leadingInt(split(it->second).first);
    }
    // This comes after the naming above, so a hidden or too high item can still name its type
    // while staying out of the search index.
    if (a.Selling || info.hidden || info.level > a.MaxLevel) continue;
    auto name = cat.Items.find(tmpl);
    if (name == cat.Items.end() || name->second.empty()) continue;
    online::Item it;
    it.Template = tmpl;
    it.Quantity = 1;
    it.Slot = -1;
    out.index.push_back(std::move(it));
  }
  // Types that no item named get a generic label; try_emplace leaves the names already found
  // untouched.
  for (int64_t t : a.Types) out.kinds.try_emplace(t, "Catégorie");
  if (a.Selling) {
    for (const online::Item& it : s.Items) ui.loadIcon(b, art, it.Template);
    for (const online::AuctionListing& l : a.Listings) ui.loadIcon(b, art, l.Item.Template);
    return {};
  }
  std::ranges::sort(out.index, {}, &online::Item::Template);
  for (const online::Item& it : out.index) ui.loadIcon(b, art, it.Template);
  // The house may offer templates the index left out, and auctionNeedsPack checks for exactly
  // these icons.
  for (int64_t t : a.Templates) ui.loadIcon(b, art, t);
  return loadArrows(b, art, out);
}

bool auctionNeedsPack(const UI& ui, const online::State& s) {
  const online::Auction& a = s.npc().Auction;
  const auctionArt& art = ui.auction->art;
  // The seller is not compared: two houses with the same mode, level limit and types share the
  // art.
  if (!art.ready || art.selling != a.Selling || art.maxLevel != a.MaxLevel || !sameTypes(art, a)) return true;
  auto missing = [&](int64_t t) { return !ui.items.contains(t); };
  if (a.Selling) {
    for (const online::Item& it : s.Items) {
      if (missing(it.Template)) return true;
    }
    for (const online::AuctionListing& l : a.Listings) {
      if (missing(l.Item.Template)) return true;
    }
    return false;
  }
  return std::ranges::any_of(a.Templates, missing);
}

std::vector<int64_t> auctionTypes(const UI& ui, const online::Auction& a) {
  const auto& kinds = ui.auction->art.kinds;
  auto name = [&](int64_t t) -> std::string_view {
    auto it = kinds.find(t);
    return it == kinds.end() ? std::string_view{} : std::string_view(it->second);
  };
  std::vector<int64_t> out = a.Types;
  // Names are compared byte by byte, so an accented capital in UTF-8 sorts after Z. A type without
  // a name has an empty one and comes first.
  std::stable_sort(out.begin(), out.end(), [&](int64_t x, int64_t y) { return name(x) < name(y); });
  return out;
}

void auctionInfo(const UI& ui, double x, double y, const canvas& c, const online::Auction& a) {
  if (const Skin* s = c.find("UI_BigStoreCategories")) tile(c, s->tile, x, y, 16, 16);
  if (!hit(c, x, y, 16, 16)) return;
  const std::string header[6] = {
      base::Sprintf("Niveau maximum : %d", a.MaxLevel),
      "Taxe de mise en vente : " + taxText(a.Tax) + "%",
      base::Sprintf("Nombre d'objets maximum par compte : %d", a.MaxItems),
      base::Sprintf("Temps de vente maximum par objet : %d %s", a.MaxHours, a.MaxHours == 1 ? "heure" : "heures"),
      "",
      "Catégories d'objets disponibles :",
  };
  std::vector<std::string> lines;
  for (int64_t t : auctionTypes(ui, a)) {
    auto it = ui.auction->art.kinds.find(t);
    lines.push_back(" - " + (it == ui.auction->art.kinds.end() ? std::string() : it->second));
  }
  const int64_t count = int64_t(lines.size());
  // Columns hold 26 types, rounded up: 30 types take 2. An empty list still counts as one column,
  // which keeps the division below valid.
  const int64_t cols = std::max<int64_t>(1, (count + 25) / 26);
  double r = 0;
  for (const std::string& l : lines) r = std::max(r, measure(c, tipFont, l) + 10);
  // Caps the column width so that all columns together never exceed the stage.
  r = std::min(r, StageWidth / double(cols));
  double w = double(cols) * r;
  for (const std::string& l : header) w = std::max(w, measure(c, tipFont, l) + 10);
  // Six header rows come first. A full column gives 13 x 32 + 6 = 422, which still fits the 432
  // limit used for the top edge.
  const double h = 13 * double(6 + std::min<int64_t>(count, 26)) + 6;
  const double left = std::min(StageWidth - w, x + 20);
  const double top = std::max(0.0, std::min(y, 432 - h));
  fill(c, shadow, left, top, w, h);
  for (int k = 0; k < 6; ++k) write(c, tipFont, header[k], left + 5, top + 2 + 13 * k);
  for (int64_t l = 0; l < count; ++l) {
    // Fills column by column: type 30 goes to the second column, fifth row, below the headers.
    label(c, tipFont, lines[size_t(l)], left + 3 + double(l / 26) * r, top + 1 + double(l % 26 + 6) * 13, r - 5, 13);
  }
}

void auctionArrow(const UI& ui, int index, double x, double y, const canvas& c) {
  const auto& frames = ui.auction->art.arrows;
  if (frames.empty() || index < 0 || index > 2) return;
  const int64_t n = int64_t(frames.size());
  // Each frame lasts 50 ms. The second modulo keeps the index positive for a clock before the
  // epoch: with 8 frames, -3 becomes 5.
  const int64_t f = ((ui.now.UnixMilli() / 50) % n + n) % n;
  const bool turned = index == 1;
  tile(c, frames[size_t(f)][size_t(index)], x, y, turned ? 14.5 : 27.5, turned ? 27.5 : 14.5);
}

void drawAuction(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  market& m = *ui.auction;
  const online::Auction& a = s.npc().Auction;
  // The reset must precede the drawing, or the new house's first frame would use the selection and
  // popups of the previous one. Storing the seen values afterwards keeps the state on the
  // following frames.
  if (!m.seenOpen || m.seenActor != a.Actor || m.seenSelling != a.Selling) {
    ui.ResetAuction();
    m.seenOpen = true;
    m.seenActor = a.Actor;
    m.seenSelling = a.Selling;
  }
  if (a.Selling) {
    drawAuctionSell(ui, cat, server, c, s);
  } else {
    drawAuctionBuy(ui, cat, server, c, s);
  }
}

}  // namespace npcui
