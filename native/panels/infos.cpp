// The in-fight player information window: one fighter's buffs with their
// spell, effect text, turns left and icon, then the states no buff carries;
// and the same rows as lines for the hover label of a fighter.
#include <algorithm>

#include <fmt/format.h>

#include "native/panels/canvas.h"
#include "native/panels/spells.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// The window's origin in window pixels.
view::Point originOf(const ui::Stage& at) { return {at.X + 416 * at.Z, at.Y - 225 * at.Z}; }

}  // namespace

// Opening the same fighter again keeps the scroll position. A different one starts at the first
// row, since the old offset belongs to another list.
void PlayerInfos::Open(int64_t fighter) {
  if (fighter != ID) first = 0;
  ID = fighter;
}

// Tells the caller whether the window takes this frame's input. The closing conditions come before
// any pointer work, so a fight that ends or a fighter who dies drops the window without consuming
// the click.
bool PlayerInfos::Capture(const ui::Stage& at, const window::Input& in, const online::Combat& combat) {
  auto it = combat.Fighters.find(ID);
  if (!combat.Active || !combat.Started || it == combat.Fighters.end() || it->second.Dead || at.Z <= 0) {
    ID = 0;
    first = 0;
    return false;
  }
  // An entry under id 0 would get past the lookup above, so the closed state needs its own check.
  if (ID == 0) return false;
  // The units are those of the stage, not of the window: its corner lies at (416, -225), so its
  // 316 x 186 area is 416..732 by -225..-39. The check of at.Z above keeps zero out of this
  // division.
  const double u = (double(in.X) - at.X) / at.Z, v = (double(in.Y) - at.Y) / at.Z;
  // Escape closes wherever the pointer is. The box is the one DrawPlayerInfos tests at (294, 6):
  // 416 + 294 = 710 and -225 + 6 = -219, so the two must move together.
  if (in.Pressed.Has(ui::key::Escape) || (in.Clicked && 710 <= u && u < 726 && -219 <= v && v < -203)) {
    ID = 0;
    first = 0;
    return true;
  }
  return 416 <= u && u < 732 && -225 <= v && v < -39;
}

// Buff rows come first and in the order of f.Buffs, one for each. DrawPlayerInfos relies on this
// when it takes the icon of row i from f.Buffs[i].
std::vector<effectRow> Panel::effectRows(const online::Fighter& f) const {
  std::vector<effectRow> rows;
  std::vector<int64_t> carried;
  std::string effect;
  for (const online::CombatBuff& b : f.Buffs) {
    // This buff holds a state in Special. Remembering it keeps the loop over f.States from listing
    // that state a second time.
    if (b.ID == 950) carried.push_back(b.Special);
    effectRow row;
    if (art.catalog) {
      if (auto it = art.catalog->Spells.find(b.Spell); it != art.catalog->Spells.end()) row.name = it->second;
    }
    if (ranks) {
      // The tip is the description of rank 1, whatever rank was cast, because the buff gives just
      // the spell.
      if (auto it = ranks->find({b.Spell, 1}); it != ranks->end()) row.tip = it->second.desc;
    }
    effect.clear();
    hexInto(effect, b.ID);
    effect += '#';
    // The sign is dropped and the magnitude written in hex, so -26 and 26 both give 1a. Negating
    // as unsigned also holds for the lowest int64, where -b.Value would overflow.
    fmt::format_to(std::back_inserter(effect), "{:x}", b.Value < 0 ? 0 - uint64_t(b.Value) : uint64_t(b.Value));
    effect += '#';
    hexInto(effect, b.High);
    effect += '#';
    hexInto(effect, b.Special);
    row.description = effectLabel(*this, effect, false);
    if (row.name.empty() && row.description.empty()) row.description = "Effet";
    // Zero or negative turns leave the duration empty, and both the window and the label then show
    // none.
    if (b.Turns == 1) {
      row.duration = "1 tour";
    } else if (b.Turns > 1) {
      row.duration = fmt::format("{} tours", b.Turns);
    }
    rows.push_back(std::move(row));
  }
  for (const int64_t state : f.States) {
    if (std::find(carried.begin(), carried.end(), state) != carried.end()) continue;
    rows.push_back({"", "État", "", ""});
  }
  return rows;
}

