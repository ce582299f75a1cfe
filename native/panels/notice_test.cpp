/*
 * Checks the wrapping of notice runs, the hit tests of the OK buttons and the boxes the Panel
 * draws. The wrapping cases use made-up measures, so expected breaks can be counted by hand and
 * need no font. The drawing cases fill a batch, then read back its quads and traced texts. Box
 * positions and hit tests are checked against the same numbers, so a lift changed on one side
 * alone shows up here.
 */
#include "native/panels/notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/panels/panels_test_support.h"
#include "testkit/png.h"

namespace panels {
namespace {

using online::NoticeRun;

// Every call measures 10 whatever the text, so at width 100 a line holds exactly ten characters.
double tenEach(std::string_view) { return 10; }

// Keeps only the plain characters; widths and styles are compared in tests of their own.
std::vector<std::string> texts(const std::vector<NoticeLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.Text);
  return out;
}

TEST(WrapNotice, BreaksAtSpacesAndForcedBreaks) {
  using lines = std::vector<std::string>;
  // A case with no runs and a case with one empty run both expect a single blank line, since
  // WrapNotice never returns an empty vector.
  struct {
    std::vector<NoticeRun> runs;
    lines want;
  } cases[] = {
      {{}, {""}},
      {{{""}}, {""}},
      {{{"abcd efghijk"}}, {"abcd", "efghijk"}},
      {{{"abcdefghijkl"}}, {"abcdefghij", "kl"}},
      {{{"abcdefghij klm"}}, {"abcdefghij", "klm"}},  // the space at the break is dropped
      {{{"ab cd\r\nef\n"}}, {"ab cd", "ef", ""}},
      {{{"abc defghijk"}}, {"abc", "defghijk"}},
      {{{"abc defghi jk"}}, {"abc defghi", "jk"}},  // exactly full, then a space
      {{{"ab"}, {" cd"}}, {"ab cd"}},               // runs continue one line
      {{{"ab\n\ncd"}}, {"ab", "", "cd"}},
  };
  // Overflow is strict: "abc defghi" fills 100 exactly and stays whole, and the space after it
  // becomes the break.
  for (auto& c : cases) EXPECT_EQ(texts(WrapNotice(c.runs, tenEach, tenEach, 100)), c.want);
}

TEST(WrapNotice, AnOverWideCharacterStandsAlone) {
  auto wide = [](std::string_view c) { return c == "W" ? 150.0 : 10.0; };
  // "W" doesn't fit after "a", so "a" is emitted; then 150 + 10 is over 100 and "b" moves down
  // too.
  EXPECT_EQ(texts(WrapNotice(std::vector<NoticeRun>{{"aWb"}}, wide, wide, 100)),
            (std::vector<std::string>{"a", "W", "b"}));
  // With nothing before it, the wide character must not leave a blank line ahead of itself.
  EXPECT_EQ(texts(WrapNotice(std::vector<NoticeRun>{{"W"}}, wide, wide, 100)), (std::vector<std::string>{"W"}));
}

TEST(WrapNotice, BrokenUtf8ReadsAsOneReplacementPerByte) {
  std::vector<std::string> measured;
  auto note = [&](std::string_view c) {
    measured.emplace_back(c);
    return 10.0;
  };
  // C3 lacks its continuation byte, FF is never valid, and E2 82 is a three-byte sequence cut
  // short, which makes four replacements. The literal is split because "b" is a hex digit and
  // would otherwise be read as part of the last escape.
  auto out = WrapNotice(std::vector<NoticeRun>{{"a\xC3\xFF\xE2\x82"
                                                "b"}},
                        note, note, 1000);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Text, "a\uFFFD\uFFFD\uFFFD\uFFFDb");
  // The measure must be handed the replacement character, not the broken byte, so that widths
  // match what is drawn.
  EXPECT_EQ(measured, (std::vector<std::string>{"a", "\uFFFD", "\uFFFD", "\uFFFD", "\uFFFD", "b"}));
}

