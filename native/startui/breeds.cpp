// The class descriptions of the creation form: the class table
// start/breeds.tsv with its spells and their icons, the class panel beside
// the wheel, and the popup with its history page and its spells page,
// whose icons fly in from the right when the page unfolds, with tooltips
// and a scrollable description.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/icons/icons.h"
#include "native/panels/panels.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

namespace fs = std::filesystem;
namespace key = ::ui::key;

// Bounds both the loading and the drawing, and equals the number of flyFrom points: a higher value
// needs more points, or the drawing loop indexes past them.
constexpr size_t maxSpells = 20;

constexpr std::array<std::string_view, 13> classNames = {"",        "Égidor",   "Fauvelin",  "Orbalde", "Ombrin",
                                                         "Horlan",  "Hasardin", "Soignelle", "Brandor", "Archelle",
                                                         "Sylvain", "Sanguor",  "Brasseur"};

// Where the icons of the unfolded page start their flight.
constexpr std::array<view::Point, 20> flyFrom = {{
    {334.5, 173.5}, {364.5, 173.5}, {394.5, 173.5}, {874.5, 173.5}, {875.5, 55.5},  {872.5, 127.5}, {823.5, 150.5},
    {923.5, 72.5},  {968.5, 68.5},  {941.5, 124.5}, {784.5, 313.5}, {814.5, 203.5}, {844.5, 73.5},  {874.5, 353.5},
    {904.5, 203.5}, {934.5, 393.5}, {844.5, 213.5}, {853.5, 281.5}, {808.5, 251.5}, {909.5, 264.5},
}};

constexpr view::Box closeBox{516, 122, 17, 17};

// A tooltip to draw after the page: its text and anchor.
struct tip {
  std::string_view text;
  view::Point at;
};

}  // namespace

std::string_view className(int64_t cls) {
  return cls >= 0 && cls < int64_t(classNames.size()) ? classNames[size_t(cls)] : std::string_view();
}

std::string breedSpell::tooltip() const {
  return rank.Required == 0 ? name : base::Sprintf("%s, niveau requis: %d", name, rank.Required);
}

// Share of the unfolding done, in whole steps of 50 ms, each halving what is left: 50 ms gives
// 0.5, 100 ms 0.75, and from step 11 (550 ms) it is exactly 1. A time before expandAt counts as
// step 0.
double breedPopup::expanded(base::Time now) const {
  if (!all) return 0;
  const int64_t n = now.Sub(expandAt).count() / 50'000'000;
  if (n >= 11) return 1;
  return 1 - std::exp2(-double(std::max<int64_t>(n, 0)));
}

// Reads the table into info, one tab-separated row of five fields at a time, then fills in the
// ranks by spell id. A missing table is no error and leaves info as it was, since the clearing
// comes after the read. Class and spell rows may come in any order, though a class's spells keep
// the order of their rows.
base::Result<> UI::loadBreeds(view::Batch& b, const fs::path& art) {
  auto data = base::ReadFile(art / "start" / "breeds.tsv");
  if (!data) {
    if (data.error().Is(base::ErrorKind::NotFound)) return {};
    return base::Fail(data.error());
  }
  for (breedInfo& i : info) i = breedInfo{};
  for (std::string_view line : base::Split(*data, '\n')) {
    // Otherwise the last field, a history or a description, would end in a carriage return.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::vector<std::string_view> f = base::Split(line, '\t');
    // The exact count means that a tab inside a text drops the whole row.
    if (f.size() != 5 || (f[0] != "class" && f[0] != "spell")) continue;
    auto cls = base::ParseInt(f[1]);
    if (!cls || *cls < 1 || *cls > 12) continue;
    breedInfo& c = info[size_t(*cls)];
    if (f[0] == "class") {
      c.title = f[2];
      c.shortText = f[3];
      c.history = f[4];
      continue;
    }
    if (c.spells.size() >= maxSpells) continue;
    breedSpell s;
    s.name = f[3];
    s.description = f[4];
    if (auto id = base::ParseInt(f[2])) {
      s.id = *id;
      // A spell without a readable icon is shown without one.
      if (auto icon = icons::Load(art, *id)) s.icon = b.Add(std::move(*icon), 0, 0);
    }
    c.spells.push_back(std::move(s));
  }
  // The first-rank summaries come from the character panels' spell tables;
  // without them (a missing spell or effect table) every rank stays empty.
  std::map<int64_t, std::string> names;
  // Id 0 marks a spell whose number could not be read, so it asks for no summary.
  for (const breedInfo& c : info) {
    for (const breedSpell& s : c.spells) {
      if (s.id != 0) names[s.id] = s.name;
    }
  }
  auto summaries = panels::CreationSpells(art, names);
  if (!summaries) {
    if (summaries.error().Is(base::ErrorKind::NotFound)) return {};
    return base::Fail(summaries.error());
  }
  for (breedInfo& c : info) {
    for (breedSpell& s : c.spells) {
      if (auto it = summaries->find(s.id); it != summaries->end()) {
        s.rank = {it->second.AP, it->second.Required, it->second.Range, it->second.Normal};
      }
    }
  }
  return {};
}

