/*
 * Draws the panel widgets into a test batch and reads back the texts, pens and vertex counts they
 * leave there. The kit fixture owns the batch, the input and the text cache; its canvases only
 * point at them, so a test can change the input between calls and the next widget sees it. Text
 * layouts are checked against widths measured through the same canvas, which keeps the
 * expectations free of fixed glyph sizes. A click or key is simulated by setting the input's
 * flags, and these stay set until the test clears them.
 */
#include "native/panels/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"
#include "testkit/screen_frame.h"

namespace panels {
namespace {

// The canvases made by at() hold raw pointers into this object, so it must outlive them.
struct kit {
  testkit::ScreenFrame s{742, 557};
  ui::TextCache cache;
  canvas at(double x, double y, double scale = 1, double ox = 0, double oy = 0) {
    return canvas{&s.batch, x, y, true, &s.in, scale, ox, oy, &cache};
  }
  // Needs at least one text in the batch, as back() of an empty list is undefined.
  const view::TextRun& last() const { return s.batch.Texts().back(); }
};

TEST(Write, CutsToTheWidthLessTwo) {
  kit k;
  const canvas c = k.at(0, 0);
  const std::string text = "Une phrase bien trop longue pour sa boîte";
  const double full = c.width(regularFont, text);
  const double w = full / 2;
  c.write(regularFont, text, 0, 0, w);
  const std::string drawn = k.last().Text;
  ASSERT_TRUE(drawn.ends_with("..."));
  const std::string kept = drawn.substr(0, drawn.size() - 3);
  EXPECT_TRUE(text.starts_with(kept));
  // The dots count towards the width: the cut text and its "..." together must fit in w - 2.
  EXPECT_LE(c.width(regularFont, drawn), w - 2);
  // One more character would not fit.
  const std::string more = text.substr(0, kept.size() + 1) + "...";
  EXPECT_GT(c.width(regularFont, more), w - 2);
  c.write(regularFont, text, 0, 0, 0);
  EXPECT_EQ(k.last().Text, text) << "width 0 never cuts";
  c.write(regularFont, "abc", 0, 0, 1);
  EXPECT_EQ(k.last().Text, "...") << "nothing fits: only the dots";
}

TEST(Write, PadsByAlignmentAndSitsOnTheBaseline) {
  kit k;
  const canvas c = k.at(0, 0, 0);  // scale 0: no snapping
  const double m = c.width(regularFont, "abc");
  struct tc {
    int align;
    double x;
  };
  // With 2 units of padding in a box from 10 to 110, the left text starts at 12, the centred one
  // at 60 - m / 2, and the right one ends at 108.
  for (const tc& t : {tc{0, 10 + 2}, tc{1, 10 + (100 - m) / 2}, tc{2, 10 + 100 - 2 - m}}) {
    fontStyle f = regularFont;
    f.align = t.align;
    c.write(f, "abc", 10, 20, 100);
    EXPECT_DOUBLE_EQ(k.last().Pen.X, t.x) << t.align;
    // For size 10 this is 3 + 20 + 10.05859375 - 10.625 = 22.43359375; the last term is 17 times
    // the text scale of 10 / 16 = 0.625.
    EXPECT_DOUBLE_EQ(k.last().Pen.Y, 3 + 20 + 10 * 1.005859375 - 17 * 10.0 / 16);
    EXPECT_DOUBLE_EQ(k.last().Scale, 10.0 / 16);
  }
  c.write(boldFont, "abc", 0, 0, 0);
  EXPECT_TRUE(k.last().Bold);
}

TEST(Write, SnapsTheStartToWholePixels) {
  kit k;
  struct tc {
    double scale, origin, x;
  };
  for (const tc& t : {tc{1, 0, 10.3}, tc{1.5, 7, 10.3}, tc{1.5, 0.25, 3.1}}) {
    const canvas c = k.at(0, 0, t.scale, t.origin, t.origin);
    c.write(regularFont, "a", t.x, t.x, 0);
    // Maps the pen from window units back to pixels, where the rounding must show.
    const double px = k.last().Pen.X * t.scale + t.origin;
    // Adding 10.625 undoes the shift subtracted from the pen, since it is the height before that
    // shift that lands on a whole pixel.
    const double top = (k.last().Pen.Y + 17 * 10.0 / 16) * t.scale + t.origin;
    EXPECT_NEAR(px, std::round(px), 1e-9) << t.scale;
    EXPECT_NEAR(top, std::round(top), 1e-9) << t.scale;
    // Rounding moves the start by at most half a pixel, which is 0.5 / scale units: a third of a
    // unit at scale 1.5.
    EXPECT_NEAR(k.last().Pen.X, t.x + 2, 0.5 / t.scale + 1e-9);
  }
}

TEST(Wrap, BuildsLinesGreedilyByWords) {
  kit k;
  const canvas c = k.at(0, 0);
  const double a = c.width(regularFont, "a");
  EXPECT_EQ(c.wrap(regularFont, "a b", a + 1), (std::vector<std::string>{"a", "b"}));
  // A line exactly as wide as the limit still fits.
  EXPECT_EQ(c.wrap(regularFont, "a b", c.width(regularFont, "a b")), (std::vector<std::string>{"a b"}));
  // A word wider than the limit stands whole on its own line, not split.
  EXPECT_EQ(c.wrap(regularFont, "incassable", 1), (std::vector<std::string>{"incassable"}));
  EXPECT_TRUE(c.wrap(regularFont, " \n\t ", 100).empty());
  EXPECT_EQ(c.wrap(regularFont, "été\nà  l'île", 1000), (std::vector<std::string>{"été à l'île"}));
}

TEST(ShortText, CountsCodePoints) {
  const std::string thirty = "ééééééééééaaaaaaaaaabbbbbbbbbb";
  // The text is 40 bytes but 30 code points, so a limit of 28 keeps 25 of them (ten é, ten a, five
  // b) and adds the dots.
  EXPECT_EQ(shortText(thirty, 28), "ééééééééééaaaaaaaaaabbbbb...");
  EXPECT_EQ(shortText(thirty, 30), thirty);
  EXPECT_EQ(shortText("abcdef", 3), "...");
}

TEST(SmallOperations, Table) {
  EXPECT_EQ(spaced(1234567), "1 234 567");
  EXPECT_EQ(spaced(999), "999");
  // The sign is not counted as a digit, so three digits after it bring no blank.
  EXPECT_EQ(spaced(-123), "-123");
  EXPECT_EQ(spaced(-1234), "-1 234");
  EXPECT_EQ(spaced(-1000), "-1 000");
  EXPECT_EQ(spaced(0), "0");
  // The lowest value has no positive counterpart in 64 bits, so a plain negation before formatting
  // would overflow.
  EXPECT_EQ(spaced(INT64_MIN), "-9 223 372 036 854 775 808");
  // The result is a fraction held between 0 and 1, and a whole of 0 gives 0 instead of dividing.
  EXPECT_EQ(percent(5, 0), 0);
  EXPECT_EQ(percent(15, 10), 1);
  EXPECT_EQ(percent(-5, 10), 0);
  EXPECT_EQ(pair(-3, 4), "-3 / 4");
  // Alpha fades with the other channels and is truncated, not rounded: 255 * 0.5 = 127.5 gives
  // 127.
  EXPECT_EQ(fade(palette::ink, 0.5), (colour{40, 37, 30, 127}));
  EXPECT_EQ(fade(palette::white, 0.45).A, 114);
  // The "%2" brought in by the first parameter is left alone, because inserted text is not scanned
  // again.
  EXPECT_EQ(substitute("%1 de %2", "%2", "x"), "%2 de x") << "one pass";
  catalog::Texts names{{1, "Épée"}, {2, ""}};
  EXPECT_EQ(label(names, 1, "Objet"), "Épée");
  // An empty name counts as missing and takes the fallback, like an unknown id.
  EXPECT_EQ(label(names, 2, "Objet"), "Objet");
  EXPECT_EQ(label(names, 3, "Objet"), "Objet");
}

TEST(Scroll, ArrowsDragAndClamp) {
  kit k;
  Panel p;
  struct tc {
    std::string name;
    double x, y;
    bool clicked, held;
    int64_t first, want;
  };
  // A bar at (100, 50), 124 tall: track 100 long between the arrows.
  const std::vector<tc> cases = {
      {"up arrow", 105, 55, true, false, 3, 2},
      {"up arrow at the top", 105, 55, true, false, 0, 0},
      {"down arrow", 105, 170, true, false, 3, 4},
      {"down arrow at the end", 105, 170, true, false, 10, 10},
      {"drag to the top of the track", 105, 62, false, true, 5, 0},
      {"drag past the end", 113, 161, false, true, 0, 10},
      {"drag beside the bar", 120, 100, false, true, 5, 5},
      {"no button", 105, 100, false, false, 4, 4},
      {"a first past the end is clamped", 0, 0, false, false, 30, 10},
  };
  // With 5 of 15 rows visible the first row ranges from 0 to 10. The drag at x = 113 lies just
  // beyond the 12-unit bar and still counts; the one at x = 120 does not.
  for (const tc& t : cases) {
    k.s.in.Clicked = t.clicked;
    k.s.in.Left = t.held;
    const canvas c = k.at(t.x, t.y);
    EXPECT_EQ(scroll(c, p, t.first, 5, 15, 100, 50, 124), t.want) << t.name;
  }
  k.s.in.Clicked = false;
  k.s.in.Left = false;
  const size_t before = k.s.batch.Vertices.size();
  // When all rows fit, the stored first row is dropped to 0 as well.
  EXPECT_EQ(scroll(k.at(0, 0), p, 3, 5, 5, 100, 50, 124), 0);
  EXPECT_EQ(k.s.batch.Vertices.size(), before) << "nothing to scroll draws nothing";
}

TEST(Balloon, StaysInsideItsBounds) {
  kit k;
  struct tc {
    std::string name;
    double px, py;
  };
  for (const tc& t :
       {tc{"middle", 200, 200}, tc{"right edge", 395, 200}, tc{"top edge", 200, 5}, tc{"bottom right", 399, 299}}) {
    // Clears the previous case, so that front() below is the first line of this balloon.
    k.s.batch.ClearTexts();
    const canvas c = k.at(t.px, t.py);
    c.balloonBounds("Une aide assez longue pour deux lignes peut-être", 100, 0, 300, 300);
    ASSERT_FALSE(k.s.batch.Texts().empty()) << t.name;
    double widest = 0;
    for (const auto& r : k.s.batch.Texts()) widest = std::max(widest, c.width(regularFont, r.Text));
    // The pen stands 4 units right of the balloon and snaps to pixels.
    const double left = k.s.batch.Texts().front().Pen.X - 4;
    EXPECT_GE(left, 100 - 0.5) << t.name;
    EXPECT_LE(left + 8 + widest, 400 + 0.5) << t.name;
    // Undoes the pen offset of a size 10 text, then adds 1 because the first line is written 1
    // unit above the balloon's top.
    const double top = k.s.batch.Texts().front().Pen.Y - (3 + 10 * 1.005859375 - 17 * 10.0 / 16) + 1;
    EXPECT_GE(top, -0.5) << t.name;
    EXPECT_LE(top + 12 * double(k.s.batch.Texts().size()) + 6, 300 + 0.5) << t.name;
  }
  // A short tip stands right of the pointer and above it.
  k.s.batch.ClearTexts();
  k.at(200, 200).balloonBounds("Aide", 100, 0, 300, 300);
  ASSERT_EQ(k.s.batch.Texts().size(), 1u);
  EXPECT_NEAR(k.s.batch.Texts()[0].Pen.X - 4, 212, 0.5);
  // One line makes a balloon 12 + 6 = 18 units tall; 4 units above a pointer at 200, its top is at
  // 178.
  EXPECT_NEAR(k.s.batch.Texts()[0].Pen.Y - (3 + 10 * 1.005859375 - 17 * 10.0 / 16) + 1, 200 - 18 - 4, 0.5);
  k.s.batch.ClearTexts();
  k.at(0, 0).balloonBounds("   ", 0, 0, 300, 300);
  EXPECT_TRUE(k.s.batch.Texts().empty());
}

TEST(Confirm, GrowsByLineAndAnswers) {
  kit k;
  recordingRequests r;
  Panel p;
  // Returns the pen height of the accepting button, or -1 when it was not drawn. The pointer at
  // -100 keeps the dialog from being hovered.
  auto okY = [&](const std::string& question) {
    p.pending = {question, [](Requests& rq) { return rq.character.ResetStats(); }};
    k.s.batch.ClearTexts();
    confirm(p, k.at(-100, -100), r, 490, 414);
    for (const auto& t : k.s.batch.Texts()) {
      if (t.Text == "Confirmer" || t.Text == "Oui") return t.Pen.Y;
    }
    return -1.0;
  };
  const double two = okY("un\ndeux");
  const double three = okY("un\ndeux\ntrois");
  // A box 12 units taller around the same centre moves its lower edge, and the button with it, by
  // 6; the tolerance covers the pixel snapping.
  EXPECT_NEAR(three - two, 6, 1) << "the box grows 12 units, centred";
  EXPECT_TRUE(testkit::Drew(k.s.batch, "Confirmer"));
  // The reset question is answered by "Oui" and "Non" instead of "Confirmer".
  okY(std::string(resetQuestion));
  EXPECT_TRUE(testkit::Drew(k.s.batch, "Oui"));
  EXPECT_TRUE(testkit::Drew(k.s.batch, "Non"));
  EXPECT_TRUE(r.calls.empty());

  // Escape closes without running; accepting runs and keeps the refusal.
  k.s.in.Pressed.Add(ui::key::Escape);
  p.pending = {"q", [](Requests& rq) { return rq.character.ResetStats(); }};
  confirm(p, k.at(-100, -100), r, 490, 414);
  EXPECT_FALSE(p.pending.accept);
  EXPECT_TRUE(r.calls.empty());
  // Without this the Escape still held in the input would close the next question too.
  k.s.in.Pressed.Clear();
  // The corner of the one-line dialog, (135, 164); the clicks below fall at (155, 214) to accept
  // and (255, 214) to cancel.
  const double x0 = 490 / 2 - 110, y0 = 414 / 2 - 43;
  r.refuse["ResetStats"] = "Impossible en combat";
  k.s.in.Clicked = true;
  p.pending = {"q", [](Requests& rq) { return rq.character.ResetStats(); }};
  confirm(p, k.at(x0 + 20, y0 + 50), r, 490, 414);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"ResetStats"}));
  EXPECT_EQ(p.Message, "Impossible en combat");
  // The question is closed even though the request was refused; only the message remains.
  EXPECT_FALSE(p.pending.accept);
  p.pending = {"q", [](Requests& rq) { return rq.character.ResetStats(); }};
  confirm(p, k.at(x0 + 120, y0 + 50), r, 490, 414);
  EXPECT_EQ(r.calls.size(), 1u) << "cancel runs nothing";
  EXPECT_FALSE(p.pending.accept);
}