TEST(WrapNotice, ThousandsOfLinesStayLines) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "ligne\n";
  auto out = WrapNotice(std::vector<NoticeRun>{{text}}, tenEach, tenEach, 100);
  // 5000 line feeds give 5000 lines, and the blank one after the last feed makes 5001.
  EXPECT_EQ(out.size(), 5001u);
}

// The first two runs share a style and join into "abcd". "ef" and "g" differ in blue, so they stay
// apart.
TEST(WrapNotice, MergesRunsOfOneStyle) {
  const std::vector<NoticeRun> runs = {{"ab", true}, {"cd", true}, {"ef", false, false, true}, {"g"}};
  auto out = WrapNotice(
      runs, tenEach, [](std::string_view) { return 12.0; }, 1000);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].Runs.size(), 3u);
  EXPECT_EQ(out[0].Runs[0], (NoticeRun{"abcd", true}));
  EXPECT_EQ(out[0].Runs[1], (NoticeRun{"ef", false, false, true}));
  // Four bold characters at 12 and three regular ones at 10 make 78, which shows that each run
  // used its own measure.
  EXPECT_DOUBLE_EQ(out[0].Width, 4 * 12 + 3 * 10);
}

// Each line after the first lowers the button by 7: two lines put it at 305, and 32 or more at 298
// + 7 * 31 = 515. Zero lines behave like one. The bottom and right edges are outside.
TEST(NoticeOK, TheButtonMovesDownWithTheLinesUpTo32) {
  struct {
    size_t lines;
    double y;
    bool hit;
  } cases[] = {
      {1, 298, true},  {1, 315.9, true},  {1, 316, false},  {2, 298, false}, {2, 305, true},
      {40, 515, true}, {40, 532.9, true}, {40, 533, false}, {32, 515, true}, {0, 298, true},
  };
  for (auto& c : cases) EXPECT_EQ(NoticeOK(322, c.y, c.lines), c.hit) << c.lines << " " << c.y;
  EXPECT_FALSE(NoticeOK(321.9, 300, 1));
  EXPECT_FALSE(NoticeOK(422, 300, 1));
}

// The job button spans y from 298 up to 316 and the player's from 319 up to 337, so 316 falls
// between them and hits neither.
TEST(LevelPopups, HitTests) {
  struct tc {
    double x, y;
    bool job, player;
  };
  for (const tc& t : {tc{322, 298, true, false}, tc{421.9, 315.9, true, false}, tc{422, 300, false, false},
                      tc{321.9, 300, false, false}, tc{322, 319, false, true}, tc{322, 336.9, false, true},
                      tc{322, 337, false, false}, tc{322, 316, false, false}}) {
    EXPECT_EQ(JobLevelOK(t.x, t.y), t.job) << t.x << "," << t.y;
    EXPECT_EQ(PlayerLevelOK(t.x, t.y), t.player) << t.x << "," << t.y;
  }
}

// The popups on a 742 x 557 client: stage units are client pixels.
struct popupDesk {
  // At this size the stage scale is 1 and both offsets are 0, so expected values can be written in
  // stage units.
  testkit::ScreenFrame s{742, 557};
  Panel p;
  popupDesk() { s.batch.TraceTexts(); }
  // A panel with the named art.
  void art(std::initializer_list<std::string_view> names) {
    // The batch is replaced here, which drops what was drawn and the tracing set up by the
    // constructor. It has to be called before drawing, and tracing is switched on again after
    // packing.
    auto tiles = std::make_shared<std::map<std::string, view::TileRef, std::less<>>>();
    s.batch = view::Batch{};
    for (std::string_view n : names) {
      (*tiles)[std::string(n)] = s.batch.Add(actors::Picture{testkit::SolidImage(8, 107, {9, 9, 9, 255})}, 0, 0);
    }
    EXPECT_TRUE(s.batch.Pack());
    s.batch.TraceTexts();
    p.art.backgrounds = tiles;
  }
  std::vector<quad> drawn() const { return quads(s.batch); }
};

