/*
 * Checks the news list from the bytes of the document to the opened link. The first tests call the
 * parsing and cleaning functions directly with text; the LoadNews tests go through files in a
 * temporary folder, as icons are judged by their bytes on disk. The LoginNews tests put rows
 * straight into the form and drive frames, where press, drag and scroll position carry over from
 * one frame to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "native/startui/startui_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/opener.h"
#include "testkit/png.h"
#include "testkit/start_writer.h"
#include "testkit/tempdir.h"

namespace startui {
namespace {

// Both helpers join text without escaping it, so a case can pass entities, broken markup or raw
// bytes through to the parser.
std::string rss(const std::string& items) { return "<rss><channel>" + items + "</channel></rss>"; }
std::string item(const std::string& title) { return "<item><title>" + title + "</title></item>"; }

// readNews reports no error: a refused document shows as 0 rows. One fault inside the root costs
// the whole list, even where a good item comes before it.
TEST(ReadNews, StrictDocuments) {
  struct Case {
    std::string name, doc;
    size_t rows;
  };
  // Wraps the text 300 times. The case below puts it after a good item, which is lost with it.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep = "<x>" + deep + "</x>";
  // Six items more than readNews keeps; it stops at 64 and returns those, so a long list is
  // shortened and not refused.
  std::string seventy;
  for (int i = 0; i < 70; ++i) seventy += item("t" + std::to_string(i));
  // Parsing ends with the root's end tag, so junk after it does no harm while text before it does.
  // The prefixed item is empty and still counts as a row: title, date, icon and link are all
  // optional.
  const Case cases[] = {
      {"plain", rss(item("a") + item("b")), 2},
      {"at most 64 items", rss(seventy), 64},
      {"declared utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + rss(item("a")), 1},
      {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + rss(item("a")), 0},
      {"document type", "<!DOCTYPE rss [<!ENTITY x \"y\">]>" + rss(item("a")), 0},
      {"unknown entity", rss(item("&nbsp;")), 0},
      {"cut inside the root", rss(item("a")).substr(0, 30), 0},
      {"bytes after the root ignored", rss(item("a")) + "<<junk & \x01", 1},
      {"no channel", "<rss></rss>", 0},
      {"other root", "<feed><channel>" + item("a") + "</channel></feed>", 0},
      {"mismatched end tag", "<rss><channel><item></channel></item></rss>", 0},
      {"prefixed names match by local name", "<r:rss xmlns:r=\"u\"><r:channel><r:item/></r:channel></r:rss>", 1},
      {"only the first channel",
       "<rss><channel>" + item("a") + "</channel><channel>" + item("b") + item("c") + "</channel></rss>", 1},
      {"invalid utf-8", rss(item("\xff")), 0},
      {"text before the root", "news" + rss(item("a")), 0},
      {"'<' in an attribute", "<rss v='<'><channel>" + item("a") + "</channel></rss>", 0},
      {"a bare ampersand", rss(item("a & b")), 0},
      {"a declaration inside an element", "<rss><!DOCTYPE x><channel>" + item("a") + "</channel></rss>", 0},
      {"nested too deep", rss(item("a") + deep), 0},
      {"an element left open after the root", rss(item("a")) + "<x><<", 1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(readNews(c.doc).size(), c.rows) << c.name;
}

TEST(ReadNews, CleansTitlesAndChecksLinks) {
  // The title is decoded twice. The XML parser first gives "Un <BR />deux &amp; trois<b>!</b>";
  // cleanTitle then turns the break into a line feed, drops the b tags and decodes the entity that
  // is left. Tags go before entities, so a decoded "<" is not taken for the start of a tag.
  const auto rows =
      readNews(rss("<item><title>Un &lt;BR /&gt;deux &amp;amp; trois&lt;b&gt;!&lt;/b&gt;</title>"
                   "<pubDate>Tue, 10 Jun 2025 14:00:00 +0200</pubDate><link> HTTPS://Example.org/a b </link>"
                   "<icon>https://cdn.example/x/i.png</icon></item>"));
  // Stops the test here on a wrong count, as rows[0] would be read out of bounds on an empty list.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Title, "Un \ndeux & trois!");
  EXPECT_EQ(rows[0].Date, "10 Juin 2025");
  EXPECT_EQ(rows[0].Link, "");  // a blank inside is no URL
  // The address is kept as written. Only loadNews reduces it to a file name, through newsIconName.
  EXPECT_EQ(rows[0].Icon, "https://cdn.example/x/i.png");
}

TEST(NewsDate, Cases) {
  // A date that fails any check comes back unchanged, so the reader still sees something. Five
  // fields are needed, and "Tue, 10 Jun 2025" has four; a sixth, the zone, is not looked at. 29
  // February passes for 2020 and fails for 2021, which is no leap year.
  const std::pair<std::string, std::string> cases[] = {
      {"Tue, 10 Jun 2025 14:00:00 +0200", "10 Juin 2025"},
      {"tue, 3 AUG 2024 09:05:01 GMT", "3 Août 2024"},
      {"Mon, 10 Jun 2025 14:00:00 +0200", "10 Juin 2025"},  // the day name is not checked against the date
      {"Sat, 29 Feb 2020 00:00:00 Z", "29 Février 2020"},
      {"Sat, 29 Feb 2021 00:00:00 Z", "Sat, 29 Feb 2021 00:00:00 Z"},
      {"Fri, 31 Feb 2025 10:00:00 +0000", "Fri, 31 Feb 2025 10:00:00 +0000"},
      {"Tue, 10 Jun 2025 24:00:00 +0200", "Tue, 10 Jun 2025 24:00:00 +0200"},
      {"Tue 10 Jun 2025 14:00:00 +0200", "Tue 10 Jun 2025 14:00:00 +0200"},
      {"Xyz, 10 Jun 2025 14:00:00 +0200", "Xyz, 10 Jun 2025 14:00:00 +0200"},
      {"Tue, 100 Jun 2025 14:00:00", "Tue, 100 Jun 2025 14:00:00"},
      {"2025-06-10", "2025-06-10"},
      {"Tue, 10 Jun 2025", "Tue, 10 Jun 2025"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(newsDate(in), want) << in;
}

TEST(NewsLink, OnlyPlainWebAddresses) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://example.org/news/1", "https://example.org/news/1"},
      {"  HTTP://Example.ORG/a%20b?x=1  ", "http://example.org/a%20b?x=1"},
      {"http://[::1]:8080/", "http://[::1]:8080/"},
      {"ftp://example.org/file", ""},
      {"http:///path", ""},
      {"http://:80/", ""},
      {"http://user@example.org/", ""},
      {"http://@example.org/", ""},
      {"javascript:alert(1)", ""},
      {"/relative", ""},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(newsLink(in), want) << in;
}

TEST(NewsIcon, OnlyLocalPngNames) {
  // The checks run on the decoded path: "a%5C..%5Cx.png" becomes "a\..\x.png", whose middle
  // element climbs. "NUL.png" is refused because Windows reserves that name whatever its ending.
  const std::pair<std::string, std::string> cases[] = {
      {"https://cdn.example/a/icon.png", "icon.png"},
      {"icon.PNG", "icon.PNG"},
      {"https://cdn.example/a/..", ""},
      {"https://cdn.example/a/%2E%2E", ""},
      {"https://cdn.example/a/icon.gif", ""},
      {"https://cdn.example/a/", ""},
      {"https://cdn.example/NUL.png", ""},
      {"https://cdn.example/a%5C..%5Cx.png", ""},
      {"https://cdn.example/c:x.png", ""},
      {"%zz.png", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(newsIconName(in), want) << in;
}

TEST(LoadNews, IconsWithinTheirSizeOnly) {
  testkit::TempDir dir;
  const testkit::FixtureTree tree(dir.path());
  testkit::StartArt art;
  art.classes = false;
  // The sizes sit on either side of the limit of 60 by 26: a width of 61 is refused, and exactly
  // 60 by 26 is taken.
  art.news = {{.title = "a", .link = "", .icon = "https://x/ok.png"},
              {.title = "b", .link = "", .icon = "https://x/wide.png", .iconWidth = 61, .iconHeight = 20},
              {.title = "c", .link = "", .icon = "https://x/missing.png", .iconWidth = 0},
              {.title = "d", .link = "", .icon = "https://x/bad.png", .iconWidth = 0},
              {.title = "e", .link = "", .icon = "https://x/60x26.png", .iconWidth = 60, .iconHeight = 26}};
  testkit::WriteStart(tree, art);
  // Long enough and with the right signature, but without "IHDR" at byte 12, so pngSize turns it
  // down before any decoding.
  tree.WriteArt("start/news/bad.png", "\x89PNG\r\n\x1a\n but not a picture at all....");
  view::Batch b;
  const auto rows = loadNews(b, tree.ArtDir());
  // An icon that cannot be used costs only the picture: the row stays, without a tile.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].tile);
  EXPECT_EQ(rows[0].w, 24);
  EXPECT_FALSE(rows[1].tile);
  EXPECT_FALSE(rows[2].tile);
  EXPECT_FALSE(rows[3].tile);
  EXPECT_TRUE(rows[4].tile);
}

TEST(LoadNews, OversizedDocumentGivesNoRows) {
  testkit::TempDir dir;
  const testkit::FixtureTree tree(dir.path());
  // More than the 524288 bytes loadNews reads. The cut falls before the end tags, so the parser
  // refuses the document and no partial list appears.
  std::string items;
  while (items.size() < 600'000) items += item("padding padding padding padding");
  tree.WriteArt("start/news.xml", rss(items));
  view::Batch b;
  EXPECT_TRUE(loadNews(b, tree.ArtDir()).empty());
  // A missing file gives an empty list too, not an error.
  EXPECT_TRUE(loadNews(b, dir.path() / "nowhere").empty());
}

std::vector<newsRow> rowsWithLinks(int n) {
  std::vector<newsRow> rows;
  rows.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    rows[size_t(i)].Title = "Titre " + std::to_string(i);
    rows[size_t(i)].Link = "https://example.org/" + std::to_string(i);
  }
  return rows;
}

TEST(LoginNews, PressAndReleaseOnOneRowOpensItsLink) {
  testkit::FakeOpener opener;
  driver d;
  // newsPress holds the row's index plus one, so that 0 can mean no press. Rows are 55 high from y
  // 177: y 200 is row 0, and 250 and 260 are row 1.
  d.ui.news = rowsWithLinks(4);
  d.frame(click(400, 200));  // row 0 pressed
  EXPECT_EQ(d.ui.newsPress, 1);
  d.frame(pointer(400, 260, true));  // moved to row 1, still held
  d.frame(pointer(400, 260));        // released over row 1: nothing
  EXPECT_EQ(d.ui.newsPress, 0);
  d.frame(click(400, 250));
  d.frame(pointer(400, 250));  // released over the row it pressed
  d.frame(pointer(400, 250));  // once only
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.org/1"});
}

// Only the row under the pointer is lit; the others have no back.
TEST(LoginNews, LightsTheHoveredRowOnly) {
  driver d;
  d.ui.news = rowsWithLinks(3);
  // Ten below the top of the second row, which spans 232 to 287. With three rows there is no
  // scroll bar, so rows are 300 wide; a fourth would narrow them to 288.
  d.frame(pointer(400, 177 + 55 + 10));
  EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, {352, 177, 300, 55}), std::nullopt);
  EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, {352, 232, 300, 55}), std::optional<view::Colour>(paint::hoverRow));
  EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, {352, 287, 300, 55}), std::nullopt);
}

TEST(LoginNews, ScrollRangeAndThumb) {
  driver d;
  d.ui.news = rowsWithLinks(3);
  window::Input wheel = pointer(400, 200);
  wheel.Wheel = -5;
  d.frame(wheel);
  EXPECT_EQ(d.ui.newsOffset, 0);  // three rows do not scroll
  d.ui.news = rowsWithLinks(70);
  d.frame(wheel);
  EXPECT_EQ(d.ui.newsOffset, 5);
  d.frame(click(645, 380));  // the down arrow
  EXPECT_EQ(d.ui.newsOffset, 6);
  d.frame(click(645, 300));  // the thumb: dragged to the pointer
  EXPECT_TRUE(d.ui.newsDrag);
  d.frame(pointer(645, 375, true));
  // The last first row: 70 rows with three showing leave 67. Letting go far below the track does
  // not go past it.
  EXPECT_EQ(d.ui.newsOffset, 67);
  d.frame(pointer(645, 9999));
  EXPECT_FALSE(d.ui.newsDrag);
  EXPECT_EQ(d.ui.newsOffset, 67);
  d.ui.news = rowsWithLinks(4);
  d.frame();
  EXPECT_EQ(d.ui.newsOffset, 1);  // clamped to the new length
  // Four rows: the thumb is 558 / 4 high.
  bool thumb = false;
  // Walks the vertices in blocks of 48 floats; in each, the values at 1 and 17 are the upper and
  // lower y, and their difference is the height. The bound on i + 47 keeps a short last block from
  // being read.
  for (size_t i = 0; i + 47 < d.b.Vertices.size(); i += 48) {
    const float h = d.b.Vertices[i + 17] - d.b.Vertices[i + 1];
    if (d.b.Vertices[i] == 643 && std::abs(h - 139.5f) < 0.01f) thumb = true;
  }
  EXPECT_TRUE(thumb);
}

// A first row left past the end of a list that got shorter: the up arrow
// steps from the row the bar shows.
TEST(LoginNews, TheUpArrowStepsFromTheShownRow) {
  driver d;
  d.ui.news = rowsWithLinks(5);
  // Five rows allow a first row of at most 2. The stored 40 is brought down to 2 before the arrow
  // takes one off; stepping first would give 39 and end at 2.
  d.ui.newsOffset = 40;
  d.frame(click(645, 180));
  EXPECT_EQ(d.ui.newsOffset, 1);
}

}  // namespace
}  // namespace startui
