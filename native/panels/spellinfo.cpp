// The spell information window (one known spell's preview on its own), the
// extra tab of the preview for traps, glyphs and summoned creatures, and the
// level-1 summaries of the character-creation screen.
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "internal/base/parse.h"
#include "native/panels/data.h"
#include "native/panels/spells.h"
#include "native/ui/keys.h"

namespace panels {

// The first entry of kind 400, 401, 180 or 181 with enough fields decides the result, and later
// ones are not looked at. If its data cannot be found, the title stays empty, which previewSpell
// takes as no tab.
extraTab spellExtra(const Panel& p, std::string_view normal, const online::State& s) {
  extraTab out;
  // Entry by entry without a list of them: most spells have no extra tab.
  std::string_view rest = normal;
  for (bool more = true; more;) {
    const size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    more = end != std::string_view::npos;
    if (more) rest.remove_prefix(end + 1);
    std::array<std::string_view, 4> parts;
    // Needs at least three fields. The fourth slot takes the unread remainder: "400,12,3,0,0"
    // gives "400", "12", "3" and "0,0".
    if (cutInto(entry, ',', parts) <= 2) continue;
    const std::string_view kind = parts[0];
    if (kind != "400" && kind != "401" && kind != "180" && kind != "181") continue;
    const int64_t a = base::ParseInt(parts[1]).value_or(0), b = base::ParseInt(parts[2]).value_or(0);
    if (kind == "400" || kind == "401") {
      // For these kinds the two numbers name another spell and its level, whose normal effects
      // fill the tab.
      const auto [rank, found] = spellRank(p, s, a, b);
      if (!found) return out;
      out.title = kind == "400" ? p.statText("TRAP", "Piège") : p.statText("GLYPH", "Glyphe");
      out.width = 90;
      effectLines rows = spellRows(p, rank.effects[0]);
      out.lines = std::move(rows.lines);
      out.icons = std::move(rows.icons);
      return out;
    }
    summonGrade creature;
    if (kind == "180") {
      // Kind 180 shows the character's own name and figures, so it needs no lookup.
      creature = {s.Name, s.Level, s.HP, s.AP, s.MP};
    } else {
      if (!p.summons) return out;
      // Creatures are looked up by both numbers of the entry together.
      auto it = p.summons->find({a, b});
      if (it == p.summons->end()) return out;
      creature = it->second;
    }
    out.title = p.statText("SUMMONED_CREATURE", "Créature invoquée");
    out.width = 120;
    out.lines = {fmt::format("{} ({} {})", creature.name, p.t("LEVEL"), creature.level),
                 fmt::format("{} : {}", p.statText("LP", "PDV"), creature.life),
                 fmt::format("{} : {}", p.t("AP"), creature.ap),
                 fmt::format("{} : {}", p.statText("MP", "PM"), creature.mp)};
    return out;
  }
  return out;
}

// The fields are set after Close, so nothing it changes can undo them. The id must be in place
// before the first draw, because drawSpellInfo uses it to find the spell.
void Panel::ShowSpellInfo(int64_t spell) {
  if (spell <= 0) return;
  Close();
  Kind = "spellInfo";
  preview = {};
  preview.id = spell;
}

// The preview is laid out in its own 348 by 390 units and its vertices are moved to the screen at
// the end.
void drawSpellInfo(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s) {
  const double W = double(in.Width), H = double(in.Height);
  const double scale = std::min(W / 742, H / 557);
  // An empty window would otherwise lead to a division by zero when the cursor is converted.
  if (scale <= 0) return;
  // A window of 1484 by 1114 gives scale 2, ox = 748 and oy = 1114 - 1074 = 40.
  const double ox = std::round((W - 742 * scale) / 2 + 374 * scale), oy = std::round(H - 537 * scale);
  window::Input input = in;
  if (p.Kind != p.last) {
    p.last = p.Kind;
    // On the window's first frame the click is dropped from the copied input, so that the click
    // that opened it does not also close it.
    input.Clicked = false;
  }
  // The cursor goes through the inverse of the vertex transform below, so hit tests use layout
  // units.
  const canvas c{
      &b, (double(in.X) - ox) / scale, (double(in.Y) - oy) / scale, pointer, &input, scale, ox, oy, p.measured.get()};
  auto known =
      std::find_if(s.Spells.begin(), s.Spells.end(), [&](const online::Spell& k) { return k.ID == p.preview.id; });
  if (known == s.Spells.end() || c.pressed(ui::key::Escape) || (c.clicked() && !c.hit(0, 0, 348, 390))) {
    p.Close();
    return;
  }
  const int64_t level = known->Level;
  if (!spellRank(p, s, known->ID, level).second) {
    p.Close();
    return;
  }
  const std::string name = p.art.catalog ? spellName(p.art.catalog, known->ID) : fmt::format("Sort {}", known->ID);
  p.hint.clear();
  // Marks where this window's vertices begin, both to undo them and to transform no others.
  const size_t from = b.Vertices.size();
  previewSpell(p, known->ID, level, name, 0, c, s);
  if (p.preview.hidden) {
    b.Vertices.resize(from);
    p.Close();
    return;
  }
  // Must come before the loop below, so that the balloon is scaled along with the rest.
  if (!p.hint.empty()) c.balloonBounds(p.hint, 0, 0, 348, 390);
  // A vertex takes eight floats with x and y in front; the other six stay as they are.
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * scale + ox);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * scale + oy);
  }
}

// Fills a temporary Panel with just what the text helpers read. The local catalogue it points to
// needs to last only for this call, as the resulting lines are strings of their own.
base::Result<std::map<int64_t, CreationSpell>> CreationSpells(const std::filesystem::path& art,
                                                              const std::map<int64_t, std::string>& names) {
  Panel p;
  TRY_ASSIGN(p.ranks, loadRanks(art));
  TRY(loadEffectTable(p, art));
  p.texts = loadTexts(art);
  catalog::Catalog cat;
  for (const auto& [id, name] : names) cat.Spells[id] = name;
  // Optional, unlike the two loads above: without the grades, summoning lines keep the label from
  // effectLabel.
  if (const auto grades = loadSummonGrades(art)) {
    for (const auto& [key, grade] : *grades) cat.Monsters[key.first] = grade.name;
  }
  p.art.catalog = &cat;
  std::map<int64_t, CreationSpell> out;
  for (const auto& [id, name] : names) {
    auto it = p.ranks->find({id, 1});
    // A spell with no level 1 in the table is left out of the result.
    if (it == p.ranks->end()) continue;
    const rankInfo& r = it->second;
    out[id] = {r.ap, r.minLevel, spellRange(p, r.near, r.far), spellRows(p, r.effects[0]).lines};
  }
  return out;
}

}  // namespace panels
