/*
 * Checks the start screens from loading to pixels: how art is read and faults are reported, what a
 * frame draws, and how input and time move the state. Tests on pictures share one folder of
 * generated art and copy it before changing anything in it. To draw with that art, a test gives
 * the driver a fresh batch, calls Prepare on it, then pack, and only then frame or view. Time
 * stands still until a test advances the clock, so animations can be checked at exact moments.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "native/startui/startui_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/start_writer.h"
#include "testkit/tempdir.h"

namespace startui {
namespace {

namespace fs = std::filesystem;
namespace key = ::ui::key;

// One complete start folder for the suite, copied where a test changes it.
class Prepared : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testkit::TempDir;
    testkit::StartArt art;
    art.banners = {3};
    art.servers = {{.id = 1, .name = "Alpha", .description = ""},
                   {.id = 2, .name = "Beta", .description = "", .kind = 1}};
    art.news = {{.title = "Première", .link = "https://example.org/1", .icon = "https://cdn.example/a.png"}};
    testkit::WriteStart(testkit::FixtureTree(dir_->path()), art);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path art() { return testkit::FixtureTree(dir_->path()).ArtDir(); }
  // A copy of the folder to change.
  fs::path copy() {
    // own_ belongs to one test, so the copy goes with it. A second call in the same test would
    // throw, as existing files are not overwritten without an option that allows it.
    fs::copy(art(), own_.path() / "art", fs::copy_options::recursive);
    return own_.path() / "art";
  }

  static testkit::TempDir* dir_;
  testkit::TempDir own_;
};
testkit::TempDir* Prepared::dir_ = nullptr;

TEST_F(Prepared, LoadsEveryPieceOfArt) {
  UI ui;
  view::Batch b;
  ASSERT_TRUE(ui.Prepare(b, art()));
  EXPECT_GE(ui.banner, 1);
  EXPECT_LE(ui.banner, 5);
  EXPECT_EQ(ui.news.size(), 1u);
  EXPECT_TRUE(ui.news[0].tile);
  EXPECT_TRUE(ui.HasServerPicker());
  for (const char* name : {"UI_Login", "halo", "ButtonNormalUp", "LoginNewsRow", "server1", "server2", "slide61",
                           "symbol12", "UI_ServerInformations"}) {
    EXPECT_TRUE(ui.tiles.contains(name)) << name;
  }
  // Slides hang from their middle, half of their 240 pixels to the left; the key holds class then
  // sex, so slide10 is class 1, sex 0.
  EXPECT_EQ(ui.tiles["slide10"]->X, -120);
  EXPECT_EQ(ui.tiles["UI_Login"]->X, 0);
  EXPECT_EQ(ui.sprites.size(), 24u);
  EXPECT_EQ(ui.faces.size(), 24u);
  ASSERT_TRUE(ui.zones.contains(121));
  for (const view::TileRef& mask : ui.zones[121]) EXPECT_TRUE(mask);
  EXPECT_EQ(ui.Class, 1);
  // -1 stands for no colour chosen, which keeps 0 free as a colour.
  EXPECT_EQ(ui.Colors, (std::array<int64_t, 3>{-1, -1, -1}));
}

TEST_F(Prepared, BannerPictures) {
  struct Case {
    int banner;
    bool removeBanner;
    std::string shown;
  };
  // The chosen banner's picture is kept under UI_Login. Banner 3 has its own and falls back to the
  // plain one once its file is gone. The removal lasts, so that case must stay last.
  const Case cases[] = {{1, false, "UI_Login"}, {3, false, "LoginBanner3"}, {3, true, "UI_Login"}};
  const fs::path folder = copy();
  for (const Case& c : cases) {
    if (c.removeBanner) fs::remove(folder / "start/LoginBanner3.png");
    UI ui;
    ui.banner = c.banner;
    view::Batch b;
    ASSERT_TRUE(ui.Prepare(b, folder));
    EXPECT_EQ(ui.tiles["UI_Login"]->Image.Base().At(5, 5), testkit::StartColour(c.shown)) << c.banner;
  }
}

TEST_F(Prepared, Failures) {
  struct Case {
    std::string name;
    std::string file;  // under the art folder
    std::string content;
    bool remove;
    std::string error;  // empty: Prepare succeeds
  };
  // The length is passed because the bytes contain zeros: built from the literal alone, the string
  // would end at the first of them.
  const std::string huge =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff\x08\x06\0\0\0", 29);
  const Case cases[] = {
      {"ButtonNormalUp may be missing", "start/ButtonNormalUp.png", "", true, ""},
      {"halo may not", "start/halo.png", "", true, "halo.png"},
      {"an optional picture that does not decode", "start/LoginNewsRow.png", "not a png", false,
       "LoginNewsRow.png: png"},
      {"a header claiming a huge picture", "start/UI_Login.png", huge, false, "UI_Login.png"},
      {"a bad server row", "start/servers.tsv", "1\tonly two", false, "invalid servers.tsv row"},
      {"a missing portrait", "portrait/60.png", "", true, "60.png"},
      {"a missing body", "actors/121", "", true, "121"},
      {"a broken news document leaves the news empty", "start/news.xml", "<rss><channel><item>", false, ""},
  };
  // One copy for all the cases: each moves the file it spoils aside and
  // back (copying the whole tree per case is slow where file operations
  // cost much, as under wine).
  const fs::path folder = copy();
  const fs::path aside = own_.path() / "aside";
  for (const Case& c : cases) {
    const bool had = fs::exists(folder / c.file);
    if (had) fs::rename(folder / c.file, aside);
    if (!c.remove) testkit::WriteFile(folder / c.file, c.content);
    UI ui;
    ui.banner = 1;
    view::Batch b;
    auto r = ui.Prepare(b, folder);
    if (c.error.empty()) {
      // The message is streamed only when the check fails, so error() is not asked for on a result
      // that succeeded.
      EXPECT_TRUE(r) << c.name << ": " << r.error().Message();
    } else {
      ASSERT_FALSE(r) << c.name;
      EXPECT_NE(r.error().Message().find(c.error), std::string::npos) << c.name << ": " << r.error().Message();
    }
    // Clears the spoilt file, if the case left one, so that the rename finds its place free for
    // the original.
    fs::remove_all(folder / c.file);
    if (had) fs::rename(aside, folder / c.file);
  }
}

TEST_F(Prepared, SlidesAreRecolouredOnlyForAChosenClass) {
  const fs::path folder = copy();
  // A mask over the whole slide of class 1, sex 0.
  testkit::WriteFile(folder / "start/color1/slide10.png",
                     testkit::PNG(testkit::SolidImage(240, 240, {128, 0, 0, 255})));
  UI plain;
  view::Batch b1;
  ASSERT_TRUE(plain.Prepare(b1, folder));
  UI chosen;
  chosen.Class = 1;
  chosen.Colors = {0x0000FF, -1, -1};
  view::Batch b2;
  ASSERT_TRUE(chosen.Prepare(b2, folder));
  const imaging::RGBA centre1 = plain.tiles["slide10"]->Image.Base().At(120, 120);
  const imaging::RGBA centre2 = chosen.tiles["slide10"]->Image.Base().At(120, 120);
  EXPECT_EQ(centre1, testkit::StartColour("slide10"));
  EXPECT_NE(centre2, centre1);
  EXPECT_EQ(chosen.tiles["slide11"]->Image.Base().At(120, 120), testkit::StartColour("slide11"));
}

// What a frame drew, through the reference renderer.
imaging::Image render(const view::Batch& b, int w, int h) {
  return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, w, h);
}

TEST_F(Prepared, StageIsCentredAndScaled) {
  struct Case {
    int64_t w, h;
    int border;  // background columns on each side
    double scale;
  };
  // The stage is 742 x 556. A window of 1000 x 556 leaves (1000 - 742) / 2 = 129 columns a side;
  // 1484 x 1112 fits it exactly at scale 2; 742 x 700 is limited by its width, so 72 rows stay
  // free above.
  const Case cases[] = {{1000, 556, 129, 1}, {1484, 1112, 0, 2}, {742, 700, 0, 1}};
  for (const Case& c : cases) {
    driver d;
    d.b = view::Batch();
    // Banner 1 keeps the plain login picture; a pick of 3, which this art has, would change the
    // colour looked for below.
    d.ui.banner = 1;
    ASSERT_TRUE(d.ui.Prepare(d.b, art()));
    d.pack();
    d.width = c.w;
    d.height = c.h;
    d.frame();
    const imaging::Image img = render(d.b, int(c.w), int(c.h));
    const imaging::RGBA bg{41, 38, 31, 255}, login = testkit::StartColour("UI_Login");
    const int top = int((c.h - 556 * c.scale) / 2);
    if (c.border > 0) {
      EXPECT_EQ(img.At(c.border - 1, 300), bg) << c.w;
      EXPECT_EQ(img.At(int(c.w) - c.border, 300), bg) << c.w;
    }
    if (top > 0) {
      EXPECT_EQ(img.At(400, top - 1), bg) << c.w;
    }
    EXPECT_EQ(img.At(c.border + 2, top + 2), login) << c.w;
    EXPECT_EQ(img.At(int(c.w) - c.border - 2, top + int(556 * c.scale) - 2), login) << c.w;
    // The login button at (136, 298) of the stage.
    EXPECT_EQ(img.At(c.border + int(150 * c.scale), top + int(310 * c.scale)), testkit::StartColour("ButtonLoginUp"))
        << c.w;
  }
}

TEST_F(Prepared, ServerDialogPicture) {
  driver d;
  d.b = view::Batch();
  d.ui.banner = 1;
  ASSERT_TRUE(d.ui.Prepare(d.b, art()));
  d.pack();
  d.ui.Servers(std::vector{online::Host{.ID = 2, .State = 1, .CanLog = true}}, 0, "");
  d.ui.servers.selected = 2;
  d.ui.servers.confirm = true;
  d.ui.servers.page = listPage;
  d.width = 1484;
  d.height = 1112;
  d.frame();
  const imaging::Image img = render(d.b, 1484, 1112);
  // The server picture of the dialog at (105, 182, 151, 201).
  EXPECT_EQ(img.At(2 * 180, 2 * 280), testkit::StartColour("server2"));
  EXPECT_TRUE(d.drew("Beta"));
  EXPECT_TRUE(d.drew("Serveur Héroïque"));
}

TEST_F(Prepared, PreviewTintsTheMasksOfTheColoursGiven) {
  driver d;
  d.b = view::Batch();
  ASSERT_TRUE(d.ui.Prepare(d.b, art()));
  d.pack();
  screen s = d.view();
  struct Case {
    std::array<int64_t, 3> colours;
    size_t quads;  // the figure, then one a mask tinted
  };
  // A colour of 0 still tints, only -1 leaves a mask out: {0x112233, -1, 0} gives the figure and
  // two masks, 3 quads or 3 * 48 = 144 entries of Vertices.
  const Case cases[] = {{{-1, -1, -1}, 1}, {{0x112233, -1, 0}, 3}, {{1, 2, 3}, 4}};
  for (const Case& c : cases) {
    d.b.Vertices.clear();
    s.preview(31, 100, 100, 2, c.colours);
    EXPECT_EQ(d.b.Vertices.size(), c.quads * 48) << c.colours[0];
  }
  d.b.Vertices.clear();
  s.preview(999, 100, 100, 2, {1, 2, 3});  // no such figure
  EXPECT_TRUE(d.b.Vertices.empty());
}

TEST(Draw, NoClientAreaDrawsNothing) {
  driver d;
  d.width = 0;
  EXPECT_EQ(d.frame(press(key::Escape)), Nothing);
  EXPECT_TRUE(d.b.Vertices.empty());
}

TEST(Draw, StatusLine) {
  driver d;
  d.ui.Error = "Erreur";
  d.frame();
  EXPECT_TRUE(d.drew("Erreur"));
  // While Busy is set the line tells what is being waited for and hides the error, which stays
  // set: creating gives the creation text, a character id in remove the deletion text.
  d.ui.Busy = true;
  d.ui.Choices.emplace(1);
  d.ui.creating = true;
  d.frame();
  EXPECT_TRUE(d.drew("Création du personnage..."));
  EXPECT_FALSE(d.drew("Erreur"));
  d.ui.creating = false;
  d.ui.remove.id = 4;
  d.frame();
  EXPECT_TRUE(d.drew("Suppression du personnage..."));
}

online::Character character(int64_t id, std::string name) {
  online::Character c;
  c.ID = id;
  c.Name = std::move(name);
  return c;
}

TEST(Roster, OpensTheListAndFindsTheCreatedCharacter) {
  UI ui;
  ui.servers.selected = 9;
  ui.servers.create = true;
  ui.remove.id = 3;
  ui.Selected = "x";
  ui.Roster(std::nullopt);
  ASSERT_TRUE(ui.Choices);
  EXPECT_TRUE(ui.Choices->empty());  // an empty roster: the creation form
  EXPECT_TRUE(ui.creating);
  EXPECT_EQ(ui.servers.selected, 9);
  EXPECT_EQ(ui.remove.id, 0);
  EXPECT_TRUE(ui.Selected.empty());

  ui.name = "Nouveau";
  // Entry 0 differs in letter case and entry 2 is a second match, so index 1 shows that the first
  // exact match wins.
  ui.Roster(std::vector{character(1, "nouveau"), character(2, "Nouveau"), character(3, "Nouveau")});
  EXPECT_EQ(ui.index, 1);
  EXPECT_FALSE(ui.creating);
  EXPECT_TRUE(ui.name.empty());
  ui.creating = true;
  ui.name = "Autre";
  ui.Roster(std::vector{character(1, "AUTRE")});
  EXPECT_TRUE(ui.creating);  // letter case differs: no match
  EXPECT_EQ(ui.index, 0);
}

TEST(Roster, SmallMethods) {
  UI ui;
  EXPECT_EQ(ui.serverName(), "Serveur local");
  ui.Quillane = true;
  EXPECT_EQ(ui.serverName(), "Quillane");
  ui.SetRosterServer(0);
  EXPECT_EQ(ui.ServerID(), 0);
  ui.SetRosterServer(5);
  // A server id goes before the flag set above, and a server with no known name is shown by its
  // number.
  EXPECT_EQ(ui.serverName(), "Serveur 5");
  ui.ClearServers();
  EXPECT_EQ(ui.ServerID(), 0);
}

TEST(Wrap, Cases) {
  driver d;
  screen s = d.view();
  const double one = d.b.Width("a");
  struct Case {
    std::string text;
    double width;
    std::vector<std::string> lines;
  };
  // A line may fill its width exactly, as "a b" does at 3, and runs of blanks shrink to one.
  // "bbbbb" is cut after three letters; its rest "bb" cannot take " c" as well, since that makes
  // 4. A closing line break leaves an empty last line.
  const Case cases[] = {
      {"", 100 * one, {}},
      {"un\r\n\r\ndeux", 100 * one, {"un", "", "deux"}},
      {"a\rb", 100 * one, {"a", "b"}},
      {"aaaaaa", 2.5 * one, {"aa", "aa", "aa"}},
      {"a  b   c", 3 * one, {"a b", "c"}},
      {"aa bbbbb c", 3 * one, {"aa", "bbb", "bb", "c"}},
      {"fin\n", 100 * one, {"fin", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(s.wrap(c.text, c.width, 1), c.lines) << c.text;
  // Kept: the same text at the same width is not laid out again.
  const size_t before = d.ui.texts.Layouts();
  s.wrap("aa bbbbb c", 3 * one, 1);
  EXPECT_EQ(d.ui.texts.Layouts(), before);
}

TEST(Field, ShowsTheEndOfALongTextWithTheCaret) {
  driver d;
  screen s = d.view();
  // Room for four characters: with the caret shown it takes one of them, so three letters are
  // left.
  const double w = d.b.Width("abcd");
  s.field("abcdefgh", true, 0, 0, w);  // the clock stands at a whole second: caret on
  s.field("abcdefgh", false, 0, 20, w);
  d.clock.Advance(std::chrono::milliseconds(600));
  // A view keeps the time it was made at, so the moved clock needs a new one. The caret is now off
  // and a letter takes its place.
  screen later = d.view();
  later.field("abcdefgh", true, 0, 40, w);
  EXPECT_EQ(d.texts(), (std::vector<std::string>{"fgh|", "efgh", "efgh"}));
}

// Without their pictures the buttons draw only what their look gives:
// the play button its glow under the pointer, the server and dialog
// buttons their box and no glow.
TEST(Buttons, DrawOnlyWhatTheirLookGives) {
  using fill = std::optional<view::Colour>;
  // face is the colour expected over the box, hovered or not; lit is the one over glow under the
  // pointer. glow is the box drawn in by 5 on each side, as 90 - 10 = 80.
  struct testCase {
    const char* name;
    bool (screen::*draw)(std::string_view, double, double);
    view::Box box, glow;
    fill face, lit;
  } cases[] = {
      {"play", &screen::button, {100, 100, 90, 22.3}, {105, 105, 80, 12.3}, std::nullopt, paint::buttonHover},
      {"server", &screen::wideButton, {100, 100, 231.3, 23.9}, {105, 105, 221.3, 13.9}, paint::darkBrown, std::nullopt},
      {"dialog", &screen::dialogButton, {100, 100, 100, 18}, {105, 105, 90, 8}, paint::gold, std::nullopt},
  };
  for (const testCase& c : cases) {
    for (const bool hovered : {false, true}) {
      driver d;
      // Held in a variable because the view refers to it while the button is drawn. The point
      // (110, 110) lies within each box and glow; (0, 0) lies outside.
      const window::Input in = pointer(hovered ? 110 : 0, hovered ? 110 : 0);
      screen s = d.view(in);
      (s.*c.draw)("Ok", c.box.X, c.box.Y);
      EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, c.box), c.face) << c.name << " " << hovered;
      EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, c.glow), hovered ? c.lit : std::nullopt) << c.name << " " << hovered;
    }
  }
}

TEST(Carousel, TurnsAndCommitsWhenTheTurnHasRun) {
  using namespace std::chrono_literals;
  driver d;
  d.ui.Choices.emplace();
  d.ui.Class = 6;
  d.frame(press(key::Right));
  EXPECT_EQ(d.ui.wheel.delta, 1);
  d.clock.Advance(100ms);
  d.frame(press(key::Right));  // during the turn: dropped
  EXPECT_EQ(d.ui.Class, 6);
  // This makes 199 ms since the key press; a turn of one place runs 200 ms, and the class changes
  // only in the frame that finds it done.
  d.clock.Advance(99ms);
  d.frame();
  EXPECT_EQ(d.ui.Class, 6);
  d.clock.Advance(1ms);
  d.frame();
  EXPECT_EQ(d.ui.Class, 7);
  EXPECT_EQ(d.ui.wheel.delta, 0);

  // The ring does not follow the class numbers: 12 is followed by 6. A frame commits the finished
  // turn before it reads its own key.
  d.ui.Class = 12;
  d.frame(press(key::Right));
  d.clock.Advance(200ms);
  d.frame(press(key::Left));  // the turn ends and a new one starts
  EXPECT_EQ(d.ui.Class, 6);
  EXPECT_EQ(d.ui.wheel.delta, -1);
}

TEST(Carousel, Remaining) {
  using namespace std::chrono_literals;
  const base::Time t0(0, 1'000'000'000);
  // Each point pairs a time since the start with the share of the turn still to run. The shares
  // fit steps of 50 ms, the first idle, then three for each place: at 149 ms two steps are over
  // and one counts, leaving 2/3. Two places take 1 + 6 steps, 350 ms.
  const std::pair<carousel, std::vector<std::pair<std::chrono::milliseconds, double>>> cases[] = {
      {{t0, 0}, {{0ms, 0}}},
      {{t0, 1}, {{0ms, 1}, {99ms, 1}, {149ms, 2.0 / 3}, {199ms, 1.0 / 3}, {200ms, 0}}},
      {{t0, -2}, {{100ms, 5.0 / 6}, {349ms, 1.0 / 6}, {350ms, 0}, {900ms, 0}}},
  };
  for (const auto& [c, points] : cases) {
    for (const auto& [at, want] : points)
      EXPECT_NEAR(c.remaining(t0.Add(at)), want, 1e-9) << c.delta << " " << at.count();
  }
}

TEST_F(Prepared, CarouselClicksASideSlideAndFallsBackToPortraits) {
  using namespace std::chrono_literals;
  driver d;
  d.b = view::Batch();
  const fs::path folder = copy();
  fs::remove(folder / "start/slide90.png");  // class 9 shows its portrait
  ASSERT_TRUE(d.ui.Prepare(d.b, folder));
  d.pack();
  d.ui.Class = 1;  // position 4: class 8 two places left, class 9 one place left
  d.ui.Choices.emplace();
  // The slide two places left stands at 373.1 - 330 sin 60, 67 + 95 cos 60.
  d.frame(click(373 - 286 + 10, 115));
  EXPECT_EQ(d.ui.wheel.delta, -2);
  // Two places take 350 ms, so the class must still be 1 a millisecond earlier and then jump
  // straight to 8, not by way of 9.
  d.clock.Advance(349ms);
  d.frame();
  EXPECT_EQ(d.ui.Class, 1);
  d.clock.Advance(1ms);
  d.frame();
  EXPECT_EQ(d.ui.Class, 8);
  // Class 9, now one place right, is a portrait in a 90 s box.
  d.frame(click(int(373.1 + 165), int(67 + 95 * 0.866)));
  // Places stand 30 degrees apart: the 165 is 330 sin 30 and the 0.866 is cos 30, so the click
  // falls at (538, 149) and turns the ring by one place.
  EXPECT_EQ(d.ui.wheel.delta, 1);
  // With sex 1 every slide key ends in 1.
  d.ui.Sex = 1;
  d.clock.Advance(1s);
  d.frame();
  EXPECT_EQ(d.ui.Class, 9);
}

}  // namespace
}  // namespace startui
