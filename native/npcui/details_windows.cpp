// The item viewer of the exchange windows: name, level, weight, icon, the
// effect, condition and weapon tabs, the description and the price; with
// the interface texts and weapon figures it reads.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/catalog/conditions.h"
#include "native/npcui/art_loader.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

// Last resort for t(), used for keys that the loaded texts lack. The transparent comparator lets
// both this map and t() search by string_view without building a string.
const std::map<std::string, std::string, std::less<>>& fallbackTexts() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"EFFECTS", "Effets"},
      {"CONDITIONS", "Conditions"},
      {"CHARACTERISTICS", "Caractéristiques"},
      {"ITEM_AP", "PA : %1"},
      {"ITEM_RANGE", "Portée : %1"},
      {"TO_RANGE", "à"},
      {"ITEM_CRITICAL_BONUS", "Bonus coups critiques : %1"},
      {"ITEM_CRITICAL", "Critique : 1/%1"},
      {"ITEM_MISS", "Échec : 1/%1"},
      {"NO_CONDITIONS", "Aucune condition"},
      {"UNUSABLE", "Inutilisable"},
      {"FEMELE", "Féminin"},
      {"MALE", "Masculin"},
      {"ITEM_DO_POSSESS", "Posséder %1"},
      {"ITEM_DO_NOT_POSSESS", "Ne pas posséder %1"},
      {"ITEM_NO", "≠"},
      {"ITEM_OR", "ou"},
      {"ITEM_CHARACTERISTICS",
       "Force,Force de base,Vitalité,Vitalité de base,Agilité,Agilité de base,Intelligence,Intelligence de base,"
       "Sagesse,Sagesse de base,Chance,Chance de base,Alignement,Classe,Niveau de métier,Métier courant,Apparence,"
       "Alignement,Nom,Attitude,Objet,Sexe,Mariage,Niveau,Ducats,Don,Spécialisation,Alignement,"
       "Niveau d'alignement,Grade,Abonné,PM"},
  };
  return table;
}

}  // namespace

// Looks in the loaded texts first, then in the fallback table. A loaded entry that is empty counts
// as absent, and a key found in neither place gives an empty string, which viewerWidth relies on
// to tell that a description has no text.
std::string UI::t(std::string_view key) const {
  if (auto it = trade.texts.find(key); it != trade.texts.end() && !it->second.empty()) return it->second;
  const auto& fallback = fallbackTexts();
  if (auto it = fallback.find(key); it != fallback.end()) return it->second;
  return "";
}

// Loads texts first, then weapon lines; an error in the texts returns before the weapons are read.
// Texts are emptied beforehand, so keys dropped from the file do not linger, whereas metadata is
// kept and only added to.
base::Result<> UI::details(const std::filesystem::path& art) {
  trade.texts.clear();
  TRY(scanIfPresent(art / "panels" / "texts.tsv", [&](std::string_view line) {
    const size_t tab = line.find('\t');
    // A key with nothing after its tab is skipped, so the fallback text stays in force for it.
    // Only the first tab separates; later ones belong to the value.
    if (tab == std::string_view::npos || tab + 1 == line.size()) return;
    trade.texts[std::string(line.substr(0, tab))] = std::string(line.substr(tab + 1));
  }));
  return scanIfPresent(art / "panels" / "weapons.tsv", [&](std::string_view line) {
    const std::optional<panels::WeaponLine> w = panels::ParseWeaponLine(line);
    if (!w) return;
    // Creates the entry if the template has none yet. Only the weapon and the indicators are
    // overwritten, so a kind, description or requirements set elsewhere survive.
    itemInfo& info = trade.metadata[w->Template];
    info.weapon = w->Stats;
    info.indicators = w->Indicators;
  });
}

// Passes t() on as the text lookup, so "CS>10" comes back as "Force > 10". The result is never
// empty: an item without conditions gets one row saying so.
std::vector<std::string> UI::conditionRows(std::string_view requirements, const catalog::Catalog& cat) const {
  std::vector<std::string> rows =
      catalog::ConditionRows(&cat, requirements, [this](std::string_view key) { return t(key); });
  if (rows.empty()) rows.push_back(t("NO_CONDITIONS"));
  return rows;
}

void UI::viewer(const online::Item& item, const catalog::Catalog& cat, int64_t price, double x, double y,
                const canvas& c) {
  viewerWidth(item, cat, price, x, y, 316, c);
}

