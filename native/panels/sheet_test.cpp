/*
 * Checks the character sheet and its breakdown at three depths. The SheetFigures tests call the
 * figure and label functions directly. The Sheet and Breakdown tests place the pointer or a click
 * on a sheetDesk, run a frame, and then read the hint, the drawn texts, the panel's fields and the
 * recorded requests. The last test puts a live session behind the same sheet and compares the
 * packets written. A click only takes effect in the frame that follows it, so the order of input,
 * frame and check matters throughout.
 */
#include "native/panels/sheet.h"

#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// The sheet of the "stats" window on the 742 x 557 stage: window units are
// client pixels less (492, 100).
struct sheetDesk : flash {
  // A session is set because the boost and reset buttons need one. Strength 199 is the last base
  // at which a boost costs 1 point, and the capital of 10 covers either price. No breakdown record
  // is filled, so figures come from the plain values until a test sets one.
  sheetDesk() {
    p.Kind = "stats";
    p.Session = &r.sets;
    online::State& st = s.state;
    st.Name = "Sam";
    st.Level = 50;
    st.HP = 40;
    st.MaxHP = 55;
    st.AP = 6;
    st.MP = 3;
    st.Energy = 5000;
    st.MaxEnergy = 10000;
    st.XP = 150;
    st.MinXP = 100;
    st.MaxXP = 200;
    st.Boost = 10;
    st.Strength = 199;
    st.Vitality = 300;
    st.Wisdom = 40;
  }
  // Takes window units, as the drawing code does: (210, 245) becomes the client pixel (702, 345).
  void at(double x, double y) { point(492 + x, 100 + y); }
  // Only prepares the click; the next frame acts on it.
  void clickAt(double x, double y) {
    at(x, y);
    s.in.Clicked = true;
  }
  bool drew(std::string_view text) const { return testkit::Drew(s.batch, text); }
};

// Row tops of the characteristics.
constexpr double vitalityRow = 201, wisdomRow = 219, strengthRow = 237;

TEST(SheetFigures, StatPartsFallBackToThePlainValue) {
  online::Stats st;
  st.Strength = 77;
  st.Breakdown[2] = {};
  EXPECT_EQ(statLabel(statParts(st, 10)), "77") << "an all-zero record shows the plain value alone";
  // Record 2 belongs to identifier 10. Its bonuses add up to 30 + 10 - 5 = 35, and the plain 77 no
  // longer counts.
  st.Breakdown[2] = {120, 30, 10, -5};
  EXPECT_EQ(statLabel(statParts(st, 10)), "120 (+35)");
  st.Breakdown[2] = {80, 0, 0, -5};
  EXPECT_EQ(statLabel(statParts(st, 10)), "80 (-5)");
  st.Breakdown[2] = {80, 5, -5, 0};
  EXPECT_EQ(statLabel(statParts(st, 10)), "80") << "parts that cancel out show no sum";
  // The base is left out of the sum, so the bracket shows the limit itself even with a base of 1.
  st.Breakdown[2] = {1, INT64_MAX, INT64_MAX, 0};
  EXPECT_EQ(statLabel(statParts(st, 10)), "1 (+9223372036854775807)") << "huge parts stop at the range's end";
}

TEST(SheetFigures, BoostCosts) {
  struct tc {
    int64_t id, base, cost;
  };
  // The price steps up exactly at 200 for Strength and Intelligence. Vitality stays at 1 however
  // high it is, Wisdom stays at 0, and a negative base counts as below 200.
  for (const tc& t : {tc{10, 199, 1}, tc{10, 200, 2}, tc{15, 200, 2}, tc{11, 199, 1}, tc{11, 5000, 1}, tc{12, 0, 0},
                      tc{12, 500, 0}, tc{13, -3, 1}}) {
    EXPECT_EQ(boostCost(t.id, t.base), t.cost) << t.id << " at " << t.base;
  }
}

