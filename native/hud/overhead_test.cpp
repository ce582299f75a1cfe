// The texts over the map: what goes over an actor and in which order, the
// balloon's direction and flip, the found item's fading, the label lines
// of fighters, players, NPCs and monster groups, the label box at the
// view's edges and the spread group labels; texts read back from the
// batch, two pictures through the reference renderer.
#include "native/hud/overhead.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "testkit/glyph_font.h"
#include "testkit/reference_render.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

using namespace std::chrono_literals;

// A packed batch with the test font (regular glyphs 8 wide, bold 12) that
// traces its texts.
struct fontBatch {
  // Packing comes after the font is staged, as the glyphs must be in the atlas, and tracing is on
  // before a test draws, so its texts can be read back.
  fontBatch() {
    testkit::StageTestFont(b, dir.path());
    EXPECT_TRUE(b.Pack());
    b.TraceTexts();
  }
  // Drops vertices and traced texts together. Without it a case that draws nothing would still
  // find the text of the case before.
  void clear() {
    b.Vertices.clear();
    b.ClearTexts();
  }
  // Finds the first run with exactly this text, or null. The pointer leads into the batch's trace,
  // so use it before the next clear or draw.
  const view::TextRun* text(std::string_view t) const {
    for (const view::TextRun& r : b.Texts()) {
      if (r.Text == t) return &r;
    }
    return nullptr;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const view::TextRun& r : b.Texts()) out.push_back(r.Text);
    return out;
  }
  // Rasterises the vertices gathered so far against the packed atlas, so a picture test can check
  // single pixels.
  imaging::Image render(int w, int h, imaging::RGBA background = {0, 0, 0, 255}) const {
    return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, w, h, background);
  }
  testkit::TempDir dir;
  view::Batch b;
};

// Exact comparison is fine here: the expected coordinates are whole numbers or halves, which
// doubles hold without rounding.
bool same(view::Point a, view::Point b) { return a.X == b.X && a.Y == b.Y; }

