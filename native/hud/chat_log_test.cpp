// The chat log: wrapping, the scroll thumb and input, the layout cache and
// the item links of received lines, with fixed-width measures (6 a rune,
// 7 in bold).
#include "native/hud/chat_log.h"

#include <gtest/gtest.h>

#include "internal/base/system.h"
#include "internal/base/utf8.h"

namespace hud {
namespace {

// These lengths are at scale 1. The expectations on row positions below multiply them by 0.625, so
// a regular rune covers 3.75 banner units and a bold one 4.375.
const Measure regular = [](std::string_view t) { return 6.0 * double(base::RuneCount(t)); };
const Measure bold = [](std::string_view t) { return 7.0 * double(base::RuneCount(t)); };
// Stands in for the link measure, far wider than regular, so a row cut with the wrong measure
// cannot match by chance.
const Measure wide = [](std::string_view t) { return 20.0 * double(base::RuneCount(t)); };

// Rows may fill the width exactly. In the link case "[ab" takes 3 * 20 = 60 of 60 and stays whole,
// while "x [ab" would need 72 and breaks at its blank. The span 2 to 6 counts bytes of the whole
// text, so it must still apply to the rows that begin inside it. In the last case a width of 24
// holds four runes, which counting bytes would reduce to two.
TEST(ChatStyledRows, Wrapping) {
  struct testCase {
    const char* name;
    std::string text;
    std::vector<ChatItemSpan> spans;
    double width;
    std::vector<std::string> rows;
  } cases[] = {
      {"fits", "abc", {}, 100, {"abc"}},
      {"cut at the last blank", "aaa bbb ccc", {}, 54, {"aaa bbb", "ccc"}},
      {"a long word is cut inside", "abcdefghij", {}, 30, {"abcde", "fghij"}},
      {"a first rune always stays", "ab", {}, 3, {"a", "b"}},
      {"a continuation's leading blanks go", "aaaaa   bb", {}, 30, {"aaaaa", "bb"}},
      {"links measured wide, offsets in the whole text", "x [ab] y", {{2, 6, {}}}, 60, {"x", "[ab", "] y"}},
      {"two-byte runes count once", "ééé ééé", {}, 24, {"ééé", "ééé"}},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(chatStyledRows(c.text, regular, wide, c.spans, c.width), c.rows) << c.name;
  }
}

// The collapsed track starts at 37.05 and is 56 high. With 12 rows, 6 of them visible, the thumb
// takes half of it, 28, and sits at the bottom at scroll 0 (37.05 + 28 = 65.05) and at the top at
// the limit of 6. A hundred rows show the least height, 8. Raised, 35 rows just fit, so the thumb
// fills all 56 + 350 units.
TEST(ChatScrollBar, Thumb) {
  struct testCase {
    size_t rows;
    int64_t scroll;
    bool expanded;
    double top, height;
  } cases[] = {
      {3, 0, false, 37.05, 56},       {12, 0, false, 65.05, 28},       {12, 6, false, 37.05, 28},
      {100, 0, false, 37.05 + 48, 8}, {35, 0, true, 37.05 - 350, 406},
  };
  for (const testCase& c : cases) {
    ChatScroll s;
    s.rows.resize(c.rows);
    s.scroll = c.scroll;
    s.expanded = c.expanded;
    const auto [top, h] = s.thumb();
    EXPECT_DOUBLE_EQ(top, c.top) << c.rows << " rows, scroll " << c.scroll;
    EXPECT_DOUBLE_EQ(h, c.height) << c.rows << " rows";
  }
}

// A press sets both the click and the held button. The drag test needs the difference: it goes on
// with Left alone, and ends with neither.
window::Input clickAt() {
  window::Input in;
  in.Clicked = true;
  in.Left = true;
  return in;
}

// Twenty rows with 6 visible give a limit of 14. Scrolling counts back from the newest row, so the
// up arrow adds one and the down arrow takes one away, held between 0 and 14. A page is the 6
// visible rows: 0 becomes 6 above the thumb, 10 becomes 4 below it. Input that is not taken must
// leave the scroll alone.
TEST(ChatScrollBar, ArrowsPagesAndWheel) {
  window::Input wheel;
  wheel.Wheel = 3;
  struct testCase {
    const char* name;
    double x, y;
    window::Input in;
    int64_t from;
    bool taken;
    int64_t scroll;
  } cases[] = {
      {"up arrow", 5, 30, clickAt(), 0, true, 1},
      {"down arrow", 5, 95, clickAt(), 3, true, 2},
      {"down arrow at the newest", 5, 95, clickAt(), 0, true, 0},
      {"above the thumb: a page back", 5, 40, clickAt(), 0, true, 6},
      {"below the thumb: a page on", 5, 90, clickAt(), 10, true, 4},
      {"up at the limit", 5, 30, clickAt(), 14, true, 14},
      {"wheel over the log", 100, 50, wheel, 0, true, 3},
      {"wheel off the log", 400, 50, wheel, 0, false, 0},
      {"a click elsewhere", 100, 50, clickAt(), 2, false, 2},
  };
  for (const testCase& c : cases) {
    ChatScroll s;
    s.rows.resize(20);
    s.scroll = c.from;
    EXPECT_EQ(s.scrollInput(c.x, c.y, c.in), c.taken) << c.name;
    EXPECT_EQ(s.scroll, c.scroll) << c.name;
  }
}

TEST(ChatScrollBar, ThumbDragRoundsHalfAway) {
  ChatScroll s;
  s.rows.resize(16);  // limit 10, thumb 33.6 of a 56 track
  const auto [top, h] = s.thumb();
  // Grabbing one unit below the thumb's top is why the later positions keep the "+ 1": the drag
  // moves the thumb's top, not the pointer, along the track.
  ASSERT_TRUE(s.scrollInput(5, top + 1, clickAt()));
  ASSERT_TRUE(s.dragging);
  window::Input held;
  held.Left = true;
  // 0.55 of the free track up: 5.5 rows, rounded away from zero.
  const double free = 56 - h;
  // The offset comes from the measured height, so the fraction alone decides the result: 0.55 of a
  // limit of 10 is 5.5 rows, and 6 is expected.
  ASSERT_TRUE(s.scrollInput(5, top + 1 - 0.55 * free, held));
  EXPECT_EQ(s.scroll, 6);
  window::Input released;
  // The pointer has moved by the whole free track in the frame that lets go, so that last move
  // must be applied before the drag ends; otherwise the scroll would stay at 6.
  ASSERT_TRUE(s.scrollInput(5, top + 1 - free, released)) << "the release frame still drags";
  EXPECT_EQ(s.scroll, 10);
  EXPECT_FALSE(s.dragging);

  // Three rows are fewer than the 6 visible, so the limit is 0 and the track has no free length to
  // turn into rows. The bar still takes the click.
  ChatScroll few;
  few.rows.resize(3);
  ASSERT_TRUE(few.scrollInput(5, 60, clickAt()));
  EXPECT_FALSE(few.dragging) << "a thumb filling its track drags nothing";
}

// The defaults make an ordinary line from a named sender; the information line below overrides
// them with an empty name and id 0.
online::Message said(std::string name, std::string text, std::string channel = "*", int64_t id = 5) {
  online::Message m;
  m.Name = std::move(name);
  m.Text = std::move(text);
  m.Channel = std::move(channel);
  m.ID = id;
  return m;
}

// The steps share one ChatScroll and build on each other: each call to lay is judged against what
// the previous one left in the cache, so their order matters.
TEST(ChatLayout, CacheAndWhatItShows) {
  // The expected stamp is a clock time, so the zone is fixed first, and tzset makes the C library
  // read the new value.
  base::sys::SetEnv("TZ", "UTC");
  tzset();
  online::Chat chat;
  chat.Messages = {said("Jean", "salut"), said("", "Bienvenue", "i", 0), said("Ana", "on y va ?", "$")};
  // Runs parallel to Messages, one time for each. The first is 3725 seconds, 01:02:05, which the
  // stamp shows as 01:02.
  chat.ReceivedAt = {base::Time(int64_t(3600 + 125) * 1000000000, 1), base::Time(), base::Time()};
  std::array<bool, 8> muted{};
  catalog::Catalog cat;
  ChatScroll s;
  ChatOptions opt;
  // Captures by reference, so changes made to chat, muted and opt between calls are seen by the
  // next one.
  auto lay = [&](std::string_view message = "") {
    return s.layout(chat, muted, opt, "Hors ligne", message, cat, regular, bold);
  };
  auto texts = [&] {
    std::vector<std::string> out;
    for (const ChatLine& r : s.rows) out.push_back(r.text);
    return out;
  };
  ASSERT_TRUE(lay());
  EXPECT_EQ(texts(), (std::vector<std::string>{"Hors ligne", "Jean : salut", "Bienvenue", "(Groupe) Ana : on y va ?"}));
  EXPECT_EQ(s.rows[0].ink, (view::Colour{0, 153, 0}));
  EXPECT_EQ(s.rows[3].ink, (view::Colour{255, 153, 0}));
  EXPECT_EQ(s.rows[1].name, "Jean");
  EXPECT_EQ(s.rows[2].name, "") << "information lines tag nothing";
  EXPECT_FALSE(lay()) << "an idle frame lays nothing out";

  // Four rows become three. No message was added or removed, so the cache has to compare the
  // messages shown, not the whole history.
  muted[4] = true;
  ASSERT_TRUE(lay()) << "a mute hides its lines at once";
  EXPECT_EQ(texts().size(), 3u);
  muted[4] = false;
  ASSERT_TRUE(lay());

  // A changed option alone does not count as a change of what is shown; clearing the cached status
  // is the way to force a new layout.
  opt.timestamp = true;
  EXPECT_FALSE(lay()) << "the stamps show only after the status is cleared";
  s.status.clear();
  ASSERT_TRUE(lay());
  EXPECT_EQ(s.rows[1].text, "[01:02] Jean : salut");
  // The stamp is part of the prefix before the name: 8 runes * 6 * 0.625 = 30 units.
  EXPECT_DOUBLE_EQ(s.rows[1].from, 0.625 * regular("[01:02] "));

  ASSERT_TRUE(lay("Sort inconnu"));
  EXPECT_EQ(texts().back(), "Sort inconnu");
  EXPECT_EQ(s.rows.back().ink, (view::Colour{0, 0, 0}));

  chat.Messages[0].Notice = 1;
  // Repeats the message of the previous layout, so the changed Notice is the only thing that can
  // make this call return true.
  ASSERT_TRUE(lay("Sort inconnu"));
  EXPECT_EQ(s.rows[1].ink, (view::Colour{193, 0, 0})) << "the notice kind wins over the channel";
}

// The "F" line is hidden by index 2 of muted. The status row belongs to no message, so it is the
// one row left.
TEST(ChatLayout, PrivateLinesUseChannelTwo) {
  online::Chat chat;
  chat.Messages = {said("Jean", "psst", "F")};
  std::array<bool, 8> muted{};
  catalog::Catalog cat;
  ChatScroll s;
  s.layout(chat, muted, {}, "Hors ligne", "", cat, regular, bold);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[1].ink, (view::Colour{0, 102, 255}));
  muted[2] = true;
  s.layout(chat, muted, {}, "Hors ligne", "", cat, regular, bold);
  EXPECT_EQ(s.rows.size(), 1u);
}

TEST(ChatLinks, MarkersBecomeBracketedNames) {
  catalog::Catalog cat;
  cat.Items[39] = "Petite Amulette";
  cat.Items[40] = "Bâton";
  std::vector<online::Item> items = {{.ID = 0, .Template = 39, .Quantity = 1, .Slot = -1, .Effects = ""},
                                     {.ID = 0, .Template = 40, .Quantity = 1, .Slot = -1, .Effects = ""},
                                     {.ID = 0, .Template = 77, .Quantity = 1, .Slot = -1, .Effects = ""}};
  // A marker's number is an index into items. °2 has an item but no catalogue name, °5 is past the
  // end, the long number overflows 64 bits and the last sign has no digits; these must stay as
  // typed.
  auto [text, spans] = linkedChatText("Jean : ", "°0 et °1, °2, °5, °99999999999999999999 et °", items, cat);
  EXPECT_EQ(text, "Jean : [Petite Amulette] et [Bâton], °2, °5, °99999999999999999999 et °");
  ASSERT_EQ(spans.size(), 2u);
  // Spans count bytes from the start of head plus text, not of text alone. The first runs from 7
  // to 24, after the 7 bytes of "Jean : ", and the second from 28 to 36, the "â" taking two bytes.
  EXPECT_EQ(text.substr(spans[0].start, spans[0].end - spans[0].start), "[Petite Amulette]");
  EXPECT_EQ(text.substr(spans[1].start, spans[1].end - spans[1].start), "[Bâton]");
  EXPECT_EQ(spans[1].item.Template, 40);

  auto [plain, none] = linkedChatText("", "°0", items, catalog::Catalog{});
  EXPECT_EQ(plain, "°0") << "no catalogue, no links";
  EXPECT_TRUE(none.empty());
}

// The wrap dropped the blank at byte 6, so the second row starts at byte 7 of the text; matching
// rows to spans has to step over it. The text before the link is measured regular (3 * 6 = 18) and
// the link's part bold (3 * 7 = 21). Only a bracket that is on the row narrows the active part, on
// the left in the first row and on the right in the second.
TEST(ChatLinks, HitsOnWrappedRows) {
  const std::string text = "ab [cd ef] g";
  const std::vector<ChatItemSpan> spans = {{3, 10, {}}};
  std::vector<ChatLine> rows = chatTagLinks({"ab [cd", "ef] g"}, "", "", regular);
  markChatItems(rows, text, spans, regular, bold);
  ASSERT_EQ(rows[0].items.size(), 1u);
  ASSERT_EQ(rows[1].items.size(), 1u);
  const ChatItemHit& a = rows[0].items[0];
  EXPECT_DOUBLE_EQ(a.left, 0.625 * 18);
  EXPECT_DOUBLE_EQ(a.right, a.left + 0.625 * 21);
  EXPECT_DOUBLE_EQ(a.activeLeft, a.left + 0.625 * 7) << "after the bracket";
  EXPECT_DOUBLE_EQ(a.activeRight, a.right) << "the link goes on";
  EXPECT_EQ(a.start, 3u);
  EXPECT_EQ(a.end, 6u);
  const ChatItemHit& b = rows[1].items[0];
  EXPECT_DOUBLE_EQ(b.left, 0);
  EXPECT_DOUBLE_EQ(b.activeLeft, 0);
  EXPECT_DOUBLE_EQ(b.activeRight, b.right - 0.625 * 7);
  EXPECT_EQ(b.start, 0u);
  EXPECT_EQ(b.end, 3u);
}

// Both rows carry the full name, so pointing at either half finds the whole sender. Here link is a
// width, not a right edge: 8 runes on the first row, 3 on the second.
TEST(ChatLinks, SenderNameOverTwoRowsAndTheOwnName) {
  std::vector<ChatLine> rows = chatTagLinks({"(Groupe) Jean-Mic", "hel : salut"}, "(Groupe) ", "Jean-Michel", regular);
  EXPECT_EQ(rows[0].name, "Jean-Michel");
  EXPECT_DOUBLE_EQ(rows[0].from, 0.625 * 6 * 9);
  EXPECT_DOUBLE_EQ(rows[0].link, 0.625 * 6 * 8);
  EXPECT_EQ(rows[1].name, "Jean-Michel");
  EXPECT_DOUBLE_EQ(rows[1].from, 0);
  EXPECT_DOUBLE_EQ(rows[1].link, 0.625 * 6 * 3);

  ChatScroll s;
  s.rows = chatTagLinks({"Jean : salut"}, "", "Jean", regular);
  // The only row is the newest, at the bottom: y from 85.05 to 97.05.
  EXPECT_EQ(s.linkAt(23, 90, "aldo").first, "Jean");
  // Row text starts at x = 22 and "Jean" is 4 * 6 * 0.625 = 15 units wide, so the name ends at 37
  // and 38 misses it.
  EXPECT_EQ(s.linkAt(23 + 15, 90, "aldo").first, "") << "past the name";
  EXPECT_EQ(s.linkAt(23, 90, "JEAN").second, -1) << "the own name in any case";
  EXPECT_EQ(s.linkAt(23, 70, "aldo").second, -1) << "no row there";
}

}  // namespace
}  // namespace hud