TEST(SheetFigures, PartsAtFallsBackOnlyForUnsentRecordsAmongTheFirstTen) {
  online::Stats st;
  st.AP = 7;
  st.Range = 2;
  struct tc {
    int64_t statCount, index, base;
  };
  // The records are all zeros here, so only the count and the index decide. With 8 sent, index 0
  // keeps its zero and index 8 takes the plain Range of 2. Index 10 has no plain value, and -1 and
  // 99 lie outside the records.
  for (const tc& t : {tc{0, 0, 7}, tc{8, 0, 0}, tc{8, 8, 2}, tc{0, 10, 0}, tc{42, 8, 0}, tc{0, -1, 0}, tc{0, 99, 0}}) {
    st.StatCount = t.statCount;
    EXPECT_EQ(partsAt(st, t.index).Base, t.base) << "count " << t.statCount << " index " << t.index;
  }
  // The sheet and the breakdown can disagree on one characteristic: with 8
  // records sent, an all-zero Strength shows 0 in the breakdown and its
  // plain value on the sheet.
  st.StatCount = 8;
  st.Strength = 50;
  EXPECT_EQ(partsAt(st, 2).Base, 0);
  EXPECT_EQ(statParts(st, 10).Base, 50);
}

TEST(SheetFigures, PartsTextAndSignedFigures) {
  EXPECT_EQ(partsText({10, 5, 0, -3}), " Base 10, équipement et niveau +5, dons +0, effets -3.");
  EXPECT_EQ(signedValue(5).text, "5");
  EXPECT_EQ(signedValue(5).tint, palette::green);
  EXPECT_EQ(signedValue(-3).text, "-3");
  EXPECT_EQ(signedValue(-3).tint, palette::darkRed);
  EXPECT_EQ(signedValue(0).text, "-");
  EXPECT_EQ(signedValue(0).tint, palette::ink);
  // The lowest value has no positive counterpart, so it must be written without being negated
  // first.
  EXPECT_EQ(signedValue(INT64_MIN).text, "-9223372036854775808");
}

TEST(SheetFigures, RowLabelsFromTextKeysOrFallbacks) {
  // A panel without a text table, so the first cases all come from the fallback names.
  Panel p;
  struct tc {
    int64_t v;
    std::string label;
    std::string_view icon;
  };
  const std::vector<tc> fallbacks = {
      {-1, "Caractéristiques primaires", ""},
      {-4, "Résistances (PvP)", ""},
      {3, "Vitalité", "IconVita"},
      {0, "PA", "Star"},
      {9, "Invocations", ""},
      {21, "Esquive (PM)", "IconMP"},
      {22, "Résistance neutre (fixe)", "IconNeutral"},
      {23, "Résistance neutre (%)", "IconNeutral"},
      {26, "Résistance terre (fixe)", "IconEarth"},
      {41, "Résistance feu (%)", "IconFire"},
  };
  // For 26 the offset from 22 is 4, which gives the second element and the fixed form; 41 has
  // offset 19, the last element and the percent form.
  for (const tc& t : fallbacks) {
    const auto [label, icon] = statRow(p, t.v);
    EXPECT_EQ(label, t.label) << t.v;
    EXPECT_EQ(icon, t.icon) << t.v;
  }
  // The key number is the index plus 9, so 3 looks up ID12 and 22 looks up ID31. The icon does not
  // come from the table, and -2 falls back because CAT1 is absent.
  p.texts = std::make_shared<textTable>(
      textTable{{"FULL_STATS_ID12", "Vita"}, {"FULL_STATS_ID31", "Rés. neutre"}, {"FULL_STATS_CAT0", "Primaires"}});
  EXPECT_EQ(statRow(p, 3).first, "Vita");
  EXPECT_EQ(statRow(p, 3).second, "IconVita");
  EXPECT_EQ(statRow(p, 22).first, "Rés. neutre");
  EXPECT_EQ(statRow(p, -1).first, "Primaires");
  EXPECT_EQ(statRow(p, -2).first, "Caractéristiques secondaires");
  EXPECT_EQ(breakdownList().size(), 46u);
}