// Compares corners with a small tolerance because the vertices are stored as floats.
bool near(const quad& q, double x, double y, double w, double h) {
  return std::abs(q.x0 - x) < 1e-3 && std::abs(q.y0 - y) < 1e-3 && std::abs(q.x1 - x - w) < 1e-3 &&
         std::abs(q.y1 - y - h) < 1e-3;
}

// Expected values follow from the lift L: top 225 - L, height 107 + 2 * L, button 298 + L. Three
// lines give L = 14, hence 211, 135 and 312; forty count as 32 and give L = 217, hence 8, 541 and
// 515.
TEST(LevelPopups, BoxGeometryByLift) {
  struct tc {
    std::string name;
    size_t lines;  // 0: the player popup; -1: the job popup
    double top, h, ok;
  };
  const std::vector<tc> cases = {
      {"job", size_t(-1), 225, 107, 298}, {"player", 0, 204, 149, 319},     {"one line", 1, 225, 107, 298},
      {"three lines", 3, 211, 135, 312},  {"forty lines", 40, 8, 541, 515},
  };
  for (const tc& t : cases) {
    popupDesk d;
    std::vector<NoticeLine> lines(t.lines == size_t(-1) ? 0 : t.lines, NoticeLine{{{"x"}}, 10, "x"});
    if (t.lines == size_t(-1)) {
      d.p.DrawJobLevel(d.s.batch, {2, 10, 1}, false, d.s.in);
    } else if (t.lines == 0) {
      d.p.DrawPlayerLevel(d.s.batch, 12, false, d.s.in);
    } else {
      d.p.DrawNotice(d.s.batch, "Titre", lines, false, d.s.in);
    }
    const std::vector<quad> q = d.drawn();
    ASSERT_GE(q.size(), 4u) << t.name;
    EXPECT_TRUE(near(q[0], 0, 0, 742, 557)) << t.name << ": the veil";
    EXPECT_EQ(q[0].c, palette::halfBlack);
    EXPECT_TRUE(near(q[1], 203, t.top, 336, t.h)) << t.name << ": " << q[1].y0 << " " << q[1].y1;
    EXPECT_EQ(q[1].c, palette::white) << t.name << ": the box without art";
    bool ok = false;
    // Without art the button shows a quad one unit in from the left and right, hence 323 and 98 in
    // place of 322 and 100.
    for (const quad& k : q) ok = ok || near(k, 322 + 1, t.ok, 98, 18);
    EXPECT_TRUE(ok) << t.name << ": the plain OK button";
    // The drawing and the hit test must stop at the same 32 lines, or the button would be drawn
    // where clicks miss it.
    if (t.lines == 40) {
      size_t drawn = 0;
      for (const view::TextRun& r : d.s.batch.Texts()) drawn += r.Text == "x";
      EXPECT_EQ(drawn, 32u);
      EXPECT_TRUE(NoticeOK(330, 515, 40));
      EXPECT_FALSE(NoticeOK(330, 533, 40));
    }
  }
  popupDesk d;
  d.p.DrawNotice(d.s.batch, "Titre", {}, false, d.s.in);
  EXPECT_TRUE(d.s.batch.Vertices.empty()) << "no lines, no veil";
}

TEST(LevelPopups, ArtInBandsAndTheOkArt) {
  struct tc {
    std::string name;
    size_t lines;
    size_t pictures;  // quads of the box art
  };
  // One line has no lift, so the picture is drawn once; from two lines on, the middle band
  // appears.
  for (const tc& t : {tc{"one line: stretched once", 1, 1}, tc{"two lines: three bands", 2, 3}}) {
    popupDesk d;
    d.art({"JobLevel", "JobOkUp", "JobOkDown"});
    const std::vector<NoticeLine> lines(t.lines, NoticeLine{{{"x"}}, 10, "x"});
    d.p.DrawNotice(d.s.batch, "Titre", lines, false, d.s.in);
    const std::vector<quad> q = d.drawn();
    const double lift = 7.0 * double(t.lines - 1);
    ASSERT_GT(q.size(), 1 + t.pictures);
    // Quad 0 is the veil, so the art takes quads 1 to t.pictures. The first gives the box's top
    // and the last its bottom, 225 + 107 + lift = 332 + lift.
    EXPECT_EQ(q[1].y0, 225 - lift) << t.name;
    EXPECT_EQ(q[t.pictures].y1, 332 + lift) << t.name;
    for (const quad& k : q) EXPECT_NE(k.c, palette::paleKhaki) << t.name << ": no fallback box";
    bool okArt = false;
    for (const quad& k : q) okArt = okArt || near(k, 322, 298 + lift, 100, 18);
    EXPECT_TRUE(okArt) << t.name;
    EXPECT_TRUE(testkit::Drew(d.s.batch, "Ok"));
  }
}

