// The character sheet: portrait, gauges, the characteristic rows with their
// boost buttons, the capital with the reset, and the breakdown panel that
// splits every characteristic into its parts.
#include "native/panels/sheet.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <fmt/format.h>

#include "native/ui/keys.h"

namespace panels {
namespace {

// The plain value of a breakdown index below 10.
int64_t plainValue(const online::Stats& s, int64_t index) {
  // The order is that of the first ten breakdown records, and boost identifiers lie eight above
  // it: Strength is index 2 and identifier 10. Other indexes, negative ones included, give 0, so
  // statParts can pass an identifier without a range check.
  switch (index) {
    case 0: return s.AP;
    case 1: return s.MP;
    case 2: return s.Strength;
    case 3: return s.Vitality;
    case 4: return s.Wisdom;
    case 5: return s.Chance;
    case 6: return s.Agility;
    case 7: return s.Intelligence;
    case 8: return s.Range;
    case 9: return s.SummonLimit;
    default: return 0;
  }
}

// Looks at the four parts one by one and not at their total: {0, 5, -5, 0} adds up to 0 but is a
// real record and must not be replaced by the plain value.
bool allZero(const online::StatParts& p) { return p.Base == 0 && p.Equipment == 0 && p.Gifts == 0 && p.Buffs == 0; }

// An index out of range gives an all-zero record, which callers treat like an empty one.
online::StatParts breakdown(const online::Stats& s, int64_t index) {
  if (index < 0 || index >= int64_t(s.Breakdown.size())) return {};
  return s.Breakdown[size_t(index)];
}

// One sheet row: the content row it shows, its label key, and its
// breakdown index and boost identifier where it has them.
struct sheetRow {
  // Index into panelContent::rows. Row 3 has no line in the table below, and character() takes the
  // capital's tip from row 12.
  size_t row;
  std::string_view key;
  // 0 means that the row shows its content value and gets no boost button.
  int64_t boost;
};
// The order matters to character(): it writes the first line as current and maximum life, and
// moves the lines from the sixth on down to make room for the heading.
constexpr sheetRow sheetRows[] = {
    {0, "LIFEPOINTS", 0},    {1, "ACTIONPOINTS", 0}, {2, "MOVEPOINTS", 0}, {4, "INITIATIVE", 0},
    {5, "DISCERNMENT", 0},   {6, "VITALITY", 11},    {7, "WISDOM", 12},    {8, "FORCE", 10},
    {9, "INTELLIGENCE", 15}, {10, "CHANCE", 13},     {11, "AGILITY", 14},
};

// The name stands in when the text table lacks the key. The icon is a suffix that keptStatRows
// puts "Stat" before; empty means no icon.
struct fallbackStat {
  std::string_view name;
  std::string_view icon;
};
// Indexed by breakdown index, so the first ten must stay in step with plainValue.
constexpr fallbackStat fallbackStats[22] = {
    {"PA", "Star"},
    {"PM", "IconMP"},
    {"Force", "IconEarthBonus"},
    {"Vitalité", "IconVita"},
    {"Sagesse", "IconWisdom"},
    {"Chance", "IconWaterBonus"},
    {"Agilité", "IconAirBonus"},
    {"Intelligence", "IconFireBonus"},
    {"Portée", ""},
    {"Invocations", ""},
    {"Dégâts", ""},
    {"Dégâts physiques", ""},
    {"Maîtrise d'arme", ""},
    {"Dommages (%)", ""},
    {"Soins", ""},
    {"Pièges", ""},
    {"Pièges (%)", ""},
    {"Renvoi de dommages", ""},
    {"Coups critiques", ""},
    {"Échecs critiques", ""},
    {"Esquive (PA)", "Star"},
    {"Esquive (PM)", "IconMP"},
};
// Each element covers four breakdown indexes in a row from 22 on, as fixed, percent, fixed,
// percent: 22 to 25 are neutral and 38 to 41 fire.
constexpr fallbackStat elements[5] = {
    {"neutre", "IconNeutral"}, {"terre", "IconEarth"}, {"eau", "IconWater"}, {"air", "IconAir"}, {"feu", "IconFire"}};
constexpr std::string_view groups[4] = {"Caractéristiques primaires", "Caractéristiques secondaires", "Bonus et malus",
                                        "Résistances (PvP)"};
// What the list shows from top to bottom: a negative value is a heading, with -1 for groups[0] and
// -4 for groups[3], and the others are breakdown indexes. The 42 indexes from 0 to 41 appear once
// each. An element's first pair stands under -3 and its second under -4; their fallback labels are
// the same, so only the heading tells them apart.
constexpr int64_t positions[46] = {-1, 3,  4,  2,  7,  5,  6,  0,  1,  8,  9,  -2, 10, 11, 12, 13,
                                   15, 16, 14, 17, 18, 19, 20, 21, -3, 22, 23, 26, 27, 38, 39, 30,
                                   31, 34, 35, -4, 24, 25, 28, 29, 40, 41, 32, 33, 36, 37};

struct column {
  std::string_view key;
  std::string_view fallback;
  std::string_view tip;
};
// Must keep the order of the values array in drawParts, which fills the columns by position.
constexpr column columns[5] = {
    {"BASE_WORD", "Base", "Points investis et valeur de départ."},
    {"STUFF_WORD", "Équip.", "Équipement et bonus de niveau."},
    {"FEATS", "Dons", "Dons et parchemins."},
    {"BOOST", "Boost", "Effets temporaires en cours."},
    {"TOTAL_WORD", "Total", "Valeur utilisée en jeu."},
};

// This helper and the next two change a copy, so the shared font styles stay as they are and calls
// can be nested.
fontStyle right(fontStyle f) {
  f.align = 2;
  return f;
}
fontStyle bolded(fontStyle f) {
  f.bold = true;
  return f;
}
fontStyle tinted(fontStyle f, colour c) {
  f.colour = c;
  return f;
}

void statAction(Panel& p, const canvas& c, const online::State& s, Requests& r, int64_t id, std::string_view label,
                double y) {
  const online::StatParts parts = statParts(s, id);
  const int64_t cost = boostCost(id, parts.Base);
  // Any of these hides the button. A boost is still possible while a fight is being placed, since
  // only Started counts, and a cost of 0 means the characteristic cannot be boosted. With base 200
  // and one point left, the cost of 2 is out of reach.
  if (!p.Session || s.combat().Started || cost <= 0 || s.Boost < cost) return;
  const int64_t gain = id == 11 && s.Class == 11 ? 3 : 1;
  if (c.hit(203, y + 2, 16, 16)) {
    p.hint = fmt::format("+{} {} pour {} point(s). Maj + clic pour en placer plusieurs.", gain, label, cost);
  }
  if (!plus(p, c, 205, y + 4)) return;
  // Shift hands over the identifier and the whole capital, and nothing is sent from here. Without
  // a ChooseBoost handler the click goes on as a plain one and buys a single boost.
  if (c.down(ui::key::Shift) && p.ChooseBoost) {
    p.ChooseBoost(id, s.Boost);
    return;
  }
  send(p, r.character.BoostStat(id));
}

}  // namespace

online::StatParts statParts(const online::Stats& s, int64_t id) {
  // Identifier 10 reads record 2, Strength. Unlike partsAt, the fallback ignores StatCount, so a
  // record sent as zeros also gives way to the plain value.
  const online::StatParts parts = breakdown(s, id - 8);
  if (!allZero(parts)) return parts;
  return {plainValue(s, id - 8), 0, 0, 0};
}

std::string statLabel(const online::StatParts& p) {
  // The base is set to 0 so that Total() adds only the bonuses: {120, 30, 10, -5} gives "120
  // (+35)". Bonuses of +5 and -5 cancel out and leave the base alone.
  const int64_t sum = online::StatParts{0, p.Equipment, p.Gifts, p.Buffs}.Total();
  if (sum == 0) return fmt::format("{}", p.Base);
  return fmt::format("{} ({:+})", p.Base, sum);
}

int64_t boostCost(int64_t id, int64_t base) {
  // Wisdom is never for sale: statAction reads 0 as no button. Vitality costs 1 at any base; the
  // others go from 1 to 2 at base 200.
  if (id == 12) return 0;
  if (id == 11) return 1;
  return base < 200 ? 1 : 2;
}

online::StatParts partsAt(const online::Stats& s, int64_t index) {
  const online::StatParts parts = breakdown(s, index);
  // An index at or above StatCount was not sent. With StatCount 8, zeros at index 0 are a real
  // zero, while zeros at index 8 are replaced by the plain Range.
  if (allZero(parts) && index >= 0 && index < 10 && index >= s.StatCount) return {plainValue(s, index), 0, 0, 0};
  return parts;
}

std::string partsText(const online::StatParts& p) {
  std::string out;
  appendParts(out, p);
  return out;
}

void appendParts(std::string& out, const online::StatParts& p) {
  // Starts with a space because it is appended to a label or tip already in out.
  fmt::format_to(std::back_inserter(out), " Base {}, équipement et niveau {:+}, dons {:+}, effets {:+}.", p.Base,
                 p.Equipment, p.Gifts, p.Buffs);
}

signedFigure signedValue(int64_t value) {
  if (value > 0) return {fmt::format("{}", value), palette::green};
  if (value < 0) return {fmt::format("{}", value), palette::darkRed};
  return {"-", palette::ink};
}

std::pair<std::string, std::string_view> statRow(const Panel& p, int64_t v) {
  if (v < 0) {
    // Turns -1 to -4 into groups 0 to 3; the clamp keeps lower values on the last group.
    const int64_t g = std::clamp<int64_t>(-v - 1, 0, 3);
    return {std::string(p.statText(fmt::format("FULL_STATS_CAT{}", g), groups[g])), {}};
  }
  std::string fallback;
  std::string_view icon;
  if (v < 22) {
    fallback = fallbackStats[v].name;
    icon = fallbackStats[v].icon;
  } else {
    // For 41, k is 19: 19 / 4 picks fire and the odd k the percent form. Larger indexes are held
    // at 19, so elements is never read past its end.
    const int64_t k = std::min<int64_t>(v - 22, 19);
    const fallbackStat& e = elements[k / 4];
    fallback = fmt::format("Résistance {}{}", e.name, k % 2 == 0 ? " (fixe)" : " (%)");
    icon = e.icon;
  }
  // Text keys run nine above the index, so Vitality at 3 is FULL_STATS_ID12. The label is copied
  // while fallback is still alive; the icon can be a view because it points at a literal.
  return {std::string(p.statText(fmt::format("FULL_STATS_ID{}", v + 9), fallback)), icon};
}

std::span<const int64_t> breakdownList() { return positions; }

// The labels and icon art names of the breakdown's rows, by place in
// positions, kept while the text table stays (held, so that a new table
// never takes the old one's address).
struct keptSheet {
  // Needed because a panel without a text table has a null texts, which would equal the null of a
  // cache not yet filled.
  bool filled = false;
  std::shared_ptr<const textTable> texts;
  std::vector<std::string> labels;
  std::vector<std::string> icons;
};

namespace {

const keptSheet& keptStatRows(Panel& p) {
  if (!p.keptStats) p.keptStats = std::make_shared<keptSheet>();
  keptSheet& k = *p.keptStats;
  // Compares the table's address, not its contents: new texts show only when the panel is given
  // another table.
  if (k.filled && k.texts == p.texts) return k;
  k.filled = true;
  k.texts = p.texts;
  // Labels and icons are read by position, so the old rows must go before the new ones are pushed.
  k.labels.clear();
  k.icons.clear();
  for (const int64_t v : positions) {
    auto [label, icon] = statRow(p, v);
    k.labels.push_back(std::move(label));
    k.icons.push_back(icon.empty() ? std::string() : fmt::format("Stat{}", icon));
  }
  return k;
}

}  // namespace

bool overParts(const Panel& p, const canvas& c) { return p.Kind == "stats" && p.parts && c.hit(-422, -72, 357, 409); }

void partsToggle(Panel& p, const canvas& c) {
  if (!c.hit(217, 185, 16, 16)) return;
  p.hint = p.statText("MORE_STATS", "Plus de caractéristiques");
  c.rect(palette::shadow, 217, 185, 16, 16);
  if (c.clicked()) {
    p.parts = !p.parts;
    // The list opens at its top, whatever the last scroll position was.
    p.first = 0;
  }
}

void drawParts(Panel& p, const canvas& c, const online::State& s) {
  if (!p.parts) return;
  view::Batch& b = *c.batch;
  // Tested before anything is drawn, so the frame that closes the panel shows none of it.
  const bool closeHovered = c.hit(-88, -66, 18, 18);
  if (closeHovered && c.clicked()) {
    p.parts = false;
    return;
  }
  if (const view::TileRef art = p.background("AdvancedStats")) {
    b.Picture(art, -422, -72, 357, 409);
  } else {
    c.rect(palette::white, -422, -72, 357, 409);
    c.rect(palette::paleKhaki, -419, -69, 351, 406);
    c.rect(palette::ink, -419, -69, 351, 22);
    c.caption(titleFont, "x", -85, -63, 12, 12);
  }
  if (closeHovered) b.Picture(p.background("CloseDown"), -85, -63, 12, 12);
  c.write(titleFont, p.statText("ADVANCED_STATS", "Caractéristiques avancées"), -416, -67, 322);
  c.rect(palette::khaki, -419, -47, 351, 20);
  c.caption(bolded(regularFont), p.statText("STAT_WORD", "Caractéristique"), -419, -47, 160, 20);
  for (size_t k = 0; k < std::size(columns); ++k) {
    const double x = -259 + 35 * double(k);
    c.caption(bolded(smallFont), p.statText(columns[k].key, columns[k].fallback), x, -47, 35, 20);
    if (c.hit(x, -47, 35, 20)) p.hint = columns[k].tip;
  }
  // Wheel steps are taken off unchecked; the scroll call after this brings first back into range,
  // at most 46 - 18 = 28.
  if (overParts(p, c)) p.first -= c.input->Wheel;
  p.first = scroll(c, p, p.first, 18, int64_t(std::size(positions)), -80, -27, 360);
  for (int64_t j = 0; j < 18; ++j) {
    const int64_t at = p.first + j;
    if (at < 0 || at >= int64_t(std::size(positions))) break;
    const int64_t v = positions[at];
    const keptSheet& kept = keptStatRows(p);
    const std::string& label = kept.labels[size_t(at)];
    const std::string& icon = kept.icons[size_t(at)];
    const double y = -27 + 20 * double(j);
    if (v < 0) {
      c.rect(palette::ink, -419, y, 339, 20);
      c.write(titleFont, label, -418, y + 1, 334);
      continue;
    }
    const online::StatParts parts = partsAt(s, v);
    // The stripes follow the line on screen and not the list position, so they stand still while
    // the list scrolls.
    colour fill = j % 2 == 0 ? palette::khaki : palette::sandBeige;
    if (c.hit(-419, y, 339, 20)) {
      fill = palette::taupe;
      p.hint = label;
      appendParts(p.hint, parts);
    }
    c.rect(fill, -419, y, 339, 20);
    if (!icon.empty()) b.Picture(p.background(icon), -416.5, y + 3.5, 13, 13);
    c.write(regularFont, label, -403, y + 1, 145);
    const std::array<int64_t, 5> values{parts.Base, parts.Equipment, parts.Gifts, parts.Buffs, parts.Total()};
    fontStyle centred = regularFont;
    centred.align = 1;
    for (size_t k = 0; k < values.size(); ++k) {
      const double x = -257 + 35 * double(k);
      c.rect(palette::paleKhaki, x, y, 1, 20);
      const signedFigure f = signedValue(values[k]);
      c.write(tinted(centred, f.tint), f.text, x + 3, y + 1, 30);
    }
  }
}

void character(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r) {
  view::Batch& b = *c.batch;
  // Null for a row that the content did not fill; ct.n can be smaller than the array, so both
  // bounds are checked.
  auto rowOf = [&](size_t i) -> const entry* { return i < ct.n && i < ct.rows.size() ? &ct.rows[i] : nullptr; };
  b.Picture(p.art.face, 12, 12, 36, 36);
  c.write(titleFont, s.Name, 57, 4, 150);
  c.write(boldFont, fmt::format("{} {}", p.t("LEVEL"), s.Level), 57, 29.5, 150);
  for (int i = 0; i < 2; ++i) {
    const double y = i == 0 ? 53 : 73;
    c.write(boldFont, p.t(i == 0 ? "ENERGY" : "EXPERIMENT"), 20, y, 150);
    gauge(p, c, 124, y + 6 - i, 100, i == 0 ? percent(s.Energy, s.MaxEnergy) : ct.progress);
    if (c.hit(4, y, 232, 20)) p.hint = i == 0 ? pair(s.Energy, s.MaxEnergy) : pair(s.XP, s.MaxXP);
  }
  c.write(right(boldFont), number(s.HP), 110, 92, 60);
  c.write(boldFont, "/", 170, 92, 20);
  c.write(boldFont, number(s.MaxHP), 180, 92, 50);
  for (size_t j = 0; j < std::size(sheetRows); ++j) {
    const sheetRow& row = sheetRows[j];
    // The sixth line lands at 92 + 90 + 19 = 201, leaving room for the heading at 183.
    const double y = 92 + 18 * double(j) + (j >= 5 ? 19 : 0);
    const fontStyle& font = j <= 2 ? boldFont : mediumFont;
    const std::string_view label = p.t(row.key);
    c.write(font, label, 38, y, j == 0 || j >= 5 ? 130 : 150);
    const entry* e = rowOf(row.row);
    // The tip is made only for the row under the pointer.
    const bool over = c.hit(4, y, 232, 18);
    if (over) p.hint = e ? std::string_view(e->detail) : std::string_view();
    if (row.boost != 0) {
      const online::StatParts parts = statParts(s, row.boost);
      // The right edge is 198, against 219 for the rows without a boost, which keeps the figure
      // clear of the button at 203.
      c.write(right(font), statLabel(parts), 48, y, 150);
      if (over) appendParts(p.hint, parts);
    } else if (j > 0) {
      c.write(right(font), e ? std::string_view(e->value) : std::string_view(), 69, y, 150);
      // Content rows 1 and 2 are action and movement points, breakdown indexes 0 and 1.
      if (over && (row.row == 1 || row.row == 2)) appendParts(p.hint, partsAt(s, int64_t(row.row) - 1));
    }
    // Comes after the row's tip is built, so that over the button the price replaces it.
    if (row.boost != 0) statAction(p, c, s, r, row.boost, label, y);
  }
  c.write(titleFont, p.t("CHARACTERISTICS"), 15, 183, 160);
  partsToggle(p, c);
  c.write(titleFont, p.t("CHARACTERISTICS_POINTS"), 20, 310, 130);
  c.write(right(titleFont), number(s.Boost), 40, 310, 150);
  if (c.hit(4, 310, 232, 19)) {
    const entry* e = rowOf(12);
    p.hint = e ? e->detail : std::string();
  }
  // Stricter than the boosts: the reset also disappears during placement, because Active is enough
  // to hide it.
  if (p.Session && !s.combat().Active) {
    if (c.hit(196, 310, 18, 18)) p.hint = "Réinitialiser les caractéristiques";
    if (actionIcon(p, c, true, 196, 310)) {
      // The click only stores the question. The request is made by the stored function once the
      // question is accepted.
      p.pending = {std::string(resetQuestion), [](Requests& req) { return req.character.ResetStats(); }};
    }
  }
  // Runs after partsToggle, so a click on the toggle already shows the panel in the same frame.
  drawParts(p, c, s);
}

}  // namespace panels
