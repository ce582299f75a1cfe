/*
 * Turns actor state and window positions into shapes, texts and sprites added to a batch. Speech
 * runs from drawOverhead through drawSpeech to Speeches::rows, whose map is the one thing kept
 * between calls, and balloonAt gives it its shape. Labels run in three steps: groupLines or
 * hoverLabel writes the lines, labelBox measures them, drawLabel paints them, so the last two must
 * get the same lines. Small text is measured at full size and shrunk by 0.625; world offsets use
 * scale, boxes and texts z, and y grows downwards.
 */
#include "native/hud/overhead.h"

#include <algorithm>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "native/hud/chat_log.h"
#include "native/online/catalogue.h"
#include "native/online/group_xp.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/ui/palette.h"

namespace hud {
namespace {

constexpr view::Colour paper = ui::palette::hud::labelPaper;
constexpr view::Colour ink = ui::palette::hud::labelInk;
using ui::palette::hud::black;
using ui::palette::hud::paleYellow;
using ui::palette::hud::white;
constexpr view::Colour labelBack = ui::palette::hud::tipBlack;
// Speech rows are wrapped to this width at scale 1.
constexpr double speechWidth = 240;
// The notice of a found item lasts this long.
constexpr base::Duration foundFor = std::chrono::milliseconds(1500);

}  // namespace

const SpeechRows& Speeches::rows(const view::Batch& b, int64_t actor, std::string_view speech, const SpeechOptions& o) {
  // Indexing adds the entry before the size is tested, so the new actor counts towards the bound.
  // The reference stays good while other actors are added, but forget or the clear below ends it.
  SpeechRows& r = byActor_[actor];
  if (!r.speech.empty() && r.speech == speech && r.filter == o.filter && r.talkingItems == o.talkingItems) return r;
  // Actors that left the map while speaking keep their entries; a bound
  // keeps a long session from collecting them.
  if (byActor_.size() > 512) {
    // This destroys the entry r refers to, so r must not be touched again. The nested call starts
    // from an empty map and cannot reach this branch a second time.
    byActor_.clear();
    return rows(b, actor, speech, o);
  }
  r.speech.assign(speech);
  r.filter = o.filter;
  r.talkingItems = o.talkingItems;
  r.rows.clear();
  // The smallest inner width. One glyph 8 wide gives 0.625 x 8 + 4 = 9, so 11 holds and the box
  // leaves room for the tail's base, which ends 10 units from x.
  r.inner = 11;
  const std::string text = online::PlayerText(speech, actor, o.filter, o.talkingItems);
  // The source text and its options are already stored, so a speech that comes out empty is also
  // answered from the map next time.
  if (text.empty()) return r;
  const Measure regular = [&b](std::string_view t) { return b.Width(t); };
  r.rows = chatStyledRows(text, regular, regular, {}, speechWidth);
  for (const std::string& row : r.rows) r.inner = std::max(r.inner, 0.625 * b.Width(row) + 4);
  return r;
}

Balloon balloonAt(double x, double y, double inner, size_t rows, bool smiley, const MapPlace& p) {
  const double z = p.z;
  const double W = (inner + 8) * z, H = (8 + 12 * double(rows)) * z, T = 10 * z;
  // Y0 is the tail's tip. A smaller y is higher on the window, so the smiley's 26 world units lift
  // the balloon clear of it.
  double Y0 = y - 50 * p.scale - (smiley ? 26 * p.scale : 0);
  const double t = x + W > p.width ? -1 : 1;
  double s = -1;
  // Box and tail would pass the window's top. For y 60 and scales of 1 the tip is at 10, less than
  // 20 + 10 for one row, so s turns the shape over: tip at 60, box from 70 to 90.
  if (Y0 < H + T) {
    s = 1;
    Y0 = y;
  }
  const double near = Y0 + s * T, far = Y0 + s * (H + T);
  Balloon out;
  out.box = {std::min(x, x + t * W), std::min(near, far), W, H};
  out.tip = {x, Y0};
  out.base0 = {x + 5 * z * t, near};
  out.base1 = {x + 10 * z * t, near};
  // The path goes through the tip instead of straight along the near edge, so no line separates
  // the tail from the box.
  out.outline = {view::Point{x, near}, out.base0,           out.tip,  out.base1, {x + t * W, near},
                 {x + t * W, far},     view::Point{x, far}, {x, near}};
  out.thickness = std::max(1.0, z);
  return out;
}

void drawSpeech(view::Batch& b, Speeches& speeches, const online::Actor& a, base::Time now, double x, double y,
                const MapPlace& p, const SpeechOptions& o) {
  // This comes before the muting test, so an ended speech loses its entry even while it is muted
  // or hidden.
  if (a.Speech.empty() || !now.Before(a.SpeechUntil)) {
    speeches.forget(a.ID);
    return;
  }
  if (o.generalMuted || o.hidden) return;
  const SpeechRows& r = speeches.rows(b, a.ID, a.Speech, o);
  if (r.rows.empty()) return;
  const Balloon g = balloonAt(x, y, r.inner, r.rows.size(), smileyShows(a, now), p);
  // The fills go first, then the outline, then the rows, so that nothing covers the ink or the
  // text.
  b.Rect(paper, g.box);
  // A triangle is the quadrilateral whose last corner repeats the third.
  b.Fill(paper, g.tip, g.base0, g.base1, g.base1);
  for (size_t k = 0; k + 1 < g.outline.size(); ++k) b.Line(ink, g.outline[k], g.outline[k + 1], g.thickness);
  for (size_t j = 0; j < r.rows.size(); ++j) {
    // The margin of 6 matches the box: its width is 0.625 of the widest row plus 4 plus 8, which
    // leaves 6 units on either side of that row.
    b.Label(r.rows[j], black, {g.box.X + 6 * p.z, g.box.Y + (12 * double(j) + 3) * p.z}, 0.625 * p.z);
  }
}

void drawOverhead(view::Batch& b, Speeches& speeches, OverheadArt& art, const online::Actor& a, base::Time now,
                  double x, double y, const MapPlace& p, const SpeechOptions& o) {
  // Points exactly on the borders still draw. Leaving here also skips drawSpeech, so an actor out
  // of view keeps its speech entry.
  if (x < 0 || x > p.width || y < 0 || y > p.bannerTop) return;
  art.Aura(b, a, x, y);
  if (smileyShows(a, now)) art.Bubble(b, a.Smiley, x, y - 58 * p.scale, p.scale);
  drawSpeech(b, speeches, a, now, x, y, p, o);
}

void drawItemFound(view::Batch& b, const online::ItemFound& found, const view::TileRef& icon, base::Time now, double x,
                   double y, double scale) {
  const base::Duration d = now.Sub(found.At);
  if (found.Quantity < 1 || found.At.IsZero() || d > foundFor || d < base::Duration(0)) return;
  const double p = double(d.count()) / double(foundFor.count());
  // Squaring p keeps the notice strong at first: halfway through, a is 0.75 x 255, cut to 191, and
  // at exactly 1.5 s it is 0.
  const int a = int((1 - p * p) * 255);
  const auto byte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
  const std::string q = std::to_string(found.Quantity);
  const double w = b.Width(q);
  // Centres the quantity and the 23 units kept for the icon as one; that room is kept without an
  // icon too.
  const double left = x - 0.5 * (23 + w) * scale;
  const double base = y - (58 + 30 * p) * scale;
  // The shadow, one unit right and down, must come before the bright text. All channels derive
  // from a, so colour and opacity fade together.
  b.Label(q, {byte(a / 7), byte(a / 9), byte(a / 15), byte(a)}, {left + scale, base - 16 * scale}, scale);
  b.Label(q, {byte(a), byte(a - a / 32), byte(a - a / 4), byte(a)}, {left, base - 17 * scale}, scale);
  if (!icon) return;
  const view::Fit fit = icon->FitBottom(left + w * scale + 13 * scale, base, 20 * scale);
  b.Sprite(icon, {byte(a), byte(a), byte(a), byte(a)}, {fit.X, fit.Y}, fit.Scale, fit.Scale);
}

double spriteHeight(const view::Tile* tile, double sy) {
  // A tile's Y is negative when it reaches above the anchor, hence the sign change below: Y -60 at
  // 1.5 gives 90.
  if (!tile) return 45;
  return std::max(45.0, -tile->Y * sy);
}

LabelBox labelBox(const view::Batch& b, std::span<const std::string> lines, view::Point at, double spriteHeight,
                  const MapPlace& p) {
  const double z = p.z;
  double w = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Width falls back to the regular glyphs when no bold font is loaded.
    const double width = i == 0 ? b.BoldWidth(lines[i]) : b.Width(lines[i]);
    w = std::max(w, 0.625 * width);
  }
  LabelBox box;
  box.height = (13 * double(lines.size()) + 5) * z;
  box.width = (w + 10) * z;
  box.top = at.Y - spriteHeight * p.scale - 4 * z - box.height;
  // The box goes 14z under the foot point, or higher if it would come within 2z of the banner.
  if (box.top < 0) box.top = std::min(p.bannerTop - box.height - 2 * z, at.Y + 14 * z);
  box.left = std::max(0.0, std::min(at.X - box.width / 2, p.width - box.width));
  // Applied last, so a box too tall for the view keeps its first line visible and may cross the
  // banner.
  box.top = std::max(0.0, box.top);
  return box;
}

