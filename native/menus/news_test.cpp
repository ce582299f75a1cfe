/*
 * Pins down the news code by exact values: note keys, the news-seen file, laid-out lines, scroll
 * limits and version texts, then a page drawn into a batch. The file tests share a fixture that
 * keeps log and file in a temporary folder, so the log can be read back as evidence. The page test
 * works on one page object through several frames, and each step relies on the scroll position and
 * layout left by the one before.
 */
#include "native/menus/news.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "native/menus/menus_test_support.h"
#include "testkit/glyph_font.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"
#include "testkit/test_output.h"

namespace menus {
namespace {

namespace fs = std::filesystem;

// With an empty ID the key starts at the "#", so dropping one character leaves the bare digits;
// comparing both forms shows that the ID is a plain prefix and not part of the hash.
TEST(News, KeyOfANote) {
  // The first 6 bytes of SHA-256("Titre\nCorps") and of SHA-256("\n").
  EXPECT_EQ(newsKey("2024-03-05-maj", "Titre", "Corps"), "2024-03-05-maj#" + newsKey("", "Titre", "Corps").substr(1));
  // Empty title and body still hash the line feed that joins them.
  EXPECT_EQ(newsKey("", "", ""), "#01ba4719c80b");
  struct Case {
    const char* id;
    const char* title;
    const char* body;
  };
  // The third entry hashes "Titre\nCorps\n" and the first "Titre\nCorps", so moving text from the
  // body to the title changes the key. The last differs by its ID alone.
  const std::vector<Case> differ = {
      {"a", "Titre", "Corps"}, {"a", "Titre", "Corps modifié"}, {"a", "Titre\nCorps", ""}, {"b", "Titre", "Corps"}};
  for (size_t i = 0; i < differ.size(); ++i)
    for (size_t j = i + 1; j < differ.size(); ++j)
      EXPECT_NE(newsKey(differ[i].id, differ[i].title, differ[i].body),
                newsKey(differ[j].id, differ[j].title, differ[j].body))
          << i << " " << j;
  EXPECT_EQ(newsPath(""), fs::path());
  EXPECT_EQ(newsPath("/c/brenlo-native/display.json"), fs::path("/c/brenlo-native/news.json"));
}

class NewsFile : public testing::Test {
 protected:
  // The log goes to the temporary folder; TearDown runs before dir_ is destroyed, so the logger
  // has let go of the file by the time the folder is removed.
  void SetUp() override { base::LogToFile(dir_.file("log.txt")); }
  void TearDown() override { base::LogToFile(""); }
  std::string log() const { return base::ReadFile(dir_.file("log.txt")).value_or(""); }
  fs::path file() const { return dir_.path() / "cfg" / "brenlo-native" / "news.json"; }
  testkit::TempDir dir_;
};

TEST_F(NewsFile, ReadsWhatItCan) {
  struct Case {
    const char* text;
    const char* want;
    bool logged;
  };
  // An object without "seen" counts as nothing read and stays silent, while a value of the wrong
  // type, a non-object and broken JSON each leave a log line.
  const std::vector<Case> cases = {
      {R"({"seen":"a#0123456789ab"})", "a#0123456789ab", false},
      {R"({"other":1})", "", false},
      {R"({"seen":3})", "", true},
      {R"(["seen"])", "", true},
      {"{", "", true},
  };
  fs::create_directories(file().parent_path());
  for (const Case& c : cases) {
    std::ofstream(file()) << c.text;
    // A fresh log for each case; the logger lets go of the file first, as
    // Windows removes no file that is open.
    base::LogToFile("");
    fs::remove(dir_.path() / "log.txt");
    base::LogToFile(dir_.file("log.txt"));
    EXPECT_EQ(loadNewsSeen(file()), c.want) << c.text;
    // Looking for the line both ways also catches a warning on good input; a line left by an
    // earlier case would spoil that.
    EXPECT_EQ(log().find("news preferences ignored: ") != std::string::npos, c.logged) << c.text << log();
  }
  // A missing file is the normal first start, so it gives an empty key.
  fs::remove(file());
  EXPECT_EQ(loadNewsSeen(file()), "");
}

TEST_F(NewsFile, SavesAtomicallyAndPrivately) {
  // Nothing has created the folders yet, so this also shows that saving makes them.
  ASSERT_TRUE(saveNewsSeen(file(), "n#0123456789ab"));
  EXPECT_EQ(base::ReadFile(file()).value_or(""), R"({"seen":"n#0123456789ab"})");
  EXPECT_EQ(loadNewsSeen(file()), "n#0123456789ab");
  EXPECT_TRUE(testkit::OwnerOnly(file()));
  // A folder where the file should be: the write fails and leaves no temporary file.
  fs::remove(file());
  fs::create_directories(file());
  EXPECT_FALSE(saveNewsSeen(file(), "x"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file().parent_path()))
    names.push_back(base::PathToUTF8(e.path().filename()));
  // The one name left is the blocking folder itself; a forgotten temporary file would add a
  // second.
  EXPECT_EQ(names, std::vector<std::string>{"news.json"});
}

// Body lines step by 13. A heading gets 5 more above it and 15 to the next line: 49 + 5 = 54, then
// 69. The body's closing line feeds take no room, so the text ends at 121, the rule sits 8 below
// at 129 and the next note starts 10 further at 139. A marker without a following space stays
// ordinary text, and an ID that is no date still keeps its empty date line.
TEST(NewsLayout, NotesHeadingsBulletsAndRules) {
  kitStage f;
  const std::vector<online::NewsNote> notes = {
      {"2024-03-05-maj", "Grande mise à jour", "Intro\n  ## Nouveautés  \n- un\n* deux\n-collé\n##collé\n\n"},
      {"pas-une-date", "", "Fin"},
  };
  NewsLayout l;
  layoutNews(l, notes, 400, f.kit());
  struct want {
    double y;
    double x;
    int style;
    std::string text;
    bool rule;
  };
  const std::vector<want> expected = {
      {4, 0, ui::kit::TextNormal, "5 mars 2024", false}, {18, 0, ui::kit::TextTitle, "Grande mise à jour", false},
      {36, 0, ui::kit::TextNormal, "Intro", false},      {49 + 5, 0, ui::kit::TextBold, "Nouveautés", false},
      {69, 2, ui::kit::TextNormal, "•", false},          {69, 12, ui::kit::TextNormal, "un", false},
      {82, 2, ui::kit::TextNormal, "•", false},          {82, 12, ui::kit::TextNormal, "deux", false},
      {95, 0, ui::kit::TextNormal, "-collé", false},     {108, 0, ui::kit::TextNormal, "##collé", false},
      {121 + 8, 0, ui::kit::TextNormal, "", true},       {139, 0, ui::kit::TextNormal, "", false},
      {153, 0, ui::kit::TextTitle, "", false},           {171, 0, ui::kit::TextNormal, "Fin", false},
  };
  ASSERT_EQ(l.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(l.lines[i],
              (NewsLine{expected[i].y, expected[i].x, expected[i].style, expected[i].text, expected[i].rule}))
        << i << ": " << l.lines[i].text;
  }
  EXPECT_EQ(l.height, 184 + 6);
  // A long paragraph wraps to the column.
  layoutNews(l, {{"", "", std::string(200, 'a') + " " + std::string(10, 'b')}}, 100, f.kit());
  EXPECT_GT(l.lines.size(), 2u);
  // The same layout object is filled again, so lines from the previous call must go. The height
  // that remains is the margins, 4 above and 6 below.
  layoutNews(l, {}, 400, f.kit());
  EXPECT_TRUE(l.lines.empty());
  EXPECT_EQ(l.height, 10);
}

TEST(NewsLayout, ScrollLimits) {
  struct Case {
    double height;
    int max;
  };
  // 398 units fit on the page and a row is 14; a part row counts as a whole one, so 412 needs one
  // row and 413 needs two.
  for (const Case& c : std::vector<Case>{{0, 0}, {398, 0}, {399, 1}, {412, 1}, {413, 2}, {398 + 14 * 10, 10}})
    EXPECT_EQ(newsMaxScroll(c.height), c.max) << c.height;
}

TEST(ClientVersion, FromTheSequenceAndTheBuild) {
  struct Case {
    int64_t sequence;
    const char* revision;
    bool modified;
    const char* want;
  };
  // A revision of 6 characters is left out, and the "+" comes directly after the shortened
  // revision.
  for (const Case& c : std::vector<Case>{{31, "", false, "release 31"},
                                         {0, "", false, "dev"},
                                         {12, "0123456789abcdef", false, "release 12 0123456"},
                                         {12, "0123456789abcdef", true, "release 12 0123456+"},
                                         {5, "012345", false, "release 5"},
                                         {0, "abcdefgh", true, "dev abcdefg+"}})
    EXPECT_EQ(clientVersion(c.sequence, c.revision, c.modified), c.want) << c.sequence << " " << c.revision;
}

}  // namespace
}  // namespace menus

namespace menus {
namespace {

TEST(NewsPage, DrawsScrollsAndCloses) {
  kitStage f;
  FeedbackUI page;
  EXPECT_FALSE(drawNews(page, f.kit(), false));
  const std::vector<std::string> empty = testkit::SeenStrings(f.b);
  EXPECT_NE(std::find(empty.begin(), empty.end(), "Aucune note de mise à jour pour l'instant."), empty.end());
  std::string body;
  for (int i = 0; i < 60; ++i) body += "Ligne " + std::to_string(i) + "\n";
  page.notes = {{"2024-03-05-maj", "Quoi de neuf", body}};
  // New notes don't show until the kept layout is dropped; clearing the vertices then makes the
  // strings found below come from this frame alone.
  page.lines.reset();
  f.b.Vertices.clear();
  EXPECT_FALSE(drawNews(page, f.kit(), false));
  const std::vector<std::string> seen = testkit::SeenStrings(f.b);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "5 mars 2024"), seen.end());
  // At 13 units a line from 36, this line lies at 36 + 13 * 59 = 803, far under the visible 398.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Ligne 59"), seen.end()) << "below the band";
  testkit::SaveFrame("news_page", f.b, 742, 557);
  // The wheel, 3 rows a notch, within the largest first row.
  f.in.X = 300;
  f.in.Y = 200;
  // A hundred notches ask for 300 rows, far more than there are, so the scroll must stop at its
  // limit.
  f.in.Wheel = -100;
  drawNews(page, f.kit(), true);
  EXPECT_EQ(page.scroll, newsMaxScroll(page.lines->height));
  f.in.Wheel = 1;
  drawNews(page, f.kit(), true);
  EXPECT_EQ(page.scroll, newsMaxScroll(page.lines->height) - 3);
  // The wheel goes back to rest so that the frames below test the click alone.
  f.in.Wheel = 0;
  f.in.Clicked = f.in.Left = true;
  f.in.X = 330;
  f.in.Y = 485;
  EXPECT_TRUE(drawNews(page, f.kit(), true)) << "Fermer";
  EXPECT_FALSE(drawNews(page, f.kit(), false)) << "the draw pass answers no click";
  f.in.X = 575;
  f.in.Y = 50;
  EXPECT_TRUE(drawNews(page, f.kit(), true)) << "the close box";
}

}  // namespace
}  // namespace menus