TEST(Buttons, FallBackWithoutArt) {
  kit k;
  Panel p;
  k.s.in.Clicked = true;
  EXPECT_TRUE(plus(p, k.at(10, 10), 10, 10));
  EXPECT_TRUE(testkit::Drew(k.s.batch, "+"));
  EXPECT_TRUE(plus(p, k.at(8, 8), 10, 10)) << "the hover area starts 2 units before";
  EXPECT_FALSE(plus(p, k.at(24, 10), 10, 10));
  EXPECT_TRUE(actionIcon(p, k.at(27, 27), true, 10, 10));
  // Not the same area as above: with the reset flag the pointer may be 17 units in, while without
  // it 13 units already miss.
  EXPECT_FALSE(actionIcon(p, k.at(23, 23), false, 10, 10));
  k.s.in.Clicked = false;
  EXPECT_FALSE(plus(p, k.at(10, 10), 10, 10));
}

TEST(TextCache, AnUnchangedTextIsMeasuredOnce) {
  kit k;
  const canvas c = k.at(0, 0);
  c.write(regularFont, "Ton inventaire", 0, 0, 60);
  c.write(regularFont, "Ton inventaire", 0, 0, 60);
  c.wrap(regularFont, "deux mots", 30);
  c.wrap(regularFont, "deux mots", 30);
  // Two layouts for four calls: one for the cut text, one for the wrap. The bold write below adds
  // a third, since the style is part of what is remembered.
  EXPECT_EQ(k.cache.Layouts(), 2u);
  c.write(boldFont, "Ton inventaire", 0, 0, 60);
  EXPECT_EQ(k.cache.Layouts(), 3u);
}

}  // namespace
}  // namespace panels
