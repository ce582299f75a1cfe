// The crafter directory "Liste des artisans": its art (job names, class
// icons, the card's figure), the rows read from the crafters' maps, the
// sortable table with its job choice, and the crafter's card with its
// locate and whisper buttons.
#include "native/npcui/registry_windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <variant>

#include "internal/base/files.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "internal/imaging/codec.h"
#include "native/actors/poses.h"
#include "native/npcui/art_loader.h"
#include "native/npcui/ui_windows.h"
#include "native/wear/wear.h"

namespace npcui {
namespace {

constexpr int cellSize = 64;
constexpr int rowsShown = 15;

// Reads "%d,%d" as a scanner does: blanks before each number, a sign,
// digits; the comma right after the first; anything after the second is
// ignored.
bool scanPair(std::string_view s, int64_t& x, int64_t& y) {
  // Both calls of number share the cursor i, so the second number starts just after the comma.
  // When the second number fails, x has already been written; directoryRow therefore reads the
  // pair only after a true result.
  size_t i = 0;
  auto number = [&](int64_t& out) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // from keeps the sign for the parser while digits marks where digits must begin, so a lone "+"
    // or "-" leaves i == digits and is refused.
    const size_t from = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == digits) return false;
    auto n = base::ParseIntSaturating(s.substr(from, i - from));
    if (!n) return false;
    out = *n;
    return true;
  };
  if (!number(x)) return false;
  // No blanks are skipped before the comma: "3, -4" is read, "-7 , 3" is not.
  if (i >= s.size() || s[i] != ',') return false;
  ++i;
  return number(y);
}

std::string yesNo(bool b) { return b ? "Oui" : "Non"; }

// headerX and headerW place a header's label and also the area that sorts when clicked; offset and
// width place the text of the cells below it. An entry's index plus one is the number kept in
// registryState.column, so reordering the entries changes what each sort means.
struct column {
  std::string_view header;
  double headerX, headerW, offset, width;
};
// Header x runs from 31 by the widths; the cells sit at 31 + offset.
constexpr column columns[] = {
    {"", 31, 26, 0, 0},
    {"Nom", 57, 127, 29, 120},
    {"Niv.", 184, 34, 157, 25},
    {"Territoire", 218, 194, 189, 185},
    {"Coordonnées", 412, 87, 382.9, 80},
    {"Dans un atelier", 499, 89, 470, 80},
    {"Payant", 588, 58, 558.75, 50},
    {"Nombre minimum d'ingrédients", 646, 58, 616.8, 50},
};

// Id 0 gives a blank before the map is looked at; an id the map lacks gives the general word
// "Métier".
std::string jobName(const directoryArt& art, int64_t id) {
  if (id == 0) return "";
  auto it = art.jobs.find(id);
  return it == art.jobs.end() ? "Métier" : it->second;
}

// An image of the cell of the sheet at (x, y), within the sheet's bounds;
// none when the cell lies outside it.
std::optional<imaging::Image> cutCell(const imaging::Image& sheet, int x, int y) {
  // The whole cell must fit. On a sheet 202 wide, cells at 0, 64 and 128 are cut (128 + 64 = 192),
  // while one at 192 would need 256 and gives none.
  const base::Rectangle b = sheet.Bounds();
  if (b.Min.X + x + cellSize > b.Max.X || b.Min.Y + y + cellSize > b.Max.Y) return std::nullopt;
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, cellSize, cellSize));
  if (!m) return std::nullopt;
  for (int py = 0; py < cellSize; ++py) {
    // The sheet's own Min is added because its bounds need not begin at 0, 0; the copy's do.
    for (int px = 0; px < cellSize; ++px) m->Set(px, py, sheet.At(b.Min.X + x + px, b.Min.Y + y + py));
  }
  return m->Freeze();
}

}  // namespace

// The order must match columns[], since drawRegistry prints text i under header i and rows() sorts
// by text column - 1. The first text stays empty because that cell shows the class icon.
std::array<std::string, 8> crafterRow::fields() const {
  return {"",
          c.Name,
          std::to_string(c.Level),
          area,
          coord,
          yesNo(c.InWorkshop),
          yesNo((c.Options.Flags & 1) != 0),
          std::to_string(c.Options.MinSlots)};
}