// Builds "name · description (duration)" and leaves out the empty parts with their separators, so
// a buff without a description reads "Flamme (3 tours)".
std::vector<std::string> Panel::FighterEffects(const online::Fighter& f) const {
  std::vector<std::string> out;
  for (const effectRow& row : effectRows(f)) {
    std::string line = row.name;
    if (!row.description.empty()) {
      if (!line.empty()) line += " \u00B7 ";
      line += row.description;
    }
    if (!row.duration.empty()) line += " (" + row.duration + ")";
    out.push_back(std::move(line));
  }
  return out;
}

// Everything is laid out in window units from (0, 0), with the pointer converted to match, and the
// loop at the end maps the new vertices to client pixels.
void Panel::DrawPlayerInfos(PlayerInfos& infos, view::Batch& b, const bufficons::Icons& buffs, const std::string& name,
                            int64_t level, const ui::Stage& at, const window::Input& in, const online::Fighter& f) {
  const double s = at.Z;
  if (s <= 0 || infos.ID == 0 || f.Dead) return;
  const view::Point o = originOf(at);
  const canvas c{&b, (double(in.X) - o.X) / s, (double(in.Y) - o.Y) / s, true, &in, s, o.X, o.Y, measured.get()};
  const size_t from = b.Vertices.size();
  b.Picture(background("PlayerInfos"), 0, 0, 316, 186);
  std::string title = fmt::format("{} {}", t("EFFECTS"), name);
  if (level >= 1) title += fmt::format(" ({}{})", t("LEVEL_SMALL"), level);
  c.write(titleFont, title, 6, 5, 285);
  if (c.hit(294, 6, 16, 16)) b.Picture(background("CloseDown"), 296, 8, 12, 12);
  const std::vector<effectRow> rows = effectRows(f);
  const int64_t n = int64_t(rows.size());
  // The wheel counts only over the four rows, 4 x 35 = 140 high. The rows below are checked
  // against n alone, so scroll has to hand back an offset that is not negative.
  if (c.hit(3, 25, 310, 140)) infos.first -= in.Wheel;
  infos.first = scroll(c, *this, infos.first, 4, n, 301, 25, 140);
  // From five rows on the list gives up 12 units: 3 + 298 = 301, where the scroll bar begins.
  const double w = n < 5 ? 310 : 298;
  const std::string* tip = nullptr;
  fontStyle boldRegular = regularFont;
  boldRegular.bold = true;
  fontStyle rightRegular = regularFont;
  rightRegular.align = 2;
  for (int64_t j = 0; j < 4; ++j) {
    const double y = 25 + 35 * double(j);
    const int64_t i = infos.first + j;
    // The stripes follow the place on screen, not the row, so they stay still while the list
    // scrolls.
    colour fill = j % 2 == 0 ? palette::khaki : palette::sandBeige;
    if (i < n && c.hit(3, y, w, 35)) {
      fill = palette::taupe;
      tip = &rows[size_t(i)].tip;
    }
    c.rect(fill, 3, y, w, 35);
    if (i >= n) continue;
    if (i < int64_t(f.Buffs.size())) b.Picture(buffs.Icon(f.Buffs[size_t(i)].ID), 7, y + 4, 16, 16);
    const effectRow& row = rows[size_t(i)];
    c.write(boldRegular, row.name, 25, y, 180);
    c.write(rightRegular, row.duration, 208, y, 90);
    c.write(regularFont, row.description, 25, y + 15, w - 24);
  }
  // Drawn after the rows so that it lies over them. The copy's pointer is set to the window's top
  // edge, which keeps the balloon's place independent of the hovered row.
  if (tip) {
    canvas above = c;
    above.y = 0;
    above.balloonBounds(*tip, 0, -202, 316, 186);
  }
  // A vertex takes eight floats, x and y first. Starting at from leaves alone what others put in
  // the batch. With at.X 0 and scale 2 the origin is 832, so x = 3 becomes 838.
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * s + o.X);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * s + o.Y);
  }
}

}  // namespace panels
