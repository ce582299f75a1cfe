// The spell preview, a side panel that shows one level of a spell with its
// tabs of normal, critical and extra effects, figures and conditions; and
// the level comparison box of the spell book.
#include <algorithm>

#include <fmt/format.h>

#include "native/panels/spells.h"

namespace panels {
namespace {

// Takes the style by value, so the shared font is untouched. bold can only add weight: passing
// false leaves a bold style bold.
fontStyle with(fontStyle f, int align, colour c, bool bold = false) {
  f.align = align;
  f.colour = c;
  f.bold = f.bold || bold;
  return f;
}

const fontStyle boldRegular = with(regularFont, 0, palette::ink, true);

struct figure {
  std::string_view key;
  int kind;
};

}  // namespace

// The preview's texts, refilled in place every frame, and the effect rows
// of the shown tab, kept while the effects and what describes them stay.
struct keptPreview {
  std::string current, required, range, cost;
  std::vector<std::string> description;
  // False until the first fill, so that the default values of the fields below are not taken for a
  // match.
  bool filled = false;
  // An owned copy, because the effects arrive as a view and next frame's comparison must not
  // depend on the caller's storage.
  std::string effects;
  // Held, so that a new table never takes the old one's address.
  std::shared_ptr<const Effects> table;
  std::shared_ptr<const textTable> texts;
  // Used for comparing addresses only, never read through.
  const catalog::Catalog* cat = nullptr;
  // The catalogue's spell and monster counts: names it gains show.
  size_t names = 0;
  // The DiceDamage setting at the time of the fill; spellRows passes it on to effectLabel, so a
  // change alters the lines.
  bool dice = false;
  effectLines rows;
};

namespace {

keptPreview& keptPreviewOf(Panel& p) {
  if (!p.keptSpellPreview) p.keptSpellPreview = std::make_shared<keptPreview>();
  return *p.keptSpellPreview;
}

// Remembers one result of spellRows and rebuilds it when an input differs. The reference is into
// that single entry, so asking for other effects replaces what an earlier caller still refers to.
const effectLines& keptSpellRows(Panel& p, std::string_view effects) {
  keptPreview& k = keptPreviewOf(p);
  const size_t names = p.art.catalog ? p.art.catalog->Spells.size() + p.art.catalog->Monsters.size() : 0;
  if (k.filled && k.effects == effects && k.table == p.art.effects && k.texts == p.texts && k.cat == p.art.catalog &&
      k.names == names && k.dice == p.DiceDamage) {
    return k.rows;
  }
  k.filled = true;
  k.effects = effects;
  k.table = p.art.effects;
  k.texts = p.texts;
  k.cat = p.art.catalog;
  k.names = names;
  k.dice = p.DiceDamage;
  k.rows = spellRows(p, effects);
  return k.rows;
}

}  // namespace

// Handles input and draws in one pass, from top to bottom, so a click on a level or tab already
// shows in the parts below it. The state between frames lives in p.preview. The function may set
// p.hint but does not clear it, and reports a click on the close button through preview.hidden.
void previewSpell(Panel& p, int64_t spell, int64_t level, std::string_view name, double x, const canvas& c,
                  const online::State& s) {
  using namespace palette;
  spellPreview& v = p.preview;
  // Another spell, or a new learned level of the same one, starts over at the learned level with
  // tab and offsets at zero. It also clears hidden, so this must come before the test below.
  if (spell != v.id || level != v.learned) v = {spell, level, level, 0, 0, 0, false};
  if (v.hidden) return;
  auto [rank, exists] = spellRank(p, s, spell, v.rank);
  if (!exists) return;
  view::Batch& b = *c.batch;
  b.Picture(p.background("SpellFullInfosViewer"), x, 0, 348, 390);
  b.Picture(spellIcon(p, spell), x + 15, 15, 38, 38);
  // Background and icon are already in the batch here; drawSpellInfo cuts them off again when it
  // sees hidden set.
  if (c.clicked() && c.hit(x + 330, 3, 16, 16)) {
    v.hidden = true;
    return;
  }
  keptPreview& kept = keptPreviewOf(p);
  put(kept.current, "{}:", p.t("ACTUAL_SPELL_LEVEL"));
  c.write(with(smallFont, 2, ink), kept.current, x + 101, 3, 100);
  // Clicks are handled in a loop of their own before the digits are drawn, so the tints already
  // follow the new choice. The box of level 3 starts at x + 250.
  for (int64_t i = 1; i <= 6; ++i) {
    const double bx = x + 210 + 20 * double(i - 1);
    if (!c.clicked() || !c.hit(bx, 3, 20, 18)) continue;
    const auto [other, found] = spellRank(p, s, spell, i);
    // A level without data cannot be chosen; its digit is drawn faded below.
    if (!found) continue;
    v.rank = i;
    // The other level may have fewer lines, so both scroll positions restart.
    v.offset = v.descriptionOffset = 0;
    // The critical tab needs critical effects, which the new level may lack. Tab 2 is checked
    // later, once the extra tab of the new level is known.
    if (v.tab == 1 && other.effects[1].empty()) v.tab = 0;
    // The rest of the frame works on the newly chosen level.
    rank = other;
  }
  for (int64_t i = 1; i <= 6; ++i) {
    const colour tint = i == v.rank ? orange : spellRank(p, s, spell, i).second ? ink : fade(ink, 0.2);
    c.caption(with(regularFont, 1, tint), number(i), x + 210 + 20 * double(i - 1), 3, 20, 18);
  }
  c.write(boldFont, name, x + 63, 23, 172);
  put(kept.required, "{}: {}", p.t("REQUIRED_SPELL_LEVEL"), rank.minLevel);
  c.write(with(regularFont, 0, s.Level < rank.minLevel ? darkRed : ink), kept.required, x + 63, 37, 100);
  const board::SpellValues shown = display(rank, spell, s);
  kept.range.clear();
  appendSpellRange(kept.range, p, shown.Near, shown.Far);
  kept.range += ' ';
  kept.range += p.t("RANGE");
  c.write(with(smallFont, 2, ink), kept.range, x + 235, 23, 100);
  put(kept.cost, "{} {}", shown.Cost, p.t("AP"));
  c.write(with(smallFont, 2, ink), kept.cost, x + 205, 37, 130);

  // Wrapped at the full 318 first; more than three lines need a scroll bar, so the text is wrapped
  // again at 306 to make room for it.
  const std::vector<std::string>* description = &c.wrap(regularFont, rank.desc, 318);
  if (description->size() > 3) {
    description = &c.wrap(regularFont, rank.desc, 306);
    if (c.hit(x + 13, 58, 322, 45)) v.descriptionOffset -= c.input->Wheel;
  }
  // A copy: the next wrap may take the place of this one.
  std::vector<std::string>& lines = kept.description;
  lines.assign(description->begin(), description->end());
  v.descriptionOffset = scroll(c, p, v.descriptionOffset, 3, int64_t(lines.size()), x + 323, 58, 45);
  for (int64_t j = 0; j < 3 && v.descriptionOffset + j < int64_t(lines.size()); ++j) {
    c.write(regularFont, lines[size_t(v.descriptionOffset + j)], x + 13, 57 + 12 * double(j), 322);
  }

  c.write(boldRegular, p.t("EFFECTS"), x + 13, 104, 162);
  for (int j = 0; j < 2; ++j) {
    const double tx = x + 13 + 70.5 * j;
    const std::string_view caption = p.t(j == 0 ? "NORMAL_EFFECTS" : "CRITICAL_EFECTS");
    // A tab without effects is drawn faded and never goes through tab(), so it cannot be selected.
    if (rank.effects[size_t(j)].empty()) {
      b.Picture(p.background("SpellTabDown"), tx, 128, 70, 20);
      c.caption(with(regularFont, 1, fade(ink, 0.7)), caption, tx, 128, 70, 20);
    } else if (tab(p, c, "SpellTabUp", "SpellTabDown", v.tab == j, caption, tx, 128, 70, boldRegular, regularFont)) {
      v.tab = j;
      v.offset = 0;
    }
  }
  // Built from the normal effects whichever tab is shown. An empty title means that this level has
  // no extra tab.
  const extraTab extra = spellExtra(p, rank.effects[0], s);
  if (!extra.title.empty()) {
    // The width is part of the picture name: 90 gives "SpellTabUp90" and 120 gives
    // "SpellTabUp120".
    const std::string w = number(int64_t(extra.width));
    if (tab(p, c, "SpellTabUp" + w, "SpellTabDown" + w, v.tab == 2, extra.title, x + 153.5, 128, extra.width,
            boldRegular, regularFont)) {
      v.tab = 2;
      v.offset = 0;
    }
  } else if (v.tab == 2) {
    // Tab 2 must not survive without its content: the line after this block would use it to index
    // rank.effects, which has just two entries.
    v.tab = 0;
    v.offset = 0;
  }

  // Null stands for the extra tab. The two references below then bind to extra, a local that lives
  // to the end of the function, and otherwise to the kept rows.
  const effectLines* shownRows = v.tab == 2 ? nullptr : &keptSpellRows(p, rank.effects[size_t(v.tab)]);
  const std::vector<std::string>& rowLines = shownRows ? shownRows->lines : extra.lines;
  const std::vector<std::string_view>& rowIcons = shownRows ? shownRows->icons : extra.icons;
  const int64_t n = int64_t(rowLines.size());
  if (c.hit(x + 13, 148, 322, 100)) v.offset -= c.input->Wheel;
  // Five rows are visible, so the last offset is n - 5: eight lines allow 0 to 3, and three lines
  // allow just 0.
  v.offset = std::clamp<int64_t>(v.offset, 0, std::max<int64_t>(n - 5, 0));
  // From six lines on, the rows give up 12 units to the scroll bar.
  const double R = n >= 6 ? 310 : 322;
  for (int64_t k = 0; k < 5; ++k) {
    const double y = 148 + 20 * double(k);
    // The stripes are drawn before the end-of-list test, so a short list still fills all five
    // rows.
    c.rect(k % 2 == 1 ? colour{227, 224, 202, 255} : colour{214, 209, 177, 255}, x + 13, y, R, 20);
    const int64_t i = v.offset + k;
    if (i >= n) continue;
    // The icon list can be shorter than the lines: a summoned creature's tab has none at all. An
    // empty name marks a line without an element icon.
    if (size_t(i) < rowIcons.size() && !rowIcons[size_t(i)].empty()) {
      b.Picture(p.background(rowIcons[size_t(i)]), x + 15, y + 2, 16, 16);
    }
    const std::string& line = rowLines[size_t(i)];
    c.write(regularFont, line, x + 33, y, R - 20);
    // The full line goes into the hint only where it is wider than its row.
    if (c.hit(x + 33, y, R - 20, 20) && c.width(regularFont, line) > R - 20) p.hint = line;
  }
  v.offset = scroll(c, p, v.offset, 5, n, x + 323, 148, 100);

  c.write(boldRegular, p.t("OTHER_CHARACTERISTICS"), x + 13, 260, 162);
  // Zero or less appears as a dash, not as a number.
  auto count = [](int64_t value) { return value <= 0 ? std::string("-") : number(value); };
  const std::string figures[5] = {spellOdds(shown.BaseCritical), spellOdds(shown.Failure), count(shown.Limit),
                                  count(shown.PerTarget), shown.Delay > 62 ? "inf." : count(shown.Delay)};
  constexpr std::string_view figureKeys[5] = {"CRITICAL_HIT_PROBABILITY", "CRITICAL_MISS_PROBABILITY", "COUNT_BY_TURN",
                                              "COUNT_BY_TURN_BY_PLAYER", "DELAY_RELAUNCH"};
  for (size_t k = 0; k < 5; ++k) {
    c.write(regularFont, p.t(figureKeys[k]), x + 13, 282 + 20 * double(k), 180);
    c.write(with(regularFont, 2, ink, true), figures[k], x + 177, 282 + 20 * double(k), 40);
  }
  constexpr std::string_view conditionKeys[5] = {"RANGE_BOOST", "LINE_OF_SIGHT", "LINE_ONLY", "FREE_CELL",
                                                 "FAILURE_ENDS_THE_TURN"};
  // The first three come from the effective values. effective() does not carry flags 3 and 4 over,
  // so these are read from the rank itself.
  const bool conditions[5] = {shown.Boost, shown.LOS, shown.Line, rank.flags[3], rank.flags[4]};
  for (size_t k = 0; k < 5; ++k) {
    const double y = 282 + 16 * double(k);
    const std::string_view text = p.t(conditionKeys[k]);
    c.write(regularFont, text, x + 233, y, 80);
    if (c.hit(x + 233, y, 80, 16) && c.width(regularFont, text) > 80) p.hint = text;
    b.Picture(p.background(conditions[k] ? "_mcCheckRangeBoost" : "_mcCrossRangeBoost"), x + 323, 287 + 16 * double(k),
              10, 10);
  }
  c.write(regularFont, p.statText("ACTUAL_CRITICAL_CHANCE", "CC actuels"), x + 233, 360, 80);
  c.write(with(regularFont, 2, ink, true), spellOdds(shown.Critical), x + 303, 360, 40);
}

void drawSpellComparison(Panel& p, int64_t spell, int64_t level, std::string_view name, const canvas& c,
                         const online::State& s) {
  // The box takes the half of the panel away from the cursor: at y = 150 it starts at 220, at y =
  // 250 it starts at 0.
  const double m = c.y < 200 ? 220 : 0;
  view::Batch& b = *c.batch;
  b.TintedPicture(p.background("SpellBoost"), palette::white, {0, m, 320, 170});
  b.Picture(spellIcon(p, spell), 14, 35 + m, 40, 40);
  c.write(boldFont, name, 11, 13 + m, 162);
  c.write(with(regularFont, 2, palette::ink), p.t("NEW_CHARACTERISTICS"), 145, 14 + m, 162);
  // Left column for the given level, right column for the one after it.
  for (int64_t i = 0; i < 2; ++i) {
    const auto [rank, exists] = spellRank(p, s, spell, level + i);
    if (i == 0 && !rank.effects[1].empty()) b.Picture(p.background("SpellBoostCritical"), 0, m, 320, 170);
    const board::SpellValues v = display(rank, spell, s);
    const fontStyle f = i == 0 ? with(regularFont, 2, {0, 102, 153, 255}) : with(regularFont, 0, palette::orange);
    const double J = i == 0 ? 77 : 194, X = i == 0 ? 13 : 167;
    const std::string figures[3] = {fmt::format("{} {}", p.t("LEVEL"), level + i),
                                    fmt::format("{} {}", v.Cost, p.t("AP")),
                                    fmt::format("{} {}", spellRange(p, v.Near, v.Far), p.t("RANGE"))};
    for (size_t j = 0; j < 3; ++j) c.write(f, figures[j], J, 35 + m + 12 * double(j), 95);
    for (size_t k = 0; k < 2; ++k) {
      std::string joined;
      // Binding the loop to the lines member keeps the whole temporary result alive until the loop
      // ends.
      for (const std::string& line : spellRows(p, rank.effects[k]).lines) {
        if (!joined.empty()) joined += ", ";
        joined += line;
      }
      const std::vector<std::string> wrapped = c.wrap(f, joined, 140);
      // Two lines at most for each effect list; if the text wraps to three or more, the second
      // ends in an ellipsis.
      for (size_t l = 0; l < std::min<size_t>(wrapped.size(), 2); ++l) {
        const std::string text = l == 1 && wrapped.size() > 2 ? wrapped[l] + "\u2026" : wrapped[l];
        c.write(f, text, X, 81 + m + 30 * double(k) + 12 * double(l), 140);
      }
    }
  }
}

}  // namespace panels