// Each early return leaves area empty and coord "-", and nothing is filled in until both numbers
// have been read. "Port [4,-2]" is cut at 4, giving area "Port", coord "4,-2", x 4 and y -2. The
// card depends on the "-" to leave out its locate button.
crafterRow directoryRow(const catalog::Catalog& cat, const online::Crafter& c) {
  crafterRow r;
  r.c = c;
  if (c.Map == 0) return r;
  auto name = cat.Maps.find(c.Map);
  if (name == cat.Maps.end()) return r;
  const std::string_view full = name->second;
  const size_t cut = full.find(" [");
  if (cut == std::string_view::npos) return r;
  std::string_view rest = full.substr(cut + 2);
  if (rest.ends_with(']')) rest.remove_suffix(1);
  int64_t x = 0, y = 0;
  if (!scanPair(rest, x, y)) return r;
  r.area = full.substr(0, cut);
  r.coord = rest;
  r.x = x;
  r.y = y;
  // A subarea name that is empty or begins with "//" is not appended; otherwise "Port" with
  // "Quais" becomes "Port (Quais)".
  if (auto sub = cat.Subareas.find(c.Map);
      sub != cat.Subareas.end() && !sub->second.empty() && !sub->second.starts_with("//")) {
    r.area += " (" + sub->second + ")";
  }
  return r;
}

// drawCrafterCard uses this to tell whether the loaded figure belongs to the open card, so a field
// that changes the figure has to be compared here.
bool sameCrafter(const online::Crafter& a, const online::Crafter& b) {
  return a.ID == b.ID && a.Job == b.Job && a.Level == b.Level && a.Map == b.Map && a.Breed == b.Breed &&
         a.Sex == b.Sex && a.Name == b.Name && a.InWorkshop == b.InWorkshop && a.Colors == b.Colors &&
         a.Accessories == b.Accessories && a.Options.Flags == b.Options.Flags &&
         a.Options.MinSlots == b.Options.MinSlots;
}

std::vector<crafterRow> registryState::rows(const online::CrafterList& list, const catalog::Catalog& cat) const {
  std::vector<crafterRow> out;
  out.reserve(list.Crafters.size());
  for (const online::Crafter& c : list.Crafters) out.push_back(directoryRow(cat, c));
  // A column outside 1 to 8 means no sort, and the bound also keeps k within the eight texts of
  // fields().
  if (column <= 0 || column > 8) return out;
  const size_t k = size_t(column - 1);
  // Class, level and fewest ingredients compare as numbers, so 9 comes before 11; the others
  // compare as lower-cased text, coordinates included. The column is fixed during a sort, so all
  // keys hold the same alternative of the variant and compare by value.
  auto key = [&](const crafterRow& r) -> std::variant<int64_t, std::string> {
    switch (column) {
      case 1: return r.c.Breed;
      case 3: return r.c.Level;
      case 8: return r.c.Options.MinSlots;
      default: return base::ToLower(r.fields()[k]);
    }
  };
  std::vector<std::pair<std::variant<int64_t, std::string>, size_t>> keyed;
  keyed.reserve(out.size());
  // Keys are computed once per row, since fields() builds eight strings and would otherwise run at
  // each comparison. The index leads back to the row.
  for (size_t i = 0; i < out.size(); ++i) keyed.emplace_back(key(out[i]), i);
  const bool down = descending;
  // Going down swaps the operands instead of reversing the result, which keeps ties in the order
  // received. Levels 20, 5, 20, 5 of crafters 1 to 4 give 1, 3, 2, 4.
  std::ranges::stable_sort(
      keyed, [down](const auto& a, const auto& b) { return down ? b.first < a.first : a.first < b.first; });
  std::vector<crafterRow> sorted;
  sorted.reserve(out.size());
  // Each index occurs once in keyed, so no row is moved from twice.
  for (const auto& [_, i] : keyed) sorted.push_back(std::move(out[i]));
  return sorted;
}

void UI::ResetRegistry() {
  registry = {};
  resetExchange();
  menu = 0;
  errorText.clear();
}