TEST(LevelPopups, LevelTexts) {
  popupDesk d;
  d.p.DrawPlayerLevel(d.s.batch, 12, false, d.s.in);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Informations"));
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Tu passes niveau 12"));
  // The job name contains "%2" itself, so a second pass over the filled text would put the level
  // into the name.
  d.p.jobs.names = std::make_shared<std::map<int64_t, std::string>>(std::map<int64_t, std::string>{{99, "Maître %2"}});
  d.p.DrawJobLevel(d.s.batch, {99, 5, 1}, false, d.s.in);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Ton métier Maître %2 passe niveau 5."))
      << "the inserted name is not replaced again";
  d.p.texts = std::make_shared<textTable>(textTable{{"NEW_LEVEL", "Bravo !\\nNiveau %1 %1"}, {"OK", "D'accord"}});
  // Forgets the texts of the earlier popups so that find sees only the next one.
  d.s.batch.ClearTexts();
  d.p.DrawPlayerLevel(d.s.batch, 7, false, d.s.in);
  const std::vector<view::TextRun>& runs = d.s.batch.Texts();
  auto find = [&](std::string_view text) -> const view::TextRun* {
    for (const view::TextRun& r : runs) {
      if (r.Text == text) return &r;
    }
    return nullptr;
  };
  const view::TextRun* first = find("Bravo !");
  const view::TextRun* second = find("Niveau 7 7");
  ASSERT_TRUE(first && second);
  // The break mark in the text has to start a new row, 14 units further down.
  EXPECT_NEAR(second->Pen.Y - first->Pen.Y, 14, 0.6) << "the pieces stand on two lines";
  EXPECT_TRUE(find("D'accord"));
}

TEST(NoticeLine, DrawsBlueAndUnderlinedRuns) {
  testkit::ScreenFrame s;
  s.batch.TraceTexts();
  // Width is left at 0 on purpose of the check on Pen.X below: Draw must measure the runs itself.
  const NoticeLine line{{{"ab", false, true, false}, {"cd", true, false, true}}, 0, "abcd"};
  line.Draw(s.batch, 10, 20, 2, 3, palette::ink);
  ASSERT_EQ(s.batch.Texts().size(), 2u);
  EXPECT_EQ(s.batch.Texts()[0].Tint, palette::ink);
  EXPECT_EQ(s.batch.Texts()[1].Tint, (colour{0, 0, 255, 255}));
  EXPECT_TRUE(s.batch.Texts()[1].Bold);
  const double advance = s.batch.Width("ab") * 2;
  EXPECT_NEAR(s.batch.Texts()[1].Pen.X, 10 + advance, 1e-9);
  bool underline = false;
  for (const quad& q : quads(s.batch)) {
    // At scale 2 the bar starts at 20 + 18 * 2 = 56 and ends at 59, since the thickness of 3 isn't
    // scaled.
    underline =
        underline || (std::abs(q.x0 - 10) < 1e-3 && std::abs(q.y0 - 56) < 1e-3 &&
                      std::abs(q.x1 - 10 - advance) < 1e-3 && std::abs(q.y1 - 59) < 1e-3 && q.c == palette::ink);
  }
  EXPECT_TRUE(underline);
}

}  // namespace
}  // namespace panels