void drawLabel(view::Batch& b, std::span<const std::string> lines, view::Colour colour, const LabelBox& box, double z) {
  if (lines.empty()) return;
  const double s = 0.625 * z;
  b.Rect(labelBack, {box.left, box.top, box.width, box.height});
  const double centre = box.left + box.width / 2;
  b.Bold(lines[0], colour, {centre - b.BoldWidth(lines[0]) * s / 2, box.top + 2 * z}, s);
  for (size_t i = 1; i < lines.size(); ++i) {
    b.Label(lines[i], paleYellow, {centre - b.Width(lines[i]) * s / 2, box.top + (13 * double(i - 1) + 15) * z}, s);
  }
}

std::vector<std::string> groupLines(const online::Actor& group, const catalog::Catalog& cat,
                                    const std::map<int64_t, int64_t>& xp, LabelRequests* r) {
  std::vector<std::string> lines;
  lines.reserve(group.Members.size() + 2);
  int64_t total = 0;
  // Holds the title's place; the total level is known after the loop.
  lines.emplace_back();
  for (const online::Member& m : group.Members) {
    total += m.Level;
    auto name = cat.Monsters.find(m.Template);
    lines.push_back(
        base::Sprintf("%s (%d)", name == cat.Monsters.end() ? std::string("Monstre") : name->second, m.Level));
  }
  lines[0] = base::Sprintf("Niveau %d", total);
  if (auto it = xp.find(group.ID); it != xp.end()) {
    // A negative value marks an answer still awaited: it adds no line and, because the entry
    // exists, sends no new request. Zero is a real answer and is shown.
    if (it->second >= 0) lines.push_back("XP : " + online::GroupDigits(it->second));
  } else if (r) {
    // Runs on any call that finds no entry, so xp must gain one for the asking to stop. A failure
    // is logged and the other lines are still returned.
    if (auto res = r->RequestGroupXP(group.ID); !res) {
      base::Logf("group experience of %d: %s", group.ID, res.error().Message());
    }
  }
  return lines;
}