// Starts from an empty directory, then loads the job names, the check box skins, the class icons
// and, if a card is open, its figure. The images go into b, so the references kept here belong to
// that batch's atlas.
base::Result<> UI::prepareDirectory(view::Batch& b, const std::filesystem::path& art) {
  directory = {};
  directory.ready = true;
  TRY(scanIfPresent(art / "panels" / "jobs.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> f = base::Split(line, '\t');
    if (f.size() < 2) return;
    auto id = base::ParseInt(f[0]);
    // A first field that is not a number files the name under 0, which jobName answers with a
    // blank without looking it up.
    directory.jobs[id ? *id : 0] = std::string(f[1]);
  }));
  for (std::string_view key : {"AuctionCheckOn", "AuctionCheckOff"}) {
    TRY(loadSkin(b, art, skins, key, "../panels/" + std::string(key), false, 2));
  }
  const std::filesystem::path sheetFile = art / "npc" / "CrafterMini.png";
  if (auto data = base::ReadFile(sheetFile)) {
    auto sheet = imaging::DecodePNG({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
    if (!sheet) return base::FailWrap("npc/CrafterMini.png", sheet.error());
    for (int j = 1; j <= 12; ++j) {
      for (int k = 0; k <= 1; ++k) {
        if (auto icon = cutCell(*sheet, (j - 1) * cellSize, k * cellSize)) {
          // The sheet has one column per class and one row per sex. Class 12 with sex 1 is cut at
          // (704, 64) and stored under 121, the same class x 10 + sex that drawRegistry looks up.
          // Cells the sheet lacks are skipped without an error.
          directory.icons[j * 10 + k] = b.Add(std::move(*icon), 0, 0);
        }
      }
    }
  } else if (!data.error().Is(base::ErrorKind::NotFound)) {
    // A sheet that does not exist only means no icons; any other read error stops the load.
    return base::FailWrap("npc/CrafterMini.png", data.error());
  }
  // The crafter is recorded even when no figure can be loaded, so directory.card tells which card
  // this load was made for.
  directory.card = registry.card;
  if (registry.card.ID != 0) {
    const online::Crafter& c = registry.card;
    const int look = int(c.Breed * 10 + c.Sex);
    if (auto set =
            actors::LoadIdleColored(art, look, int32_t(c.Colors[0]), int32_t(c.Colors[1]), int32_t(c.Colors[2]))) {
      // The accessories are applied to the set before its frame is taken. If the figure or its
      // accessories cannot be loaded, sprite stays empty and the card is drawn without it.
      if (wear::Apply(art, look, *set, c.Accessories)) {
        const actors::Frame& f = set->Idle[2];
        if (!f.Image.None()) directory.sprite = b.Add(f.Image, f.X, f.Y);
      }
    }
  }
  return {};
}

// Works in layers: an open job list takes its click first, then come the window, the headers, the
// rows and the overlays, and last the card. c carries the input the table may see, while real
// keeps the untouched input for the card.
void UI::drawRegistry(const online::CrafterList& list, const catalog::Catalog& cat, Requests& server,
                      const canvas& real) {
  tradeState& st = trade.state;
  canvas c = real;
  // With a card open the table gets an empty pointer far off the window, so nothing under the card
  // reacts to hovering or clicks.
  if (registry.card.ID != 0) {
    c.in = pointer{};
    c.in.x = c.in.y = -1000;
  }
  if (st.combo == 1) {
    const int64_t shown = std::min<int64_t>(int64_t(list.Jobs.size()), 10);
    if (c.in.clicked && c.in.x >= 100 && c.in.x < 262 && c.in.y >= 72 && c.in.y < 72 + 20 * double(shown)) {
      // The list starts at y 72 with rows of 20: a click at y 95 gives floor(23 / 20) = 1, the
      // second job when comboOffset is 0.
      const int64_t index = st.comboOffset + int64_t(std::floor((c.in.y - 72) / 20));
      if (index >= 0 && index < int64_t(list.Jobs.size())) {
        send(server.jobs.RequestCrafters(list.Jobs[size_t(index)]));
        registry.first = 0;
      }
    }
    c = comboInput(c);
  }

  drawWindow(c, "Liste des artisans", 21, 22, 700, 385, standardWindow);
  if (close(c, 701, 30) || button(c, "Fermer", true, 601, 407, 100, 20)) {
    send(server.npc.CloseNPC());
    return;
  }

  label(c, labelFont, "Métier", 31, 52, 60, 20);
  skin(c, "ComboBoxNormal", 96, 52, 170, 20);
  if (const Skin* icon = c.find("ComboBoxButtonNormalIcon"); icon && icon->tile) tile(c, icon->tile, 252, 58, 8, 8);
  label(c, textFont, jobName(directory, list.Job), 100, 52, 146, 20);
  if (c.in.clicked && hit(c, 96, 52, 170, 20) && st.combo == 0) {
    st.combo = 1;
    st.comboOffset = 0;
    st.comboBox = {100, 72, 162};
    st.comboKinds.clear();
    // The names are in the order of list.Jobs, because a clicked row is turned back into a job by
    // its index.
    for (int64_t j : list.Jobs) st.comboKinds.push_back(jobName(directory, j));
    st.filters[0].kind = jobName(directory, list.Job);
    // The click is used up here so that nothing drawn later in this frame also reacts to it.
    c.in.clicked = false;
  }

  fill(c, brown, 31, 76, 680, 20);
  for (size_t i = 0; i < std::size(columns); ++i) {
    const column& col = columns[i];
    label(c, {10, false, white, 1}, col.header, col.headerX, 76, col.headerW, 20);
    if (c.in.clicked && hit(c, col.headerX, 76, col.headerW, 20)) {
      // Columns count from 1 because 0 stands for the order received. A click at x 200 falls in
      // 184 to 218, so i is 2 and column 3 is sorted.
      const int64_t n = int64_t(i + 1);
      if (registry.column == n) {
        registry.descending = !registry.descending;
      } else {
        registry.column = n;
        registry.descending = false;
      }
      registry.first = 0;
    }
  }
  if (hit(c, columns[7].headerX, 76, columns[7].headerW, 20)) {
    st.tipText = columns[7].header;
    st.tipX = 540;
    st.tipY = 54;
  }

  bool opened = false;
  const std::vector<crafterRow> shown = registry.rows(list, cat);
  const int64_t wheel = hit(c, 31, 96, 680, 300) ? c.in.wheel : 0;
  registry.first = scroller(c, registry.first, int64_t(shown.size()) - rowsShown, rowsShown, wheel, 699, 96, 300);
  for (int j = 0; j < rowsShown; ++j) {
    const double y = 96 + 20.0 * j;
    const size_t k = size_t(registry.first + j);
    // Rows past the end of the list have no crafter but still get their striped background, so the
    // table is filled to its full height.
    const crafterRow* r = k < shown.size() ? &shown[k] : nullptr;
    view::Colour col = j % 2 == 0 ? khaki : lightKhaki;
    const bool over = r && hit(c, 31, y, 668, 20);
    if (over) col = taupe;
    // Gold is set last and so wins over the hover colour, which wins over the stripes.
    if (r && r->c.ID == registry.card.ID && registry.card.ID != 0) col = gold;
    fill(c, col, 31, y, 668, 20);
    if (!r) continue;
    if (auto icon = directory.icons.find(r->c.Breed * 10 + r->c.Sex); icon != directory.icons.end()) {
      tile(c, icon->second, 38, y + 2, 16, 16);
    }
    const std::array<std::string, 8> texts = r->fields();
    for (size_t i = 1; i < 8; ++i) {
      const column& cl = columns[i];
      if (i >= 2) fill(c, taupeLine, 31 + cl.offset - 4, y, 1, 20);
      const font f = i == 1 ? font{10, true, brown, 0} : font{10, false, brown, 1};
      label(c, f, texts[i], 31 + cl.offset, y, cl.width, 20);
    }
    if (over && c.in.clicked) {
      registry.card = r->c;
      opened = true;
    }
  }
  overlays(c);
  if (registry.card.ID != 0) {
    // The card is drawn over everything else and gets the real input. The click that opened it is
    // removed first, or it could also press one of the card's buttons, as the card covers part of
    // the rows.
    canvas card = real;
    if (opened) card.in.clicked = false;
    drawCrafterCard(card, directoryRow(cat, registry.card));
  }
}

void UI::drawCrafterCard(const canvas& c, const crafterRow& row) {
  const online::Crafter& cr = row.c;
  drawWindow(c, "Artisan", 221, 37, 300, 309, standardWindow);
  if (close(c, 501, 45) || button(c, "Fermer", true, 441, 346, 70, 20)) {
    registry.card = {};
    return;
  }
  if (button(c, "Message privé", true, 321, 346, 110, 20)) Whisper = cr.Name;
  // The order of the tests matters: without coordinates the button is not even drawn, while a
  // missing Locate callback only makes its click do nothing.
  if (row.coord != "-" && button(c, "Localiser", true, 231, 346, 80, 20) && Locate) Locate(cr.Map, row.x, row.y);
  fill(c, brown, 224, 154, 294, 20);
  fill(c, brown, 224, 234, 294, 20);
  for (const view::Box& bar : {view::Box{224, 194, 294, 20}, view::Box{224, 274, 294, 20}, view::Box{224, 314, 294, 20},
                               view::Box{305, 78, 213, 20}, view::Box{305, 118, 213, 20}}) {
    fill(c, lightKhaki, bar.X, bar.Y, bar.W, bar.H);
  }
  fill(c, {237, 231, 211, 255}, 230.5, 70.3, 75, 75);
  // After another crafter is opened, the loaded figure is still the previous one until
  // prepareDirectory runs again; the comparison leaves the figure out meanwhile.
  if (directory.sprite && sameCrafter(directory.card, cr)) {
    c.batch->Sprite(directory.sprite, 255, 255, 255, 255, 268, 126, 1, 1, 0);
  }
  label(c, barFont, "Localisation", 225, 154, 287, 20);
  label(c, barFont, "Options du métier", 225, 234, 284, 20);
  const font right{11, false, brown, 2};
  struct cardRow {
    std::string_view name;
    view::Box labelBox, valueBox;
    std::string value;
  };
  const cardRow rows[] = {
      {"Nom", {312, 78, 75, 20}, {387, 78, 127, 20}, cr.Name},
      {"Métier", {312, 98, 75, 20}, {388, 98, 126, 20}, jobName(directory, cr.Job)},
      {"Niveau du métier", {312, 118, 150, 20}, {462, 118, 52, 20}, std::to_string(cr.Level)},
      {"Territoire", {235, 174, 90, 20}, {325, 174, 188, 20}, row.area.empty() ? "Pas dans un atelier" : row.area},
      {"Dans un atelier", {235, 194, 90, 20}, {325, 194, 188, 20}, yesNo(cr.InWorkshop)},
      {"Coordonnées", {235, 214, 90, 20}, {325, 214, 188, 20}, row.coord},
      {"Nombre minimum d'ingrédients", {232, 314, 198, 20}, {434, 314, 80, 20}, std::to_string(cr.Options.MinSlots)},
  };
  for (const cardRow& r : rows) {
    label(c, labelFont, r.name, r.labelBox.X, r.labelBox.Y, r.labelBox.W, r.labelBox.H);
    label(c, right, r.value, r.valueBox.X, r.valueBox.Y, r.valueBox.W, r.valueBox.H);
  }
  constexpr std::string_view options[] = {"Payant", "Gratuit sur échec", "Ne fournit aucune ressource"};
  constexpr double optionX[] = {234, 244, 234};
  for (int j = 0; j < 3; ++j) {
    // The shift binds before the &, so option j reads bit j. Flags 5 ticks the first and third
    // options; bit 0 is also the table's "Payant" column.
    const bool on = (cr.Options.Flags >> j & 1) != 0;
    if (const Skin* s = c.find(on ? "AuctionCheckOn" : "AuctionCheckOff"); s && s->tile) {
      tile(c, s->tile, optionX[j], 258 + 20.0 * j, 12, 12);
    }
    // The width makes each label end at x 514 whatever its indent: 234 + 21 + 259 and 244 + 21 +
    // 249.
    label(c, labelFont, options[j], optionX[j] + 21, 254 + 20.0 * j, 493 - optionX[j], 20);
  }
}

}  // namespace npcui