TEST(Sheet, RowsAndValuesFromTheState) {
  sheetDesk d;
  // Filled records win over the plain values: Vitality shows 300 with +50 and Agility 20 with -25.
  // Strength has no record and shows its plain 199.
  d.s.state.Breakdown[3] = {300, 50, 0, 0};
  d.s.state.Breakdown[6] = {20, -25, 0, 0};
  d.frame();
  for (std::string_view text : {"Sam", "Niveau 50", "Energie", "Expérience", "40", "/", "55", "Points d'actions", "6",
                                "3", "300 (+50)", "40", "199", "20 (-25)", "Caractéristiques", "Capital", "10"}) {
    EXPECT_TRUE(d.drew(text)) << text;
  }
  struct tc {
    std::string name;
    double x, y;
    std::string hint;
  };
  const std::vector<tc> hints = {
      {"energy gauge", 100, 60, "5000 / 10000"},
      {"experience gauge", 10, 80, "150 / 200"},
      {"action points", 100, 112,
       "Les PA servent à lancer des sorts en combat. Base 6, équipement et niveau +0, "
       "dons +0, effets +0."},
      {"vitality row", 50, vitalityRow + 5,
       "Augmente le nombre de points de vie. Base 300, équipement et niveau +50, dons +0, effets +0."},
      {"capital", 30, 315, "Points disponibles pour améliorer les caractéristiques."},
      {"reset", 200, 315, "Réinitialiser les caractéristiques"},
      {"breakdown toggle", 220, 190, "Plus de caractéristiques"},
  };
  // The same desk serves every case, since hovering changes nothing in the state. In the action
  // points tip the 6 is the plain value standing in for an empty record.
  for (const tc& t : hints) {
    d.at(t.x, t.y);
    d.frame();
    EXPECT_EQ(d.p.hint, t.hint) << t.name;
  }
}

// Each case hovers over the button's place and then clicks there, so the tip and the request have
// to agree: a visible button names its price and sends one call, a hidden one sends none.
// Placement differs from a started fight in that boosts are still allowed.
TEST(Sheet, BoostButtonsShowBySessionFightAndCapital) {
  struct tc {
    std::string name;
    bool session, active, started;
    int64_t boost, strengthBase, cls;
    double row;
    std::string hint;  // empty: the button is hidden
  };
  const std::string more = " point(s). Maj + clic pour en placer plusieurs.";
  const std::vector<tc> cases = {
      {"strength at 199", true, false, false, 10, 199, 1, strengthRow, "+1 Force pour 1" + more},
      {"strength at 200", true, false, false, 10, 200, 1, strengthRow, "+1 Force pour 2" + more},
      {"a capital below the cost", true, false, false, 1, 200, 1, strengthRow, ""},
      {"no capital", true, false, false, 0, 50, 1, strengthRow, ""},
      {"offline", false, false, false, 10, 50, 1, strengthRow, ""},
      {"placement", true, true, false, 10, 50, 1, strengthRow, "+1 Force pour 1" + more},
      {"fight started", true, true, true, 10, 50, 1, strengthRow, ""},
      {"vitality", true, false, false, 10, 50, 1, vitalityRow, "+1 Vitalité pour 1" + more},
      {"vitality of class 11", true, false, false, 10, 50, 11, vitalityRow, "+3 Vitalité pour 1" + more},
      {"wisdom never", true, false, false, 10, 50, 1, wisdomRow, ""},
  };
  for (const tc& t : cases) {
    sheetDesk d;
    d.p.Session = t.session ? &d.r.sets : nullptr;
    d.s.state.combat().Active = t.active;
    d.s.state.combat().Started = t.started;
    d.s.state.Boost = t.boost;
    d.s.state.Strength = t.strengthBase;
    d.s.state.Class = t.cls;
    // Eight below the row's top and at x = 210 is inside the button's 16 by 16 hover area, which
    // starts at (203, top + 2).
    d.at(210, t.row + 8);
    d.frame();
    // With the button hidden the row's own tip stays, and for these rows it starts with this word.
    if (t.hint.empty()) {
      EXPECT_TRUE(d.p.hint.starts_with("Augmente")) << t.name << ": " << d.p.hint;
    } else {
      EXPECT_EQ(d.p.hint, t.hint) << t.name;
    }
    d.clickAt(210, t.row + 8);
    d.frame();
    EXPECT_EQ(d.r.calls.size(), t.hint.empty() ? 0u : 1u) << t.name;
  }
}