const world::figure* hoveredFigure(const std::vector<world::figure>& visible, int64_t target, int hover,
                                   bool fighting) {
  if (target == 0) return nullptr;
  for (const world::figure& f : visible) {
    if (f.ID == target && (fighting || f.cell == hover)) return &f;
  }
  return nullptr;
}

HoverLabel hoverLabel(const HoverContext& c, const world::figure& f) {
  HoverLabel out;
  const online::Combat& fight = c.state.combat();
  auto actor = c.state.Actors.find(f.ID);
  // Fighters are tried before groups and plain actors. An entry left in Fighters while the fight
  // is not active falls through to those cases.
  if (auto fi = fight.Fighters.find(f.ID); fi != fight.Fighters.end() && fight.Active) {
    if (c.hideSpriteInfos) return out;
    const online::Fighter& fighter = fi->second;
    if (fight.Started) {
      out.lines.push_back(base::Sprintf("%s (%d)", f.name, fighter.HP));
      // Points into the state rather than to a copy, so the label must not outlive the fighter's
      // entry.
      out.fighter = &fighter;
    } else if (fighter.Level > 0) {
      out.lines.push_back(base::Sprintf("%s (%d)", f.name, fighter.Level));
    } else {
      out.lines.push_back(f.name);
    }
    for (std::string& e : c.panel.FighterEffects(fighter)) out.lines.push_back(std::move(e));
    if (fighter.Kind < 0) out.colour = paleYellow;
    return out;
  }
  if (actor != c.state.Actors.end() && !actor->second.Members.empty()) {
    if (c.monstersRevealed) return out;
    out.lines = groupLines(actor->second, c.cat, c.state.GroupXP, c.requests);
    return out;
  }
  out.lines.push_back(f.name);
  if (actor != c.state.Actors.end() && actor->second.Kind < 0) out.colour = paleYellow;
  return out;
}

// Gathers the lines and boxes of all groups before drawing, since spreading needs every box at
// once. Groups come in the order their first figure appears in visible.
void drawGroupLabels(view::Batch& b, const std::vector<world::figure>& visible, const online::State& s,
                     const catalog::Catalog& cat, LabelRequests* r,
                     const std::function<double(const world::figure&)>& height, const MapPlace& p) {
  std::vector<std::vector<std::string>> lines;
  std::vector<LabelBox> boxes;
  std::vector<int64_t> done;
  for (const world::figure& f : visible) {
    auto a = s.Actors.find(f.ID);
    if (a == s.Actors.end() || a->second.Members.empty()) continue;
    if (std::find(done.begin(), done.end(), f.ID) != done.end()) continue;
    done.push_back(f.ID);
    // A group's followers carry its id; its label stands over the leader.
    const world::figure* at = &f;
    for (const world::figure& g : visible) {
      if (g.ID == f.ID && g.cell == a->second.Cell) {
        at = &g;
        break;
      }
    }
    lines.push_back(groupLines(a->second, cat, s.GroupXP, r));
    boxes.push_back(labelBox(b, lines.back(), at->at, height(*at), p));
  }
  const std::vector<LabelBox> spread = spreadLabels(boxes, p.bannerTop, 3 * p.z);
  // Lines and boxes are paired by index, so spreadLabels has to return the boxes in the order it
  // was given them.
  for (size_t i = 0; i < spread.size(); ++i) drawLabel(b, lines[i], white, spread[i], p.z);
}

}  // namespace hud
