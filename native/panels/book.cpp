// The spell book: the known spells and the class spells still out of
// reach, filtered by type, with their levels, costs and ranges, the raise
// and lower buttons, the level comparison under Shift, the preview of the
// selected spell and the start of a spell drag toward the quick bar.
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "native/panels/spells.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Indexed by the type filter plus one, so that filter -1 (no filter) takes the first key.
constexpr std::string_view typeKeys[] = {"WITHOUT_TYPE_FILTER", "SPELL_TAB_GUILD", "SPELL_TAB_WATER",
                                         "SPELL_TAB_FIRE",      "SPELL_TAB_EARTH", "SPELL_TAB_AIR"};

// A spell without a known rank counts as type 0, so it shows without a filter or under filter 0.
int64_t typeOf(const Panel& p, int64_t spell, int64_t level) {
  if (!p.ranks) return 0;
  auto it = p.ranks->find({spell, level});
  return it == p.ranks->end() ? 0 : it->second.classID;
}

// A negative type hides the spell even when no filter is set.
bool matches(const Panel& p, int64_t type) { return type >= 0 && (p.types.spell == -1 || p.types.spell == type); }

fontStyle with(fontStyle f, int align, colour c) {
  f.align = align;
  f.colour = c;
  return f;
}

}  // namespace

// The buffers of the book's list and rows, refilled in place every frame.
struct keptBook {
  struct row {
    std::string name, cost, range, required, level, points;
  };
  std::vector<online::Spell> list;
  std::vector<std::pair<int64_t, online::Spell>> keyed;
  std::array<row, 10> rows;
};

namespace {

// Collects the known spells, adds the class spells still above the character's level, and sorts by
// required level. Both buffers are cleared first, so their old contents do not matter.
void fillVisibleSpells(const Panel& p, const online::State& s, std::vector<online::Spell>& list,
                       std::vector<std::pair<int64_t, online::Spell>>& keyed) {
  list.clear();
  for (const online::Spell& sp : s.Spells) {
    if (matches(p, typeOf(p, sp.ID, sp.Level))) list.push_back(sp);
  }
  if (p.classSpells) {
    if (auto it = p.classSpells->find(s.Class); it != p.classSpells->end()) {
      for (const int64_t id : it->second) {
        // A class spell whose level is reached is left out here; it shows just when it is among
        // the known ones.
        if (!matches(p, typeOf(p, id, 1)) || s.Level >= spellLevel(p, s, id)) continue;
        const bool known =
            std::any_of(s.Spells.begin(), s.Spells.end(), [&](const online::Spell& k) { return k.ID == id; });
        if (!known) list.push_back({id, 1, 63});
      }
    }
  }
  keyed.clear();
  // The required level is looked up once per spell and kept as the sort key.
  for (const online::Spell& sp : list) keyed.push_back({spellLevel(p, s, sp.ID), sp});
  // A stable insertion sort: the lists are short, and it asks for no buffer.
  for (size_t i = 1; i < keyed.size(); ++i) {
    // The strict comparison leaves equal levels in order, so a known spell stays ahead of a class
    // spell of the same level.
    for (size_t j = i; j > 0 && keyed[j].first < keyed[j - 1].first; --j) std::swap(keyed[j], keyed[j - 1]);
  }
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
  // Applies to known spells too when their required level is above the character's.
  if (p.HideFutureSpells) {
    std::erase_if(list, [&](const online::Spell& sp) { return spellLevel(p, s, sp.ID) > s.Level; });
  }
}

}  // namespace

std::vector<online::Spell> visibleSpells(const Panel& p, const online::State& s) {
  std::vector<online::Spell> list;
  std::vector<std::pair<int64_t, online::Spell>> keyed;
  fillVisibleSpells(p, s, list, keyed);
  return list;
}