TEST(Sheet, ShiftHandsTheBoostToThePopupWhenThereIsOne) {
  struct tc {
    std::string name;
    bool shift, popup;
    std::vector<std::string> calls;
    std::vector<std::pair<int64_t, int64_t>> chosen;
  };
  // The popup receives the identifier 10 and the capital, which also happens to be 10, and no
  // request is sent. Without a popup, Shift makes no difference.
  const std::vector<tc> cases = {
      {"plain click", false, true, {"BoostStat 10"}, {}},
      {"shift with the popup", true, true, {}, {{10, 10}}},
      {"shift without the popup", true, false, {"BoostStat 10"}, {}},
  };
  for (const tc& t : cases) {
    sheetDesk d;
    std::vector<std::pair<int64_t, int64_t>> chosen;
    if (t.popup) d.p.ChooseBoost = [&](int64_t id, int64_t most) { chosen.push_back({id, most}); };
    if (t.shift) d.s.in.Keys.Add(ui::key::Shift);
    d.clickAt(210, strengthRow + 8);
    d.frame();
    EXPECT_EQ(d.r.calls, t.calls) << t.name;
    EXPECT_EQ(chosen, t.chosen) << t.name;
  }
}

// The text of a refused request has to reach the status returned by the very frame in which the
// button was clicked.
TEST(Sheet, ARefusedBoostBecomesTheStatus) {
  sheetDesk d;
  d.r.refuse["BoostStat"] = "Déplacement en cours";
  d.clickAt(210, strengthRow + 8);
  EXPECT_EQ(d.frame().Status, "Déplacement en cours");
}

TEST(Sheet, TheResetAsksFirstAndIsWithdrawnByAFight) {
  // The click position of a drawn caption, in client pixels.
  auto captionAt = [](const sheetDesk& d, std::string_view text) {
    for (const view::TextRun& r : d.s.batch.Texts()) {
      if (r.Text == text) return view::Point{492 + r.Pen.X + 4, 100 + r.Pen.Y + 6};
    }
    ADD_FAILURE() << "no " << text;
    return view::Point{};
  };
  for (const std::string answer : {"Oui", "Non"}) {
    sheetDesk d;
    d.clickAt(205, 318);
    d.frame();
    ASSERT_EQ(d.p.pending.question, resetQuestion);
    // The pointer leaves the icon, and one more frame draws the question with its two answers,
    // whose captions are looked up next.
    d.at(0, 0);
    d.frame();
    ASSERT_TRUE(d.drew("Oui") && d.drew("Non"));
    const view::Point at = captionAt(d, answer);
    d.click(at.X, at.Y);
    d.frame();
    EXPECT_FALSE(d.p.pending.accept) << answer;
    // Both answers clear the question, but only "Oui" sends the reset.
    EXPECT_EQ(d.r.calls, answer == "Oui" ? std::vector<std::string>{"ResetStats"} : std::vector<std::string>{});
  }
  struct tc {
    std::string name;
    bool active, started, shown;
  };
  // Here placement already hides the button, unlike the boosts, which wait for the fight to start.
  for (const tc& t : {tc{"out of fights", false, false, true}, tc{"placement", true, false, false},
                      tc{"started", true, true, false}}) {
    sheetDesk d;
    d.s.state.combat().Active = t.active;
    d.s.state.combat().Started = t.started;
    d.clickAt(205, 318);
    d.frame();
    EXPECT_EQ(bool(d.p.pending.accept), t.shown) << t.name;
  }
  sheetDesk d;
  d.clickAt(205, 318);
  d.frame();
  ASSERT_TRUE(d.p.pending.accept);
  // The question was asked outside a fight; the fight that begins now must withdraw it with no
  // answer given.
  d.s.state.combat().Active = true;
  d.frame();
  EXPECT_FALSE(d.p.pending.accept) << "a fight withdraws the question";
}