// Cuts the spell frame into a title piece of 26 rows and a body of 201, so that drawDetails() can
// stretch the body alone when the page unfolds. Without the pieces the page is drawn with the
// whole frame.
void UI::expandedSpellArt(view::Batch& b) {
  auto it = tiles.find("UI_SpellViewerOnCreate");
  if (it == tiles.end() || !it->second) return;
  const imaging::Image& src = it->second->Image.Base();
  // The cuts below are fixed pixel positions in art of this size; in another size they would take
  // the wrong parts.
  if (src.Width() != 742 || src.Height() != 556) return;
  imaging::MutableImage m = *imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 338, 227));
  const base::Point o = src.Bounds().Min;
  auto copy = [&](int sx, int sy, int w, int h, int dx, int dy) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) m.Set(dx + x, dy + y, src.At(o.X + sx + x, o.Y + sy + y));
    }
  };
  copy(202, 118, 338, 227, 0, 0);
  // The title band without its "show all" link.
  copy(213, 143, 148, 18, 186, 25);
  const imaging::Image whole = m.Freeze();
  tiles["spellTitle"] = b.Add(whole.SubImage(base::Rectangle::Rect(0, 0, 338, 26)).WithOrigin({0, 0}), 0, 0);
  tiles["spellBody"] = b.Add(whole.SubImage(base::Rectangle::Rect(0, 26, 338, 227)).WithOrigin({0, 0}), 0, 0);
}

void screen::classDetails() {
  const breedInfo* c = ui.Class >= 0 && ui.Class <= 12 ? &ui.info[size_t(ui.Class)] : nullptr;
  if (!c || c->title.empty()) {
    text(className(ui.Class), paint::darkBrown, 101.45, 316, 180, 1.05);
    return;
  }
  text(c->title, paint::darkBrown, 101.45, 316, 180, 1.05);
  paragraph(c->shortText, paint::darkBrown, 4, 51, 339, 229, 0.76, 15);
  text("Histoire", paint::darkBrown, 72, 415, 87, 0.72);
  text("Sorts", paint::darkBrown, 192, 415, 87, 0.72);
  if (hit({54, 402, 110, 24})) {
    // A fresh popup drops the selection, scroll and unfolding of the last one.
    ui.details = breedPopup{};
    ui.details.page = "Histoire";
  } else if (hit({169, 402, 110, 24}) || hit({352, 237, 42, 38})) {
    ui.details = breedPopup{};
    ui.details.page = "Sorts";
  }
}

void screen::drawDetails() {
  breedPopup& p = ui.details;
  const bool spells = p.page == "Sorts";
  // The page grows from 227 to 231.95 as it unfolds; the same height bounds the outside click
  // below, so the added strip counts as inside.
  const double h = spells ? 227 + 4.95 * p.expanded(now) : 248;
  if (pressed(key::Escape) || (clicked() && !inside({202, 118, 338, h})) || hit(closeBox)) {
    p = breedPopup{};
    return;
  }
  b.Rect(paint::breedVeil, {0, 0, StageWidth, StageHeight});
  const view::TileRef* frame = tile(spells ? "UI_SpellViewerOnCreate" : "UI_HistoryViewerOnCreate");
  const view::TileRef* body = tile("spellBody");
  if (!frame) {
    b.Rect(paint::darkBrown, {202, 118, 338, h});
  } else if (spells && p.all && body) {
    picture("spellTitle", {202, 118, 338, 26});
    b.Picture(*body, {202, 144, 338, h - 26});
  } else {
    b.Picture(*frame, {0, 0, StageWidth, StageHeight});
  }
  b.Label(spells ? "Sorts de classe" : std::string_view(p.page), paint::cream, {213, 123}, 0.83);
  text(className(ui.Class), paint::cream, 366, 131, 149, 0.8);
  text("X", paint::cream, 517, 131, 15, 0.8);
  if (ui.Class < 1 || ui.Class > 12) return;
  breedInfo& c = ui.info[size_t(ui.Class)];
  if (!spells) {
    paragraph(c.history, paint::cream, 13, 224, 160, 295, 0.74, 15);
  } else if (!c.spells.empty()) {
    drawCreationSpell(c.spells, p);
  }
}

