// Module-private: spell figures (a spell level for the character, its
// effective and shown values, range and odds texts, effect lines, the
// raise rule), the spell book, the spell preview and level comparison, the
// spell information window and the extra tab of traps, glyphs and summons.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "native/board/effective.h"
#include "native/panels/canvas.h"

namespace panels {

// The label of the first row an effect string describes to; empty when it
// describes to none.
std::string effectLabel(const Panel& p, std::string_view effects, bool dice);
// Reads the effect table of an artwork folder into the panel; the error of
// a missing or unreadable hud/effects.tsv.
base::Result<> loadEffectTable(Panel& p, const std::filesystem::path& art);

// A number in lower-case hexadecimal, a minus sign before the digits of a
// negative one.
void hexInto(std::string& out, int64_t v);
// The pieces of s between separators: at most n, the last keeping the rest.
std::vector<std::string_view> cutParts(std::string_view s, char sep, size_t n);
// The same into out (at most its size, at least one), without a buffer: the
// count of pieces.
size_t cutInto(std::string_view s, char sep, std::span<std::string_view> out);

// A spell level as a frame reads it: the figures, and the texts where the
// spell-level table or the server's record holds them, valid while the
// panel's table and the state's ranks of the spell stay.
struct rankView {
  rankView() = default;
  // A view of a level of the table: no explicit, so that the table's
  // records pass where a view is read.
  rankView(const rankInfo& t);

  int64_t classID = 0;
  std::string_view desc;
  std::array<std::string_view, 2> effects;
  int64_t ap = 0, near = 0, far = 0, crit = 0, fail = 0, perTurn = 0, perTarget = 0, delay = 0, minLevel = 0;
  std::array<bool, 5> flags{};
};
// A spell level for the character: the server's record wins over the
// table's figures; found when either has the level.
std::pair<rankView, bool> spellRank(const Panel& p, const online::State& s, int64_t spell, int64_t level);
// The character level from which a spell can be used; 0 without level 1.
int64_t spellLevel(const Panel& p, const online::State& s, int64_t spell);
board::SpellValues effective(const rankView& r, int64_t spell, const online::State& s);
// The figures of the spell book: the effective ones with the level's own
// failure and its range raised by the spell's range boost.
board::SpellValues display(const rankView& r, int64_t spell, const online::State& s);
std::string spellRange(const Panel& p, int64_t near, int64_t far);
// The same appended to out.
void appendSpellRange(std::string& out, const Panel& p, int64_t near, int64_t far);
std::string spellOdds(int64_t n);

// The lines of an effect list and, in step, their element icon names.
struct effectLines {
  std::vector<std::string> lines;
  std::vector<std::string_view> icons;
};
effectLines spellRows(const Panel& p, std::string_view effects);

// Why a spell cannot go from its level to the next; empty when it can.
std::string upgradeReason(const Panel& p, int64_t spell, int64_t level, const online::State& s);
// The raise button's tooltip.
std::string boostText(const Panel& p, std::string_view key, int64_t level, std::string_view name);
void upgrade(Panel& p, Requests& r, int64_t spell);

// The spell book's list: the known spells of the filtered type, then the
// class spells still out of reach, by required level.
std::vector<online::Spell> visibleSpells(const Panel& p, const online::State& s);
// The packed icon of a spell; null without one.
view::TileRef spellIcon(const Panel& p, int64_t spell);
// The name of a spell in the catalogue, "Sort" without one.
std::string spellName(const catalog::Catalog* cat, int64_t spell);
// The same name where the catalogue holds it.
std::string_view spellNameOf(const catalog::Catalog* cat, int64_t spell);
// The inside of the "spells" window.
void book(Panel& p, const canvas& c, const online::State& s, Requests& r);

// The extra tab of a spell level: a trap, a glyph or a summoned creature.
struct extraTab {
  std::string title;
  double width = 0;
  std::vector<std::string> lines;
  std::vector<std::string_view> icons;
};
extraTab spellExtra(const Panel& p, std::string_view normal, const online::State& s);

// The preview of one spell level, left edge at x.
void previewSpell(Panel& p, int64_t spell, int64_t level, std::string_view name, double x, const canvas& c,
                  const online::State& s);
// The current and the next level side by side over the spell book.
void drawSpellComparison(Panel& p, int64_t spell, int64_t level, std::string_view name, const canvas& c,
                         const online::State& s);
// The "spellInfo" window for one frame.
void drawSpellInfo(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s);

}  // namespace panels