TEST(Breakdown, ToggleCloseBoxAndEscape) {
  sheetDesk d;
  d.clickAt(220, 190);
  d.frame();
  ASSERT_TRUE(d.p.parts);
  EXPECT_TRUE(d.drew("Caractéristiques avancées"));
  EXPECT_TRUE(d.drew("Caractéristiques primaires"));
  // Lies left of the sheet but inside the breakdown, so it must not count as a click outside the
  // window.
  d.clickAt(-200, 100);
  d.frame();
  EXPECT_EQ(d.p.Kind, "stats") << "a click on the breakdown keeps the sheet open";
  EXPECT_TRUE(d.p.parts);
  // Inside the close box, which spans -88 to -70 across and -66 to -48 down.
  d.clickAt(-80, -60);
  d.frame();
  EXPECT_FALSE(d.p.parts);
  EXPECT_FALSE(d.drew("Caractéristiques avancées")) << "the closing frame draws nothing of it";
  d.clickAt(220, 190);
  d.frame();
  // Escape works from the inside out: the first press takes the breakdown, the second the window,
  // which empties Kind.
  d.press(ui::key::Escape);
  d.frame();
  EXPECT_FALSE(d.p.parts);
  EXPECT_EQ(d.p.Kind, "stats") << "the first Escape closes only the breakdown";
  d.press(ui::key::Escape);
  d.frame();
  EXPECT_TRUE(d.p.Kind.empty());
}

// 46 positions with 18 in view leave 28 as the highest first position. The last entry is index 37,
// offset 15 from 22, hence air in its percent form.
TEST(Breakdown, TheWheelScrollsFromZeroTo28) {
  sheetDesk d;
  d.p.parts = true;
  d.p.last = "stats";
  d.at(-200, 100);
  d.s.in.Wheel = -100;
  d.frame();
  EXPECT_EQ(d.p.first, 28);
  EXPECT_TRUE(d.drew("Résistance air (%)")) << "the last position shows";
  // A positive wheel moves towards the top: 28 - 3 = 25.
  d.s.in.Wheel = 3;
  d.frame();
  EXPECT_EQ(d.p.first, 25);
  // Over the sheet itself, right of the breakdown's edge at -65.
  d.at(100, 100);
  d.s.in.Wheel = 10;
  d.frame();
  EXPECT_EQ(d.p.first, 25) << "the wheel outside the breakdown does nothing";
  d.at(-200, 100);
  d.s.in.Wheel = 100;
  d.frame();
  EXPECT_EQ(d.p.first, 0);
}

// The breakdown keeps its row labels between frames: a new text table shows
// in the next frame.
TEST(Breakdown, ANewTextTableRenamesTheRows) {
  sheetDesk d;
  d.p.parts = true;
  d.p.last = "stats";
  d.p.texts = std::make_shared<textTable>(textTable{{"FULL_STATS_CAT0", "Primaires"}});
  d.frame();
  EXPECT_TRUE(d.drew("Primaires"));
  // A new table object and not a change to the old one, because the kept rows are rebuilt only
  // when the pointer differs.
  d.p.texts = std::make_shared<textTable>(textTable{{"FULL_STATS_CAT0", "Premières"}});
  d.frame();
  EXPECT_TRUE(d.drew("Premières"));
  EXPECT_FALSE(d.drew("Primaires"));
}

