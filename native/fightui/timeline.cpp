// The turn timeline: one slot a fighter of the turn order at the right end
// of the map area, with its thumbnail, HP gauge, the current-turn pointer
// and time shade, the dead veil, a hover tooltip, and the toggle that hides
// the row.
#include <algorithm>

#include "internal/base/format.h"
#include "native/fightui/fight_screen.h"

namespace fightui {

namespace {

// An id missing from the fighters counts as no summon, so it still takes a full 34 of width.
bool isSummon(const online::Combat& c, int64_t id) {
  auto it = c.Fighters.find(id);
  return it != c.Fighters.end() && it->second.Summoner != 0;
}

double toggleX(bool hidden, const online::Combat& c) { return hidden ? 726 : 724 - timelineWidth(c); }

// The result is a view into the fighter or the catalogue, so it must not outlive them; a catalogue
// entry with an empty name counts as missing.
std::string_view fighterName(const catalog::Catalog& cat, const online::Fighter& f) {
  if (f.Kind >= 0) return f.Name;
  auto it = cat.Monsters.find(f.Template);
  return it != cat.Monsters.end() && !it->second.empty() ? std::string_view(it->second) : "Monstre";
}

}  // namespace

// Fighter, summon, fighter gives 34 + 28 + 34 = 96, which puts the visible toggle at 724 - 96 =
// 628.
double timelineWidth(const online::Combat& c) {
  double t = 0;
  for (int64_t id : c.Order) t += isSummon(c, id) ? 28 : 34;
  return t;
}

std::vector<timelineSlot> timelineSlots(const online::Combat& c) {
  std::vector<timelineSlot> out;
  walkSlots(c, [&](const timelineSlot& sl) { out.push_back(sl); });
  return out;
}

void UI::timeline(const catalog::Catalog& cat, double elapsed, const canvas& c, const online::Combat& f) const {
  int64_t hovered = 0;
  double right = 0;
  walkSlots(f, [&](const timelineSlot& sl) {
    const online::Fighter& fi = f.Fighters.at(sl.id);
    // Drawn before the slot itself, so the frames of the group's slots land on top of it.
    if (sl.group > 0) c.pic(tile("TimelineItemSummonedBg"), sl.x, -35, sl.group, 32);
    const canvas at = c.at(sl.x, sl.y, sl.scale);
    const bool over = c.hit(sl.x, sl.y, 30 * sl.scale, 35 * sl.scale);
    if (over) {
      hovered = sl.id;
      right = sl.x + 30 * sl.scale;
    }
    if (sl.id == f.Turn) pointer(at);
    if (over && !fi.Dead) {
      at.tinted(tile("TimelineItem"), {128, 128, 128, 128}, 0, 0, 30, 35);
    } else {
      at.pic(tile("TimelineItem"), 0, 0, 30, 35);
    }
    if (auto h = heads.find(sl.id); h != heads.end()) at.pic(h->second, 2, 2, 21, 31);
    at.rect(palette::white, 24, 2, 4, 31);
    // The ratio is held between 0 and 1 and the divisor is at least 1, so a zero maximum or
    // negative HP cannot break the gauge. At 30/40 the red is 23.25 high, growing up from y 33.
    const double g = 31 * std::min(1.0, std::max(0.0, double(fi.HP) / double(std::max<int64_t>(fi.MaxHP, 1))));
    at.rect(palette::hpRed, 24, 33 - g, 4, g);
    if (!fi.Dead && fi.MaxHP > 0) {
      at.rect({0, 0, 0, 150}, 2, 25, 21, 8);
      at.label(std::to_string(std::max<int64_t>(fi.HP, 0)), palette::white, true, 0, 0, 24.5, 25, 7);
    }
    if (fi.Dead) at.rect({25, 25, 25, 165}, 0, 0, 30, 35);
    // The shade rises from the bottom: at half the turn it covers 15.5 of the 31, from y 17.5
    // down.
    if (sl.id == f.Turn && elapsed > 0) at.rect(palette::shade, 2, 33 - 31 * elapsed, 21, 31 * elapsed);
  });
  if (hovered == 0) return;
  const online::Fighter& fi = f.Fighters.at(hovered);
  const std::string_view name = fighterName(cat, fi);
  slotTip& t = hoveredSlot;
  // The text is formatted again only when the name or HP figures differ from the kept ones; the
  // name is copied because the view may not last until the next frame.
  if (t.text.empty() || t.name != name || t.hp != fi.HP || t.max != fi.MaxHP) {
    t = {std::string(name), fi.HP, fi.MaxHP, base::Sprintf("%s   %d/%d PV", name, fi.HP, fi.MaxHP)};
  }
  c.tip(t.text, right - 0.625 * c.width(t.text) - 4, -72);
}

bool UI::timelineToggleHit(const canvas& c, const online::Combat& f) const {
  return c.hit(toggleX(HideTimeline, f), -20, 14, 14);
}

void UI::timelineToggle(const canvas& c, const online::Combat& f) {
  // The flip comes before x is worked out, so the toggle is drawn at its new place in the same
  // frame.
  if (timelineToggleHit(c, f) && c.in().Clicked) HideTimeline = !HideTimeline;
  const double x = toggleX(HideTimeline, f);
  const bool hover = c.hit(x, -20, 14, 14);
  c.rect(palette::darkBrown, x, -20, 14, 14);
  c.rect(hover ? palette::lime : palette::cream, x + 1, -19, 12, 12);
  // Four bars of heights 8, 6, 4 and 2 form an arrow, pointing left when hidden and right when
  // shown.
  for (int i = 0; i < 4; ++i) {
    c.rect(palette::darkBrown, HideTimeline ? x + 9 - i : x + 4 + i, -17 + i, 1, 8 - 2 * i);
  }
  if (!hover) return;
  const std::string_view tip = HideTimeline ? "Afficher l'ordre de jeu" : "Masquer l'ordre de jeu";
  c.tip(tip, x - 0.625 * c.width(tip), -38);
}

int64_t UI::TimelineTarget(double ox, double oy, double s, const window::Input& in, const online::Combat& f) const {
  // The scale check also guards the division below.
  if (!f.Active || !f.Started || leaving || HideTimeline || s <= 0 || in.Right || in.Pressed.Has(window::key::Escape)) {
    return 0;
  }
  const double px = (double(in.X) - ox) / s, py = (double(in.Y) - oy) / s;
  int64_t target = 0;
  walkSlots(f, [&](const timelineSlot& sl) {
    const double w = 30 * sl.scale, h = 35 * sl.scale;
    if (target == 0 && px >= sl.x && px < sl.x + w && py >= sl.y && py < sl.y + h && !f.Fighters.at(sl.id).Dead) {
      target = sl.id;
    }
  });
  return target;
}

}  // namespace fightui