// Draws and handles input in one pass: the list is rebuilt, the selection and scroll position are
// brought into range, the visible rows are drawn with their buttons, and the preview and
// comparison come last.
void book(Panel& p, const canvas& c, const online::State& s, Requests& r) {
  using namespace palette;
  if (!p.keptSpells) p.keptSpells = std::make_shared<keptBook>();
  keptBook& kept = *p.keptSpells;
  const std::vector<online::Spell>& list = kept.list;
  fillVisibleSpells(p, s, kept.list, kept.keyed);
  const int64_t n = int64_t(list.size());
  c.write(regularFont, p.t("SPELL_BOOST_POINT"), 10, 28, 200);
  c.write(with(boldFont, 2, ink), number(s.SpellPoints), 260, 28, 50);
  c.write(regularFont, p.t("SPELL_TYPE"), 10, 51, 200);
  // Filter -1 gives entry 0 and filter 4 gives entry 5; the clamp keeps other values inside
  // typeKeys.
  const size_t option = size_t(std::clamp<int64_t>(p.types.spell + 1, 0, 5));
  c.write(regularFont, p.t(typeKeys[option]), 214, 50, 78);
  c.write(with(regularFont, 1, white), p.t("NAME_BIG"), 10, 74.9, 200);
  c.write(with(regularFont, 1, white), p.t("LEVEL"), 210, 74.9, 90);
  // The selection is an index, not a spell id, so it may point past the end after the filter
  // shortens the list.
  p.selected = n == 0 ? 0 : std::clamp<int64_t>(p.selected, 0, n - 1);
  // The wheel counts inside the book alone; the preview is drawn at negative x.
  if (c.pointer && c.x >= 0) p.first -= c.input->Wheel;
  // With 14 spells the first row runs from 0 to 4; with 10 or fewer it stays 0.
  p.first = std::clamp<int64_t>(p.first, 0, std::max<int64_t>(n - 10, 0));
  if (n == 0) {
    c.write(with(regularFont, 1, ink), "Aucun sort appris.", 10, 99.9, 300);
    return;
  }
  double E = 300;
  if (n > 10) {
    // Rows end at 10 + 288 = 298, where the scroll bar begins.
    E = 288;
    p.first = scroll(c, p, p.first, 10, n, 298, 94.9, 300);
  }
  const colour faded = fade(ink, 0.5), fadedWhite = fade(white, 0.5);
  int64_t compared = -1;
  for (int64_t i = p.first; i < std::min(p.first + 10, n); ++i) {
    const online::Spell& sp = list[size_t(i)];
    const double K = 94.9 + 30 * double(i - p.first);
    keptBook::row& row = kept.rows[size_t(i - p.first)];
    row.name = spellNameOf(p.art.catalog, sp.ID);
    const std::string_view name = row.name;
    const bool hovered = c.hit(10, K, E, 30);
    const bool overPlus = c.hit(E - 17, K + 14, 16, 16);
    // With Shift held over the plus button the row asks for a comparison, so the click neither
    // selects the row nor raises the spell.
    const bool compare = c.down(ui::key::Shift) && overPlus;
    const int64_t required = spellLevel(p, s, sp.ID);
    const bool reached = s.Level >= required;
    if (hovered && c.clicked() && !compare) {
      p.selected = i;
      p.preview.hidden = false;
      // A drag starts from the part of the row left of the buttons, and just for a spell whose
      // level is reached.
      if (c.held() && c.x < 226 && reached) {
        p.drag = {};
        p.drag.id = sp.ID;
        p.drag.slot = sp.Slot;
        p.drag.tile = spellIcon(p, sp.ID);
        p.drag.x = c.x;
        p.drag.y = c.y;
        p.drag.spell = true;
      }
    }
    if (i == p.selected && !p.preview.hidden) {
      c.rect(gold, 10, K, E, 30);
    } else if (hovered) {
      c.rect(taupe, 10, K, E, 30);
    }
    const colour tint = reached ? white : fadedWhite, text = reached ? ink : faded;
    c.batch->TintedPicture(spellIcon(p, sp.ID), tint, {13, K + 3, 24, 24});
    c.write(with(boldFont, 0, text), name, 39, K, 162);
    const auto [rank, exists] = spellRank(p, s, sp.ID, sp.Level);
    // Without a rank for this level the row has no cost or range.
    if (exists) {
      const board::SpellValues v = display(rank, sp.ID, s);
      put(row.cost, "{} {}", v.Cost, p.t("AP"));
      c.write(with(smallFont, 0, text), row.cost, 39, K + 13, 30);
      // A minimum range of 0 is left out: "6 PO" as opposed to "2-6 PO".
      if (v.Near == 0) {
        put(row.range, "{} {}", v.Far, p.t("RANGE"));
      } else {
        put(row.range, "{}-{} {}", v.Near, v.Far, p.t("RANGE"));
      }
      c.write(with(smallFont, 0, text), row.range, 69, K + 13, 50);
    }
    if (!reached) {
      put(row.required, "{}: {}", p.t("REQUIRED_SPELL_LEVEL"), required);
      c.write(with(smallFont, 2, faded), row.required, E - 178, K + 13, 175);
      // A spell out of reach has no level or buttons.
      continue;
    }
    put(row.level, "{} {}", p.t("LEVEL"), sp.Level);
    c.write(with(regularFont, 2, ink), row.level, E - 83, K - 1, 80);
    // The cost text starts at E - 178, so 160 ends it just before the plus button at E - 17, and
    // 144 just before the minus button at E - 33.
    double W = 160;
    if (p.Session && sp.Level >= 2 && !s.combat().Active) {
      W = 144;
      if (c.hit(E - 33, K + 14, 16, 16)) {
        // Raising from level L costs L points, so going from 3 back to 2 returns 2.
        p.hint = fmt::format("Baisser le sort d\u2019un niveau et récupérer {} point(s).", sp.Level - 1);
      }
      if (actionIcon(p, c, false, E - 31, K + 16)) send(p, r.character.DowngradeSpell(sp.ID));
    }
    // At the highest level there is no next rank, hence no cost and no plus button.
    if (!spellRank(p, s, sp.ID, sp.Level + 1).second) continue;
    row.points = p.t("POINT_NEED_TO_BOOST_SPELL");
    if (const size_t at = row.points.find("%1"); at != std::string::npos) row.points.replace(at, 2, number(sp.Level));
    c.write(with(smallFont, 2, ink), row.points, E - 178, K + 13, W);
    const std::string reason = upgradeReason(p, sp.ID, sp.Level, s);
    if (overPlus) {
      if (compare) {
        compared = i;
      } else {
        p.hint = reason.empty() ? boostText(p, "CLICK_HERE_FOR_SPELL_BOOST", sp.Level, name) : reason;
      }
    }
    // The button is called before compare is tested, so it is still drawn while Shift is held.
    if (p.Session && s.SpellPoints >= sp.Level && plus(p, c, E - 15, K + 16) && !compare) {
      if (reason.empty()) {
        upgrade(p, r, sp.ID);
      } else {
        p.Message = reason;
      }
    }
  }
  // The list is not empty here, and a click in the loop above already counts.
  const online::Spell& chosen = list[size_t(p.selected)];
  previewSpell(p, chosen.ID, chosen.Level, spellNameOf(p.art.catalog, chosen.ID), -362, c, s);
  if (compared >= 0) {
    // Drawn after the rows so that it lies on top of them.
    const online::Spell& sp = list[size_t(compared)];
    drawSpellComparison(p, sp.ID, sp.Level, spellNameOf(p.art.catalog, sp.ID), c, s);
  }
}

}  // namespace panels