void UI::viewerWidth(const online::Item& item, const catalog::Catalog& cat, int64_t price, double x, double y,
                     double width, const canvas& c) {
  tradeState& st = trade.state;
  // Width beyond the standard 316. The level and the scroll bars move right by it and the rows
  // grow by it; at a width of 376 it is 60.
  const double extra = width - 316;
  // Stands in for templates without metadata. It has to outlive the lookup because info is a
  // reference, and having no weapon it leads to two tabs.
  static const itemInfo none;
  auto found = trade.metadata.find(item.Template);
  const itemInfo& info = found == trade.metadata.end() ? none : found->second;
  // Both parts are views into the catalogue's string, not copies: "Niveau 12   /   3 livres" gives
  // "12" and "3 livres". A template the catalogue lacks gives an empty level, which is then not
  // drawn.
  auto levelText = cat.ItemInfo.find(item.Template);
  const auto [level, weight] =
      split(levelText == cat.ItemInfo.end() ? std::string_view() : std::string_view(levelText->second));
  struct tabSpec {
    const char* key;
    double x, w;
  };
  // The index in this array is the value of detailTab. Offsets are from the viewer's left edge and
  // the tabs touch: 92 + 45 = 137 and 137 + 70 = 207.
  const tabSpec tabs[] = {{"EFFECTS", 92, 45}, {"CONDITIONS", 137, 70}, {"CHARACTERISTICS", 207, 101}};
  // Made again only when the item, the tab, the width or the catalogue
  // changes; the tabs below may change the tab, so it is asked again there.
  viewerText& v = viewerText_;
  auto layOut = [&] {
    // Glyphs count as an input because wrapping depends on measured text. Anything new that the
    // rows or lines come to depend on must be added both here and to the copies stored below, or
    // old text stays on screen.
    if (!v.made || v.tmpl != item.Template || v.effects != item.Effects || v.requirements != info.requirements ||
        v.description != info.description || v.kind != info.kind || v.weapon != info.weapon.has_value() ||
        v.tab != st.detailTab || v.width != width || v.cat != &cat || v.effectTexts != trade.effects.get() ||
        v.glyphs != c.batch->Glyphs()) {
      v.rows.clear();
      if (st.detailTab == 0 && trade.effects) {
        for (panels::Effect& e : trade.effects->Describe(item.Effects, &cat)) {
          font f = textFont;
          f.col = e.Sign == "+" ? green : e.Sign == "-" ? darkRed : brown;
          v.rows.push_back({std::move(e.Label), f});
        }
      } else if (st.detailTab == 1) {
        for (std::string& r : conditionRows(info.requirements, cat)) v.rows.push_back({std::move(r), textFont});
      } else if (st.detailTab == 2 && info.weapon) {
        const panels::WeaponStats& w = *info.weapon;
        for (std::string& r : catalog::WeaponRows([this](std::string_view key) { return t(key); }, w.bonus, w.ap, w.low,
                                                  w.high, w.critical, w.failure)) {
          v.rows.push_back({std::move(r), textFont});
        }
      }
      std::string description = info.description;
      // A description such as "#7" is a key: it is looked up as "ITEM_DESCRIPTION_#7", and "#7"
      // itself is shown if there is no text. A lone "#" is taken literally.
      if (description.size() > 1 && description[0] == '#') {
        if (std::string text = t("ITEM_DESCRIPTION_" + description); !text.empty()) description = std::move(text);
      }
      if (!info.kind.empty()) description = "Catégorie : " + info.kind + "\n" + description;
      v.lines = wrap(c, textFont, description, width - 5);
      // More than four lines need a scroll bar, so the text is wrapped again 15 units narrower: at
      // the standard width 296 instead of 311.
      if (v.lines.size() > 4) v.lines = wrap(c, textFont, description, width - 20);
      v.level = level.empty() ? std::string() : "Niv. " + std::string(level);
      for (size_t i = 0; i < 3; ++i) v.tabs[i] = t(tabs[i].key);
      v.twoHands = t("TWO_HANDS_WEAPON");
      v.effectTexts = trade.effects.get();
      v.glyphs = c.batch->Glyphs();
      v.tmpl = item.Template;
      v.effects = item.Effects;
      v.requirements = info.requirements;
      v.description = info.description;
      v.kind = info.kind;
      v.weapon = info.weapon.has_value();
      v.tab = st.detailTab;
      v.width = width;
      v.cat = &cat;
      v.made = true;
    }
  };
  // The level and the tab captions drawn next come from v, so it has to be filled before any
  // drawing.
  layOut();
  auto name = cat.Items.find(item.Template);
  label(c, barFont, name == cat.Items.end() ? std::string_view() : std::string_view(name->second), x + 8, y + 2, 224,
        20);
  if (!level.empty()) label(c, {11, true, white, 2}, v.level, x + 231 + extra, y + 2, 80, 20);
  // The artwork is 316 wide from x + 2 and so ends at x + 318; this continues its header strip in
  // a wider viewer.
  fill(c, lightPanel, x + 318, y + 25, extra, 20);
  const Skin* art = c.find("ItemViewer");
  if (!art || !tile(c, art->tile, x + 2, y + 25, 316, 100)) {
    fill(c, lightPanel, x + 2, y + 25, 316, 20);
    fill(c, lightPanel, x + 2, y + 45, 90, 80);
  }
  label(c, textFont, weight, x + 2, y + 23, 90, 16);
  if (auto icon = items.find(item.Template); icon != items.end()) fit(c, icon->second, 1, 1, x + 12, y + 41, 70, 60);
  const Skin* twoHands = c.find("ItemViewerTwoHand");
  panels::WeaponTip weaponTip =
      info.indicators.Draw(*c.batch, twoHands ? twoHands->tile : view::TileRef{}, item.Effects, v.twoHands,
                           trade.effects.get(), x, y, c.in.x, c.in.y);
  // Written only when there is a tip, so a tip set earlier is not wiped. A cut-off row further
  // down may still replace it.
  if (!weaponTip.Text.empty()) {
    st.tipText = std::move(weaponTip.Text);
    st.tipX = weaponTip.X;
    st.tipY = weaponTip.Y;
  }

  // Going from a weapon to another item with the third tab open falls back to the effects. This
  // must precede the tab loop, which draws only two tabs then and would show none as selected.
  if (!info.weapon && st.detailTab == 2) {
    st.detailTab = 0;
    st.detailOffset = 0;
  }
  for (int i = 0; i < (info.weapon ? 3 : 2); ++i) {
    if (tab(c, v.tabs[size_t(i)], st.detailTab == i, x + tabs[i].x, y + 25, tabs[i].w)) {
      st.detailTab = i;
      st.detailOffset = 0;
    }
  }
  // A click above may have changed the tab; without this second call the rows drawn below would
  // still be those of the old one. If nothing changed it only repeats the comparison.
  layOut();
  const auto& rows = v.rows;
  double rowW = 226 + extra;
  const int64_t count = int64_t(rows.size());
  if (count > 4) {
    // The wheel counts only while the pointer is over the rows, so the description can scroll
    // separately. With five rows the largest offset is 5 - 4 = 1.
    const int64_t wheel = hit(c, x + 92, y + 45, 226 + extra, 80) ? c.in.wheel : 0;
    st.detailOffset = scroller(c, st.detailOffset, count - 4, 4, wheel, x + 306 + extra, y + 45, 80);
    // Makes room for the bar: at standard width the rows shrink from 226 to 214 and end at 92 +
    // 214 = 306, where the bar starts.
    rowW -= 12;
  } else {
    st.detailOffset = 0;
  }
  for (int i = 0; i < 4; ++i) {
    const double sy = y + 45 + 20 * i;
    fill(c, i % 2 == 0 ? khaki : lightKhaki, x + 92, sy, rowW, 20);
    const int64_t k = st.detailOffset + i;
    // The slot is already painted, so a short list still shows four striped slots.
    if (k >= count) continue;
    const auto& [text, f] = rows[size_t(k)];
    label(c, f, text, x + 92, sy, rowW, 16);
    // Text too wide for its row is offered in full as a tip, placed one row height above it.
    if (hit(c, x + 92, sy, rowW, 20) && measure(c, f, text) > rowW) {
      st.tipText = text;
      st.tipX = x + 92;
      st.tipY = sy - 20;
    }
  }

  const std::vector<std::string>& lines = v.lines;
  if (lines.size() > 4) {
    const int64_t wheel = hit(c, x + 2, y + 125, width, 53) ? c.in.wheel : 0;
    st.textOffset = scroller(c, st.textOffset, int64_t(lines.size()) - 4, 4, wheel, x + 306 + extra, y + 125, 53);
  } else {
    st.textOffset = 0;
  }
  for (int i = 0; i < 4; ++i) {
    const size_t k = size_t(st.textOffset + i);
    if (k >= lines.size()) break;
    const double ly = y + 126 + 12 * i;
    write(c, textFont, lines[k], x + 5, ly);
    // Only the category line is underlined, and only while it is in view: once the text is
    // scrolled, k starts above 0 and the line goes with it.
    if (k == 0 && !info.kind.empty()) fill(c, brown, x + 5, ly + 12.5, measure(c, textFont, lines[k]), 0.7);
  }
  // A negative price means that none is shown, while 0 is a real price and is drawn. Digits are
  // grouped, 12345 becoming "12 345".
  if (price >= 0) {
    label(c, bigNumberFont, group(price), x + 204.8, y + 183.2, 80, 16);
    ducats(c, x + 288.6, y + 184.6);
  }
}

}  // namespace npcui