TEST(Breakdown, FiguresAndTheirColours) {
  sheetDesk d;
  d.p.parts = true;
  d.p.last = "stats";
  d.s.state.StatCount = 8;
  // The total is 300 - 5 + 12 = 307, and the gifts of 0 are written as "-".
  d.s.state.Breakdown[3] = {300, -5, 0, 12};  // Vitality, the first row
  // The heading takes the first line from y = -27, so Vitality starts 20 lower.
  d.at(-200, -27 + 20 + 5);
  d.frame();
  auto tintOf = [&](std::string_view text) {
    for (const view::TextRun& r : d.s.batch.Texts()) {
      if (r.Text == text) return r.Tint;
    }
    // Returned when no drawn text matches, so a missing figure does not pass for one in a default
    // colour.
    return colour{1, 2, 3, 4};
  };
  EXPECT_EQ(tintOf("300"), palette::green);
  EXPECT_EQ(tintOf("-5"), palette::darkRed);
  EXPECT_EQ(tintOf("307"), palette::green) << "the total";
  EXPECT_EQ(tintOf("-"), palette::ink);
  EXPECT_EQ(d.p.hint, "Vitalité Base 300, équipement et niveau -5, dons +0, effets +12.");
  // AP is sent as zeros: with 8 records it shows "-" everywhere, with none
  // its plain value.
  d.at(-200, -27 + 20 * 7 + 5);
  d.frame();
  EXPECT_EQ(d.p.hint, "PA Base 0, équipement et niveau +0, dons +0, effets +0.");
  // Only the count changes: index 0 is no longer among the sent records, so its zeros give way to
  // the plain 6.
  d.s.state.StatCount = 0;
  d.frame();
  EXPECT_EQ(d.p.hint, "PA Base 6, équipement et niveau +0, dons +0, effets +0.");
  d.at(-200, -27 + 5);
  // Emptied by hand so that the tip of the row hovered before cannot be mistaken for one of the
  // heading.
  d.p.hint.clear();
  d.frame();
  EXPECT_TRUE(d.p.hint.empty()) << "a group heading has no tooltip";
  // The header of the fifth column, Total, which starts at -259 + 140 = -119.
  d.at(-259 + 35 * 4 + 5, -40);
  d.frame();
  EXPECT_EQ(d.p.hint, "Valeur utilisée en jeu.");
}

TEST(Breakdown, HugeAndNegativePartsDrawBounded) {
  sheetDesk d;
  d.p.parts = true;
  d.p.last = "stats";
  // Sums of these parts pass the range of the integer type, and the long figures have to go into
  // columns 30 wide.
  for (auto& b : d.s.state.Breakdown) b = {INT64_MAX, INT64_MAX, INT64_MIN, -1};
  // Zero maxima reach the energy and experience gauges, so a share of nothing must still draw. The
  // vertex count then has to stay under its bound.
  d.s.state.MaxEnergy = 0;
  d.s.state.MaxXP = 0;
  d.s.state.MinXP = 0;
  d.at(100, 60);
  d.frame();
  EXPECT_EQ(d.p.hint, "5000 / 0");
  EXPECT_LT(d.s.batch.Vertices.size(), size_t(48 * 2000));
}

TEST(SheetOnline, ABoostAndAResetReachTheServer) {
  // The fixture expects the boost of identifier 10 first and the reset second.
  online::sessionFixture live({testkit::ExpectPacket("AB10"), testkit::ExpectPacket("Az")});
  {
    // The session's state is apart from the desk's, so it needs its own capital. The inner block
    // releases the lock before any request goes through the session.
    online::sessionProbe probe = live.probe();
    std::lock_guard lock(probe.mu);
    probe.state.Boost = 10;
  }
  liveRequests r(*live.session);
  sheetDesk d;
  d.p.Session = &r;
  d.clickAt(210, strengthRow + 8);
  d.s.in.Clicked = true;
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  // The panel's Frame is called directly from here on, so the click is taken back by hand; left
  // set, it would count again in the next frame.
  d.s.in.Clicked = false;
  d.clickAt(205, 318);
  d.p.Frame(d.s.Frame(), r);
  ASSERT_TRUE(d.p.pending.accept);
  d.s.in.Clicked = false;
  // Leaves only the texts of the next frame, in which the question is drawn, for the search below.
  d.s.batch.ClearTexts();
  d.p.Frame(d.s.Frame(), r);
  view::Point oui{};
  for (const view::TextRun& t : d.s.batch.Texts()) {
    if (t.Text == "Oui") oui = {492 + t.Pen.X + 4, 100 + t.Pen.Y + 6};
  }
  d.click(oui.X, oui.Y);
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  // Exactly the two packets, in the order of the clicks: asking the question wrote nothing.
  EXPECT_EQ(live.written(), online::wire({"AB10", "Az"}));
}

}  // namespace
}  // namespace panels