void screen::drawCreationSpell(std::vector<breedSpell>& spells, breedPopup& p) {
  const double e = p.expanded(now);
  // spells must not be empty: the selected one is read below by index. An index kept from a longer
  // list falls back to the first.
  if (p.spell >= int64_t(spells.size()) || p.spell < 0) {
    p.spell = 0;
    p.offset = 0;
  }
  if (!p.all) {
    text("Voir tous les sorts", paint::cream, 406.5, 149, 120, 0.64);
    if (hit({406, 143, 120, 12})) {
      p.all = true;
      p.expandAt = now;
    }
  }
  std::optional<tip> shown;
  for (size_t i = 0; i < spells.size() && i < maxSpells; ++i) {
    if (!p.all && i > 2) break;
    const view::Point from = flyFrom[i];
    // Ten to a row, 30 apart: icon 19 ends at 224 + 270 = 494 and 153 + 30 = 183.
    const view::Point to{224.0 + 30 * double(i % 10), 153.0 + 30 * double(i / 10)};
    const view::Point pos{from.X + (to.X - from.X) * e, from.Y + (to.Y - from.Y) * e};
    // Icons still right of the stage are neither drawn nor open to clicks.
    if (pos.X > StageWidth) continue;
    const breedSpell& s = spells[i];
    if (s.icon) b.TintedPicture(s.icon, {255, 255, 255, uint8_t(i < 3 ? 255 : int(255 * e))}, {pos.X, pos.Y, 25, 25});
    if (inside({pos.X, pos.Y, 25, 25})) {
      if (clicked()) {
        p.spell = int64_t(i);
        p.offset = 0;
      }
      // Kept for after the loop, or later icons and the description would cover it.
      shown = tip{ui.texts.composed("tooltip", s.name, [&] { return s.tooltip(); }), {pos.X, pos.Y - 20}};
    }
  }

  const breedSpell& s = spells[size_t(p.spell)];
  const double y = 211.05 + 4.95 * e;
  if (s.icon) b.Picture(s.icon, {224, y + 1.5, 40, 40});
  ui::kit::line(k, {0.75, true, 0, 0, 0, true}, paint::white, s.name, 268.5, y, 250);
  // An empty range is taken as no summary, so the cost of 0 is not shown either.
  if (!s.rank.Range.empty()) {
    b.Label(ui.texts.composed("range", s.rank.Range, [&] { return "Portée : " + s.rank.Range; }), paint::white,
            {268.5, y + 12}, 0.7);
    b.Label(ui.texts.composed("ap", s.rank.AP, [&] { return base::Sprintf("Points d'actions : %d", s.rank.AP); }),
            paint::white, {268.5, y + 24}, 0.7);
  }
  spellDescription(p, y + 47.9, s);
  if (inside(closeBox)) shown = tip{"Fermer", {517, 102}};
  if (shown) {
    const double w = std::min(500.0, 12 + 0.71 * ui::kit::designWidth(k, shown->text));
    // Keeps the right edge at 740 or less: a tooltip 100 wide starts at 640 at most.
    const double x = std::min(shown->at.X, 740 - w);
    b.Rect(paint::darkBrown, {x, shown->at.Y, w, 19});
    text(shown->text, paint::cream, x + 4, shown->at.Y + 9, w - 8, 0.71);
  }
}

// Shows five rows of 14 out of the description and the effect lines, scrolled as one text. Twelve
// rows give m = 7, the highest offset, where the last five show.
void screen::spellDescription(breedPopup& p, double top, const breedSpell& spell) {
  constexpr double width = 282, scale = 0.68;
  // The description's rows, then those of each effect line, read in place
  // from the kept wrappings.
  size_t rows = wrap(spell.description, width, scale).size();
  for (const std::string& line : spell.rank.Normal) rows += wrap(line, width, scale).size();
  const int64_t m = std::max<int64_t>(0, int64_t(rows) - 5);
  if (inside({222, top, 295, 70})) {
    p.offset -= in.Wheel;
    // A click on the strip jumps there: 35 below the top with m = 7 gives 3.5, rounded to 4.
    if (clicked() && px() >= 507) p.offset = int64_t(std::round((py() - top) * double(m) / 70));
  }
  // Done after both kinds of input and in each frame, so an offset past the end does not reach the
  // drawing.
  p.offset = std::clamp<int64_t>(p.offset, 0, m);
  int64_t row = 0, drawn = 0;
  auto draw = [&](std::string_view text) {
    for (const std::string& l : wrap(text, width, scale)) {
      if (row >= p.offset && drawn < 5) {
        b.Label(l, paint::white, {222.05, top + 14 * double(drawn)}, scale);
        ++drawn;
      }
      ++row;
    }
  };
  draw(spell.description);
  for (const std::string& line : spell.rank.Normal) draw(line);
  if (m >= 1) {
    b.Rect(paint::darkBrown, {510, top, 4, 70});
    // The knob is 14 high and travels 56, so at offset m it ends at 70, level with the strip. The
    // test for m >= 1 also keeps this from dividing by 0.
    b.Rect(paint::gold, {509, top + 56 * double(p.offset) / double(m), 6, 14});
  }
}

}  // namespace startui