// When the balloon tests speak.
const base::Time speechTime(1'700'000'000'000'000'000, 5'000'000'000);
// Actor 3 saying text until the time given.
online::Actor speaker(const std::string& text, base::Time until) {
  online::Actor a;
  a.ID = 3;
  a.Speech = text;
  a.SpeechUntil = until;
  return a;
}

// With both scales at 1, world units, interface units and pixels coincide, so the expected numbers
// can be read straight from the formulas.
constexpr MapPlace place{.scale = 1, .z = 1, .width = 800, .bannerTop = 500};

TEST(Balloon, DirectionAndFlip) {
  // At x 790 the right end would be 818, past 800, so the box runs from 762 to 790 and base0 is
  // 785. With the smiley the tip is at 300 - 50 - 26 = 224 and the box ends 10 above it, at 214.
  // At y 60 the tip would be at 10, under the 30 needed, so the box starts at 70.
  struct testCase {
    const char* name;
    double x, y;
    bool smiley;
    view::Box box;
    view::Point base0;
  } cases[] = {
      // Inner width 20, one row: 28 x 20 with a 10 high tail, 50 above the feet.
      {"to the right, above", 100, 300, false, {100, 220, 28, 20}, {105, 240}},
      {"near the right edge it extends left", 790, 300, false, {762, 220, 28, 20}, {785, 240}},
      {"a smiley raises it by 26", 100, 300, true, {100, 194, 28, 20}, {105, 214}},
      {"near the top it goes below the feet", 100, 60, false, {100, 70, 28, 20}, {105, 70}},
  };
  for (const testCase& c : cases) {
    const Balloon g = balloonAt(c.x, c.y, 20, 1, c.smiley, place);
    EXPECT_EQ(g.box, c.box) << c.name;
    EXPECT_TRUE(same(g.base0, c.base0)) << c.name;
    EXPECT_TRUE(same(g.outline.front(), g.outline.back())) << c.name << ": a closed outline";
  }
  const Balloon below = balloonAt(100, 60, 20, 1, false, place);
  EXPECT_TRUE(same(below.tip, {100, 60})) << "the tail points up to the feet";
  EXPECT_GT(below.base0.Y, below.tip.Y);
  // At z 0.5 the thickness would be half a pixel, and the lower bound of 1 takes over. The
  // banner's top is left at 0 because balloonAt does not read it.
  EXPECT_DOUBLE_EQ(balloonAt(100, 300, 20, 1, false, {.scale = 1, .z = 0.5, .width = 800}).thickness, 1)
      << "the outline is at least one pixel";
}

TEST(Balloon, RowsAndSmallestWidth) {
  fontBatch f;
  Speeches s;
  // The three speeches use different actor ids, so each gets its own entry and the references to
  // earlier rows stay good.
  const SpeechRows& short_ = s.rows(f.b, 5, "a", {});
  ASSERT_EQ(short_.rows, std::vector<std::string>{"a"});
  EXPECT_DOUBLE_EQ(short_.inner, 11) << "0.625 x 8 + 4 is below the smallest width";
  // The smallest inner width of 11 plus the 8 units of margin.
  EXPECT_DOUBLE_EQ(balloonAt(100, 300, short_.inner, 1, false, place).box.W, 19);

  // 240 units hold 30 glyphs: a 40-glyph word run wraps once.
  const std::string longer = std::string(20, 'x') + " " + std::string(19, 'y');
  // The whole text is 40 x 8 = 320 wide, over the limit of 240, and breaks at the space. The
  // longer row, 20 glyphs, sets the inner width of 104.
  const SpeechRows& two = s.rows(f.b, 6, longer, {});
  EXPECT_EQ(two.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(two.inner, 0.625 * 8 * 20 + 4);
  EXPECT_TRUE(s.rows(f.b, 7, "**12**", {}).rows.empty()) << "a text the filter empties draws nothing";
}

TEST(Balloon, MutedOrHiddenSpeechDrawsNothing) {
  fontBatch f;
  Speeches s;
  const base::Time now = speechTime;
  online::Actor a = speaker("Bonjour", now.Add(2s));
  // The order matters: the case past the deadline comes last, because it is the one that drops the
  // entry and the size is checked after the loop. Its time equals the deadline exactly, which
  // already counts as over.
  struct testCase {
    const char* name;
    SpeechOptions o;
    base::Time at;
    bool drawn;
  } cases[] = {
      {"spoken", {}, now, true},
      {"the general channel muted", {.generalMuted = true}, now, false},
      {"an ignored speaker", {.hidden = true}, now, false},
      {"after its deadline", {}, now.Add(2s), false},
  };
  for (const testCase& c : cases) {
    f.clear();
    drawSpeech(f.b, s, a, c.at, 100, 300, place, c.o);
    EXPECT_EQ(f.text("Bonjour") != nullptr, c.drawn) << c.name;
  }
  EXPECT_EQ(s.size(), 0u) << "an ended speech is forgotten";
}

TEST(Balloon, Picture) {
  fontBatch f;
  Speeches s;
  const base::Time now = speechTime;
  online::Actor a = speaker("Salut", now.Add(2s));
  drawSpeech(f.b, s, a, now, 40, 100, place, {});
  const imaging::Image img = f.render(200, 120);
  // Inner width 0.625 x 40 + 4 = 29: the box spans x 40..77, y 20..40, the tail to (40, 50).
  const imaging::RGBA paper{255, 255, 206, 255}, ink{75, 75, 75, 255}, black{0, 0, 0, 255};
  EXPECT_EQ(img.At(70, 38), paper) << "inside the box";
  EXPECT_EQ(img.At(44, 42), paper) << "inside the tail";
  EXPECT_EQ(img.At(60, 20), ink) << "the top edge";
  EXPECT_EQ(img.At(77, 30), ink) << "the right edge";
  // At y 46 the tail's right edge has come in from 50 to 44, so x 52 is bare background.
  EXPECT_EQ(img.At(52, 46), black) << "beside the tail";
  const view::TextRun* row = f.text("Salut");
  ASSERT_NE(row, nullptr);
  // The box's corner (40, 20) plus the margin of 6 and the 3 above the first row.
  EXPECT_TRUE(same(row->Pen, {46, 23})) << row->Pen.X << "," << row->Pen.Y;
  EXPECT_DOUBLE_EQ(row->Scale, 0.625);
}

// What drawOverhead asked of the art, one line a call.
class recordedArt : public OverheadArt {
 public:
  // Records the call and draws nothing, so texts found in the batch come from the balloon alone.
  void Aura(view::Batch&, const online::Actor& a, double x, double y) override {
    calls.push_back(base::Sprintf("aura %d at %g,%g", a.ID, x, y));
  }
  void Bubble(view::Batch&, int64_t smiley, double x, double y, double scale) override {
    calls.push_back(base::Sprintf("smiley %d at %g,%g x%g", smiley, x, y, scale));
  }
  std::vector<std::string> calls;
};

TEST(Overhead, AuraSmileyThenBalloon) {
  fontBatch f;
  Speeches s;
  const base::Time now = speechTime;
  // The speech outlasts the smiley by two seconds, which leaves a moment, at 3 s, with speech and
  // no smiley.
  online::Actor a = speaker("Bonjour", now.Add(5s));
  a.Smiley = 7;
  a.SmileyUntil = now.Add(3s);
  // World scale 2: the bubble stands 116 above the feet, the balloon's
  // anchor 100 above them, 52 more while the smiley shows; the one-row box
  // is 20 high over a 10 high tail and its row 3 under its top.
  const MapPlace wide{.scale = 2, .z = 1, .width = 800, .bannerTop = 500};
  const std::vector<std::string> both = {"aura 3 at 100,300", "smiley 7 at 100,184 x2"};
  // The four positions out of view lie one pixel beyond the borders 0, 800, 0 and 500, which
  // themselves still draw.
  struct testCase {
    const char* name;
    double x, y;
    base::Time at;
    SpeechOptions o;
    std::vector<std::string> calls;
    double row;  // the speech row's y; 0 when no balloon
  } cases[] = {
      {"speaking with a smiley", 100, 300, now, {}, both, 300 - 152 - 30 + 3},
      {"the smiley over", 100, 300, now.Add(3s), {}, {"aura 3 at 100,300"}, 300 - 100 - 30 + 3},
      {"the general channel muted", 100, 300, now, {.generalMuted = true}, both, 0},
      {"an enemy's speech", 100, 300, now, {.hidden = true}, both, 0},
      {"left of the view", -1, 300, now, {}, {}, 0},
      {"right of the view", 801, 300, now, {}, {}, 0},
      {"above the view", 100, -1, now, {}, {}, 0},
      {"under the banner's top", 100, 501, now, {}, {}, 0},
  };
  for (const testCase& c : cases) {
    f.clear();
    // A new recorder for each case, while the speech entries are shared by all of them.
    recordedArt art;
    drawOverhead(f.b, s, art, a, c.at, c.x, c.y, wide, c.o);
    EXPECT_EQ(art.calls, c.calls) << c.name;
    const view::TextRun* row = f.text("Bonjour");
    EXPECT_EQ(row != nullptr, c.row != 0) << c.name;
    // EXPECT lets the test run on after a failure, so the pointer is tested again before it is
    // used.
    if (row && c.row != 0) {
      EXPECT_DOUBLE_EQ(row->Pen.Y, c.row) << c.name;
    }
  }
}

TEST(ItemFound, FadesAndRises) {
  fontBatch f;
  const base::Time at(1'700'000'000'000'000'000, 5'000'000'000);
  const online::ItemFound found{.Template = 7, .Quantity = 12, .At = at};
  // At 750 ms p is 0.5: alpha is 0.75 x 255, cut to 191, and the notice has risen 30 x 0.5 = 15.
  // The last time is one millisecond past the end, since at 1500 ms the notice is still drawn,
  // with alpha 0.
  struct testCase {
    base::Duration after;
    int alpha;  // -1: nothing drawn
    double top;
  } cases[] = {{0ms, 255, 300 - 58 - 17}, {750ms, 191, 300 - 58 - 15 - 17}, {1501ms, -1, 0}};
  for (const testCase& c : cases) {
    f.clear();
    drawItemFound(f.b, found, nullptr, at.Add(c.after), 100, 300, 1);
    if (c.alpha < 0) {
      EXPECT_TRUE(f.b.Texts().empty()) << "gone after 1.5 s";
      continue;
    }
    // An ASSERT, because the lines below index both runs and must not go on without them.
    ASSERT_EQ(f.b.Texts().size(), 2u) << "the shadow, then the quantity, without an icon";
    const view::TextRun& shadow = f.b.Texts()[0];
    const view::TextRun& text = f.b.Texts()[1];
    const auto a = uint8_t(c.alpha);
    EXPECT_EQ(text.Tint, (view::Colour{a, uint8_t(a - a / 32), uint8_t(a - a / 4), a})) << c.after.count();
    EXPECT_EQ(shadow.Tint, (view::Colour{uint8_t(a / 7), uint8_t(a / 9), uint8_t(a / 15), a}));
    EXPECT_DOUBLE_EQ(text.Pen.Y, c.top);
    // "12" is 16 wide: the notice (23 + 16) is centred on x.
    EXPECT_DOUBLE_EQ(text.Pen.X, 100 - 19.5);
  }
  f.clear();
  drawItemFound(f.b, {.Template = 7, .Quantity = 0, .At = at}, nullptr, at, 100, 300, 1);
  EXPECT_TRUE(f.b.Texts().empty()) << "no quantity, no notice";
}

TEST(LabelBox, AboveTheFigureOrUnderItsFeet) {
  fontBatch f;
  const std::vector<std::string> lines = {"Aline", "Niveau 3"};  // bold 60 x 0.625, regular 64 x 0.625
  // Wants are left, top, width, height. At y 40 the top would be 40 - 45 - 4 - 31 = -40, so the
  // box goes to 40 + 14 = 54. At y 480 under a sprite of 500 it would go to 494, and the banner
  // holds it at 467. At x 790 the centred left edge, 765, is cut to 750; at x 5 it would be -20
  // and becomes 0.
  struct testCase {
    const char* name;
    view::Point at;
    double sprite;
    LabelBox want;
  } cases[] = {
      // The wider line is 0.625 x 64 = 40: the box is 50 wide, 31 high.
      {"over the head", {200, 300}, 45, {175, 300 - 45 - 4 - 31, 50, 31}},
      {"a taller sprite", {200, 300}, 80, {175, 300 - 80 - 4 - 31, 50, 31}},
      {"at the top edge: under the feet", {200, 40}, 45, {175, 54, 50, 31}},
      {"under the feet but 2 above the banner", {200, 480}, 500, {175, 500 - 31 - 2, 50, 31}},
      {"held inside the right edge", {790, 300}, 45, {750, 220, 50, 31}},
      {"held inside the left edge", {5, 300}, 45, {0, 220, 50, 31}},
  };
  for (const testCase& c : cases) EXPECT_EQ(labelBox(f.b, lines, c.at, c.sprite, place), c.want) << c.name;
  view::Tile tall;
  // Negative means above the anchor: 60 x 1.5 = 90 passes the minimum, 60 x 0.5 = 30 does not.
  tall.Y = -60;
  EXPECT_DOUBLE_EQ(spriteHeight(&tall, 1.5), 90);
  EXPECT_DOUBLE_EQ(spriteHeight(&tall, 0.5), 45) << "never below 45";
  EXPECT_DOUBLE_EQ(spriteHeight(nullptr, 2), 45);
}

// Stands in for the session: it notes which groups are asked for and can be told to fail.
class requests : public online::Offline {
 public:
  base::Result<> RequestGroupXP(int64_t group) override {
    // Noted before the failure test, so a refused request is recorded as well.
    asked.push_back(group);
    if (fail) return base::Fail("hors ligne");
    return {};
  }
  std::vector<int64_t> asked;
  bool fail = false;
};

online::Actor group(int64_t id, int64_t cell) {
  online::Actor a;
  a.ID = id;
  a.Cell = cell;
  a.Kind = online::KindMonsterGroup;
  // The tests that fill the catalogue name template 31 and leave out 99, so the last member shows
  // the fallback name. The levels add up to 30.
  a.Members = {{.Template = 31, .Level = 10}, {.Template = 31, .Level = 10}, {.Template = 99, .Level = 10}};
  return a;
}

TEST(GroupLines, LevelsMembersAndExperience) {
  catalog::Catalog cat;
  cat.Monsters[31] = "Broutard";
  const online::Actor g = group(-4, 100);
  const std::vector<std::string> members = {"Niveau 30", "Broutard (10)", "Broutard (10)", "Monstre (10)"};
  // One case for each state of the experience entry: absent, negative, positive and zero. Just the
  // absent one may send a request.
  struct testCase {
    const char* name;
    std::map<int64_t, int64_t> xp;
    std::vector<std::string> extra;
    std::vector<int64_t> asked;
  } cases[] = {
      {"unknown: asked", {}, {}, {-4}},
      {"pending: nothing more", {{-4, -1}}, {}, {}},
      {"answered", {{-4, 1234567}}, {"XP : 1 234 567"}, {}},
      {"answered nothing", {{-4, 0}}, {"XP : 0"}, {}},
  };
  for (const testCase& c : cases) {
    // Made anew for each case, so asked holds what this call alone requested.
    requests r;
    std::vector<std::string> want = members;
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(groupLines(g, cat, c.xp, &r), want) << c.name;
    EXPECT_EQ(r.asked, c.asked) << c.name;
  }
  requests failing;
  failing.fail = true;
  EXPECT_EQ(groupLines(g, cat, {}, &failing), members) << "a failed request only lacks its line";
  EXPECT_EQ(groupLines(g, cat, {}, nullptr), members) << "offline nothing is asked";
}

TEST(HoverLabel, LinesByActor) {
  catalog::Catalog cat;
  cat.Monsters[31] = "Broutard";
  panels::Panel panel;
  constexpr view::Colour white{255, 255, 255, 255}, pale{255, 255, 153, 255};
  using setup = void (*)(online::State&);
  // Each case changes a fresh state through a plain function, then lists the lines, the colour and
  // whether a fighter is handed back for its buffs.
  struct testCase {
    const char* name;
    setup change;
    bool hideInfos, revealed;
    std::vector<std::string> lines;
    view::Colour colour;
    bool buffs;
  } cases[] = {
      {"a player", [](online::State&) {}, false, false, {"Aline"}, white, false},
      {"an NPC", [](online::State& s) { s.Actors[2].Kind = online::KindNPC; }, false, false, {"Aline"}, pale, false},
      {"a monster group",
       [](online::State& s) { s.Actors[2] = group(2, 100); },
       false,
       false,
       {"Niveau 30", "Broutard (10)", "Broutard (10)", "Monstre (10)"},
       white,
       false},
      {"a group while the monster reveal is held",
       [](online::State& s) { s.Actors[2] = group(2, 100); },
       false,
       true,
       {},
       white,
       false},
      {"a fighter before the fight starts",
       [](online::State& s) {
         s.combat().Active = true;
         s.combat().Fighters[2].Level = 12;
         // HP is set as well, so the expected 12 proves that the level is shown until the fight
         // starts.
         s.combat().Fighters[2].HP = 40;
       },
       false,
       false,
       {"Aline (12)"},
       white,
       false},
      {"a fighter once started, with its effects",
       [](online::State& s) {
         s.combat().Active = s.combat().Started = true;
         // Level and HP differ, so the line tells which was used: 40, the HP, once the fight has
         // started.
         s.combat().Fighters[2].Level = 12;
         s.combat().Fighters[2].HP = 40;
         s.combat().Fighters[2].States = {8};
       },
       false,
       false,
       {"Aline (40)", "État"},
       white,
       true},
      {"a monster fighter",
       [](online::State& s) {
         s.combat().Active = s.combat().Started = true;
         s.combat().Fighters[2].Kind = online::KindMonster;
         s.combat().Fighters[2].HP = 7;
       },
       false,
       false,
       {"Aline (7)"},
       pale,
       true},
      {"fighter labels hidden by the option",
       [](online::State& s) {
         // Hiding returns before the fighter is set, so neither lines nor buffs are expected.
         s.combat().Active = true;
         s.combat().Fighters[2].HP = 7;
       },
       true,
       false,
       {},
       white,
       false},
  };
  for (const testCase& c : cases) {
    online::State s;
    s.Actors[2].ID = 2;
    // A kind that is not negative, which keeps the label white unless a case changes it.
    s.Actors[2].Kind = 1;
    s.Actors[2].Cell = 100;
    c.change(s);
    // Marks the group's experience as pending, so the group case gets no experience line. The
    // other cases don't read it.
    s.GroupXP[2] = -1;
    world::figure f;
    f.ID = 2;
    f.cell = 100;
    f.name = "Aline";
    // The context holds references and the label may point to a fighter in s, so s has to live
    // until the checks below are done.
    const HoverLabel l = hoverLabel(
        {.state = s, .cat = cat, .panel = panel, .hideSpriteInfos = c.hideInfos, .monstersRevealed = c.revealed}, f);
    EXPECT_EQ(l.lines, c.lines) << c.name;
    // An empty label is not drawn, so its colour is left unchecked.
    if (!c.lines.empty()) {
      EXPECT_EQ(l.colour, c.colour) << c.name;
    }
    EXPECT_EQ(l.fighter != nullptr, c.buffs) << c.name;
  }
}

TEST(HoverLabel, FigureOnTheHoveredCell) {
  // Two figures share the id 6 on different cells, as a group's followers do, so the cell has to
  // decide between them outside a fight.
  std::vector<world::figure> v(3);
  v[0].ID = 5, v[0].cell = 10;
  v[1].ID = 6, v[1].cell = 11;
  v[2].ID = 6, v[2].cell = 12;
  EXPECT_EQ(hoveredFigure(v, 6, 12, false), &v[2]);
  EXPECT_EQ(hoveredFigure(v, 6, 10, false), nullptr) << "the target is not under the pointer";
  // The hovered cell belongs to the other actor; a fight ignores the cell, and the first figure in
  // the list wins.
  EXPECT_EQ(hoveredFigure(v, 6, 10, true), &v[1]) << "in a fight any figure of the target";
  EXPECT_EQ(hoveredFigure(v, 0, 10, true), nullptr) << "no target";
}

TEST(GroupLabels, CoincidingLabelsAreSpread) {
  fontBatch f;
  online::State s;
  s.Actors[-1] = group(-1, 100);
  s.Actors[-2] = group(-2, 101);
  // Pending entries keep both labels at four lines and stop any request, which the last check
  // relies on.
  s.GroupXP = {{-1, -1}, {-2, -1}};
  std::vector<world::figure> v(3);
  // The second group's follower comes first; its label goes over the leader.
  v[0].ID = -2, v[0].cell = 300, v[0].at = {600, 100};
  v[1].ID = -1, v[1].cell = 100, v[1].at = {200, 300};
  // The leader of -2 stands on its group's cell, 101, and at the same point as the other group, so
  // both boxes start out identical. Its id was met at v[0] already, so it gets no second label.
  v[2].ID = -2, v[2].cell = 101, v[2].at = {200, 300};
  requests r;
  drawGroupLabels(
      f.b, v, s, {}, &r, [](const world::figure&) { return 45.0; }, place);
  std::vector<double> tops;
  for (const view::TextRun& t : f.b.Texts()) {
    // The title occurs once in a label, so counting it counts the labels.
    if (t.Text == "Niveau 30") tops.push_back(t.Pen.Y);
  }
  // Four lines: 57 high, over the head at 300 - 45 - 4 - 57 = 194.
  ASSERT_EQ(tops.size(), 2u) << "one label a group";
  // The first label is that of -2, because its follower leads the list. The title stands 2 under
  // the box's top.
  EXPECT_DOUBLE_EQ(tops[0], 194 + 2) << "the first group stays";
  EXPECT_DOUBLE_EQ(tops[1], 194 + 57 + 3 + 2) << "the second goes under it, 3 apart";
  EXPECT_TRUE(r.asked.empty()) << "both pending";
}

TEST(GroupLabels, Picture) {
  fontBatch f;
  online::State s;
  s.Actors[-1] = group(-1, 100);
  s.Actors[-2] = group(-2, 101);
  s.GroupXP = {{-1, -1}, {-2, -1}};
  std::vector<world::figure> v(2);
  // Ten pixels apart, the boxes would overlap almost wholly if they were not spread. Sharing y
  // makes the second move down by 57 + 3.
  v[0].ID = -1, v[0].cell = 100, v[0].at = {100, 150};
  v[1].ID = -2, v[1].cell = 101, v[1].at = {110, 150};
  drawGroupLabels(
      f.b, v, s, {}, nullptr, [](const world::figure&) { return 45.0; }, place);
  // The white background makes the gap between the dark boxes visible.
  const imaging::Image img = f.render(250, 200, {255, 255, 255, 255});
  // Both boxes start at x 61.25 and 71.25; the first spans y 44 to 101,
  // the second 104 to 161. The dark back (alpha 179) over white is 76.
  const imaging::RGBA dark{76, 76, 76, 255}, white{255, 255, 255, 255};
  // The title, 0.625 x 108 = 67.5 wide, starts at x 66.25, so x 63 meets the bare back of the box.
  // In the second box it starts at 76.25, which leaves x 73 free of text.
  EXPECT_EQ(img.At(63, 50), dark) << "the first box";
  EXPECT_EQ(img.At(63, 102), white) << "the gap between the spread boxes";
  EXPECT_EQ(img.At(73, 150), dark) << "the second box";
  EXPECT_EQ(img.At(63, 150), white) << "left of the second box";
}

}  // namespace
}  // namespace hud