#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"

namespace hud {
namespace {

// Measures with the batch's own font, so the hits agree with the text drawn, then checks both the
// recorded texts and the rendered pixels.
TEST(ChatDrawing, RowsFromTheBottomAndTheSenderUnderline) {
  testkit::ScreenFrame s(742, 557);
  view::Batch& b = s.batch;
  const Measure reg = [&b](std::string_view t) { return b.Width(t); };
  ChatScroll log;
  log.rows = chatTagLinks({"Jean : [Baton] ici"}, "", "Jean", reg);
  const std::vector<ChatItemSpan> spans = {{7, 14, {}}};
  const Measure bo = [&b](std::string_view t) { return b.BoldWidth(t); };
  markChatItems(log.rows, "Jean : [Baton] ici", spans, reg, bo);
  // The underline takes the row's ink, so a known colour makes it recognisable in the image.
  log.rows[0].ink = {0, 102, 255};
  const ChatItemHit h = log.rows[0].items[0];
  // The pointer on the link's active part, in the bottom row (85.05 to 97.05).
  log.draw(b, 0, 0, 1, 22 + (h.activeLeft + h.activeRight) / 2, 90, "Moi");
  // The row is drawn in three pieces because the link switches to bold; each piece has to start
  // where the measures put it.
  ASSERT_EQ(b.Texts().size(), 3u);
  EXPECT_EQ(b.Texts()[0].Text, "Jean : ");
  EXPECT_FALSE(b.Texts()[0].Bold);
  EXPECT_EQ(b.Texts()[1].Text, "[Baton]");
  EXPECT_TRUE(b.Texts()[1].Bold);
  EXPECT_DOUBLE_EQ(b.Texts()[1].Pen.X, 22 + h.left);
  EXPECT_DOUBLE_EQ(b.Texts()[1].Pen.Y, 85.05 + 1.425);
  EXPECT_EQ(b.Texts()[2].Text, " ici");
  imaging::Image img =
      testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 742, 557);
  const imaging::RGBA blue{0, 102, 255, 255};
  EXPECT_EQ(img.At(int(22 + h.activeLeft + 1), 97), blue) << "the link's underline";
  EXPECT_NE(img.At(int(22 + h.left), 97), blue) << "not under its bracket";
  EXPECT_NE(img.At(int(22 + log.rows[0].from + 1), 97), blue) << "the sender is not under the pointer";

  // Without this the link's underline from the first drawing would be rendered again in the second
  // image.
  b.Vertices.clear();
  log.draw(b, 0, 0, 1, 23, 90, "Moi");
  img = testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 742, 557);
  EXPECT_EQ(img.At(23, 97), blue) << "the sender's underline";
}

}  // namespace
}  // namespace hud
