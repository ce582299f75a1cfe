/*
 * Checks the panels by playing frames against them: a test sets Kind, the session state and the
 * pointer or keys, calls frame(), then reads back the panel's fields, the drawn texts and the
 * batch vertices. A desk has no window pictures, so an open window falls back to the list panel;
 * flash normally loads them and gets the classic windows, laid out on a 742 x 557 stage. frame()
 * empties the batch first and afterwards clears the click, the key presses and the wheel, so those
 * must be set again before the next frame, while the pointer position, Left and Keys stay until
 * changed.
 */
#include "native/panels/panels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "native/panels/canvas.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"

namespace panels {
namespace {

TEST(Panel, AZeroPanelIsClosedAndHoldsNoData) {
  desk d;
  EXPECT_FALSE(d.p.Wants(d.s.Frame()).Any());
  const Outcome out = d.frame();
  EXPECT_FALSE(out.Drawn);
  EXPECT_TRUE(d.s.batch.Vertices.empty());
  // PrepareStatic has not run on a desk's panel, so the shared tables are still null, and
  // ShortcutTile must cope with that by returning null.
  EXPECT_EQ(d.p.texts, nullptr);
  EXPECT_EQ(d.p.ranks, nullptr);
  EXPECT_EQ(d.p.art.backgrounds, nullptr);
  EXPECT_EQ(d.p.ShortcutTile(1), nullptr);
  // A non-empty Kind is what opens a window; from then on the panel claims both pointer and keys.
  d.p.Kind = "items";
  const ui::Want w = d.p.Wants(d.s.Frame());
  EXPECT_TRUE(w.Pointer && w.Keys);
}

// Open resets the scroll position when the ID changes, so calling it again for the same ID must
// leave first alone.
TEST(PlayerInfos, ANewFighterStartsAtTheTop) {
  PlayerInfos p;
  p.Open(5);
  p.first = 3;
  p.Open(5);
  EXPECT_EQ(p.first, 3) << "the same fighter keeps its place";
  p.Open(6);
  EXPECT_EQ(p.first, 0);
  EXPECT_EQ(p.ID, 6);
}

TEST(ListPanel, ScaleAndOriginFollowTheClientArea) {
  struct tc {
    int64_t w, h;
    double s, x0, y0;
  };
  // The panel hangs from the right edge, at x0 = w - 454 * scale: 742 - 454 = 288, and 1200 - 454
  // * 0.5 = 973. A client area too narrow or too low shrinks it (400 / 462 for the width, 0.5 at a
  // height of 250), but a large one never takes the scale above 1.
  for (const tc& t : {tc{742, 557, 1, 288, 8}, tc{400, 557, 400.0 / 462, 400 - 454 * 400.0 / 462, 8 * 400.0 / 462},
                      tc{1200, 900, 1, 746, 138}, tc{1200, 250, 0.5, 973, 8 * 0.5}}) {
    desk d(t.w, t.h);
    d.p.Kind = "stats";
    d.point(0, 0);
    ASSERT_TRUE(d.frame().Drawn);
    const std::vector<quad> q = quads(d.s.batch);
    ASSERT_FALSE(q.empty());
    // The first quad is the shadow at (5, 6, 446, 484).
    EXPECT_NEAR(q[0].x0, 5 * t.s + t.x0, 1e-3) << t.w << "x" << t.h;
    EXPECT_NEAR(q[0].y0, 6 * t.s + t.y0, 1e-3) << t.w << "x" << t.h;
    EXPECT_NEAR(q[0].x1, 451 * t.s + t.x0, 1e-3) << t.w << "x" << t.h;
    EXPECT_NEAR(q[0].y1, 490 * t.s + t.y0, 1e-3) << t.w << "x" << t.h;
  }
}

TEST(ListPanel, ClosesOnEscapeTheCloseBoxAndOutsideClicks) {
  struct tc {
    std::string name;
    double x, y;
    bool click, escape, closes;
  };
  // On 742 x 557 the box stands at (288, 8), scale 1.
  const std::vector<tc> cases = {
      {"escape", 500, 300, false, true, true},          {"close box", 288 + 420, 8 + 10, true, false, true},
      {"outside", 100, 100, true, false, true},         {"inside", 500, 300, true, false, false},
      {"hover outside", 100, 100, false, false, false},
  };
  for (const tc& t : cases) {
    desk d;
    d.p.Kind = "items";
    d.point(t.x, t.y);
    d.s.in.Clicked = t.click;
    if (t.escape) d.press(ui::key::Escape);
    d.frame();
    // Closing empties Kind before anything is drawn, so the frame that handles the click or key
    // already leaves the batch without vertices.
    EXPECT_EQ(d.p.Kind.empty(), t.closes) << t.name;
    if (t.closes) {
      EXPECT_TRUE(d.s.batch.Vertices.empty()) << t.name;
    }
  }
}

TEST(ListPanel, TabsOpenTheirWindowAndStartAtTheTop) {
  desk d;
  d.p.Kind = "stats";
  d.p.last = "stats";
  d.p.first = 2;
  // Tabs are 108 units apart, starting 9 units into the panel; index 3 is the fourth tab, and the
  // extra 50 lands well within it: x = 288 + 9 + 324 + 50 = 671.
  d.click(288 + 9 + 108 * 3 + 50, 8 + 50);
  d.frame();
  EXPECT_EQ(d.p.Kind, "map");
  EXPECT_EQ(d.p.last, "map");
  EXPECT_EQ(d.p.first, 0);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Carte"));
}

TEST(ListPanel, OfflineWindowsSayHorsLigneWhileTheMapListsActors) {
  desk d;
  // A Self of 0 stands for no character and overrides the 1 that desk sets. The map window needs
  // just the map and its actors, so it still has rows to show.
  d.s.state.Self = 0;
  d.s.state.Map = 7;
  online::Actor npc;
  npc.ID = -3;
  npc.Kind = -4;
  npc.Template = 12;
  npc.Cell = 100;
  d.s.state.Actors[-3] = npc;
  d.s.cat.NPCs[12] = "Garde";
  for (const std::string kind : {"stats", "items", "spells"}) {
    d.p.Kind = kind;
    d.point(500, 300);
    d.frame();
    EXPECT_TRUE(testkit::Drew(d.s.batch, "Hors ligne")) << kind;
    EXPECT_TRUE(testkit::Drew(d.s.batch, "Connectez-vous pour voir votre personnage.")) << kind;
  }
  d.p.Kind = "map";
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Garde"));
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Case 100"));
  EXPECT_TRUE(testkit::Drew(d.s.batch, "N° 7"));
}

TEST(ListPanel, WheelDragAndThumb) {
  desk d;
  // Item i has template 100 + i, so the name given to template 103 belongs to the third row, the
  // one on top once first is 2.
  for (int64_t i = 1; i <= 20; ++i) d.s.state.Items.push_back({i, 100 + i, i, -1, ""});
  d.s.cat.Items[103] = "Troisième";
  d.p.Kind = "items";
  d.point(500, 300);
  d.s.in.Wheel = -2;
  d.frame();
  EXPECT_EQ(d.p.first, 2);
  EXPECT_EQ(testkit::DrawnTexts(d.s.batch)[7], "Troisième") << "the first visible row";
  d.s.in.Wheel = -100;
  d.frame();
  EXPECT_EQ(d.p.first, 10) << "never past the last ten rows";
  d.s.in.Wheel = 100;
  d.frame();
  EXPECT_EQ(d.p.first, 0);
  // 20 rows: a thumb of 140 units.
  const std::vector<quad> q = quads(d.s.batch);
  // The visible part is ten rows of 28 units, 280 in all; with 10 of 20 rows in view the thumb
  // takes half of that, 140. It is picked out by its colour and its width of 10.
  const auto thumb =
      std::ranges::find_if(q, [](const quad& k) { return k.c == palette::amber && std::abs(k.x1 - k.x0 - 10) < 1e-3; });
  ASSERT_NE(thumb, q.end());
  EXPECT_NEAR(thumb->y1 - thumb->y0, 140, 1e-3);
  // Holding the button at the bottom of the bar scrolls to the end.
  d.point(288 + 425, 8 + 395);
  // frame() does not clear Left, so it has to be released by hand before the row click, or the bar
  // drag would go on.
  d.s.in.Left = true;
  d.frame();
  EXPECT_EQ(d.p.first, 10);
  d.s.in.Left = false;
  // Rows start 116 units below the panel's top. This click is in the fourth visible row, index 3,
  // and with first at 10 it selects row 10 + 3 = 13.
  d.click(288 + 100, 8 + 116 + 28 * 3 + 5);
  d.frame();
  EXPECT_EQ(d.p.selected, 13);
}

TEST(ListPanel, ContentOfTheSheet) {
  desk d;
  d.s.state.Name = "Aria";
  d.s.state.Class = 8;
  d.s.state.Level = 12;
  d.s.cat.Classes[8] = "Brandor";
  d.s.state.HP = 40;
  d.s.state.MaxHP = 55;
  // The lowest 64-bit value has no positive counterpart, so formatting that negates the number
  // first would overflow; the text must still come out whole.
  d.s.state.Strength = INT64_MIN;
  d.p.Kind = "stats";
  d.point(500, 300);
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Aria    Brandor    Niv. 12"));
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Points de vie    40 / 55")) << "the first row is selected";
  d.p.first = 0;
  d.p.selected = 8;
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Force    -9223372036854775808"));
}

TEST(Classic, WindowsStandAtTheirStageRectangles) {
  struct tc {
    std::string kind;
    int64_t w, h;
    double x, y, ww, wh;
  };
  // The stage scales with the client area, is centred across it and stands on its bottom edge. At
  // 1000 wide the margin is (1000 - 742) / 2 = 129. At 1484 x 2000 the scale is 2 and the spells
  // window starts 557 - 29 = 528 stage units above the bottom, at y = 2000 - 1056 = 944.
  const std::vector<tc> cases = {
      {"items", 742, 557, 242, 18, 490, 414},         {"spells", 742, 557, 396, 29, 320, 403},
      {"stats", 742, 557, 492, 100, 240, 332},        {"items", 1484, 1114, 484, 36, 980, 828},
      {"stats", 1000, 557, 129 + 492, 100, 240, 332}, {"spells", 1484, 2000, 792, 2000 - 528 * 2, 640, 806},
  };
  for (const tc& t : cases) {
    flash d(t.w, t.h);
    d.p.Kind = t.kind;
    d.point(t.x + 10, t.y + 30);
    ASSERT_TRUE(d.frame().Drawn);
    const std::vector<quad> q = quads(d.s.batch);
    ASSERT_FALSE(q.empty()) << t.kind;
    // The first quad gives the top left corner; the right and bottom edges are the maximum over
    // all quads, so anything drawn beyond the window would also fail here.
    double x1 = -1e18, y1 = -1e18;
    for (const quad& k : q) {
      x1 = std::max(x1, k.x1);
      y1 = std::max(y1, k.y1);
    }
    EXPECT_NEAR(q[0].x0, t.x, 1e-3) << t.kind << " " << t.w;
    EXPECT_NEAR(q[0].y0, t.y, 1e-3) << t.kind << " " << t.w;
    EXPECT_NEAR(x1, t.x + t.ww, 1e-3) << t.kind << " " << t.w;
    EXPECT_NEAR(y1, t.y + t.wh, 1e-3) << t.kind << " " << t.w;
  }
}

TEST(Classic, TheRenderedWindowCoversItsStageRectangle) {
  // At scale 2 the inventory covers (484, 36)-(1464, 864) of the window.
  flash d(1484, 1114);
  d.p.Kind = "items";
  // The pointer is kept off the window so that no hover drawing changes the sampled pixels.
  d.point(0, 1000);
  d.frame();
  const view::Batch& b = d.s.batch;
  const imaging::Image img =
      testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 1484, 1114);
  // The solid colour that flash gives its window pictures; the samples tell window from
  // surroundings by it.
  const imaging::RGBA art{200, 100, 50, 255};
  struct tc {
    int x, y;
    bool inside;
  };
  // Samples lie 2 pixels to either side of each edge, such as x = 486 and 482 around the left edge
  // at 484, so a shift of a few pixels is caught.
  for (const tc& t : {tc{486, 300, true}, tc{1462, 300, true}, tc{900, 38, true}, tc{900, 862, true},
                      tc{482, 300, false}, tc{1466, 300, false}, tc{900, 34, false}, tc{900, 866, false}}) {
    EXPECT_EQ(img.At(t.x, t.y) == art, t.inside) << t.x << "," << t.y;
  }
}

TEST(Classic, TitleAndPressedCloseBox) {
  flash d;
  d.p.Kind = "items";
  d.point(242 + 490 - 10, 18 + 10);
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Ton inventaire"));
  EXPECT_FALSE(testkit::Drew(d.s.batch, "Inventaire")) << "not the list panel";
  const size_t hovered = d.s.batch.Vertices.size();
  d.point(242 + 300, 18 + 300);
  d.frame();
  // A quad is six vertices of 8 floats, 48 in all, so the hovered frame has exactly one quad more.
  EXPECT_EQ(d.s.batch.Vertices.size() + 48, hovered) << "the pressed close image only while hovered";
  d.p.Kind = "spells";
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Tes sorts"));
}

TEST(Classic, ClosingRules) {
  struct tc {
    std::string name;
    std::string kind;
    double x, y;  // window units
    bool click, escape, parts, closes;
  };
  // Coordinates count from the window's own corner, so a negative x is to its left. The
  // inventory's strip on that side still holds at -100 but has ended at -236, and the sheet has
  // such an area just while its breakdown is open.
  const std::vector<tc> cases = {
      {"escape", "items", 100, 100, false, true, false, true},
      {"close box", "items", 490 - 20, 10, true, false, false, true},
      {"inside", "items", 100, 100, true, false, false, false},
      {"outside", "items", 100, 450, true, false, false, true},
      {"preview strip", "items", -100, 100, true, false, false, false},
      {"left of the strip", "items", -236, 100, true, false, false, true},
      {"spell preview", "spells", -200, 100, true, false, false, false},
      {"sheet, where the breakdown would be", "stats", -200, 100, true, false, false, true},
      {"open breakdown", "stats", -200, 100, true, false, true, false},
      {"escape with the breakdown", "stats", 100, 100, false, true, true, false},
  };
  for (const tc& t : cases) {
    flash d;
    d.p.Kind = t.kind;
    // With last equal to Kind the frame sees no change of window, which would reset window state
    // before the rule under test is reached.
    d.p.last = t.kind;
    d.p.parts = t.parts;
    const view::Box at = t.kind == "items"    ? view::Box{242, 18}
                         : t.kind == "spells" ? view::Box{396, 29}
                                              : view::Box{492, 100};
    d.point(at.X + t.x, at.Y + t.y);
    d.s.in.Clicked = t.click;
    if (t.escape) d.press(ui::key::Escape);
    d.frame();
    EXPECT_EQ(d.p.Kind.empty(), t.closes) << t.name;
    if (t.name == "escape with the breakdown") {
      EXPECT_FALSE(d.p.parts);
      // The first frame used up the key press, so closing the sheet takes a new one.
      d.press(ui::key::Escape);
      d.frame();
      EXPECT_TRUE(d.p.Kind.empty()) << "a second escape closes the sheet";
    }
  }
}

TEST(Classic, APendingQuestionBlanksTheWindowAndTakesEscape) {
  flash d;
  d.p.Kind = "items";
  d.p.last = "items";
  // A question is pending while its accept function is set. The function receives the requests
  // when the user agrees.
  d.p.pending = {"Vraiment ?", [](Requests& r) { return r.character.UseItem(4); }};
  d.click(20, 20);
  d.frame();
  EXPECT_EQ(d.p.Kind, "items") << "an outside click goes to the dialog";
  EXPECT_TRUE(d.p.pending.accept);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Vraiment ?"));
  // Over the close box, the window below does not see the pointer: no
  // pressed close image.
  d.point(242 + 490 - 20, 18 + 10);
  d.frame();
  // Were the close box to react, this frame would hold 48 floats more than the next one, where the
  // pointer is elsewhere in the window.
  const size_t overClose = d.s.batch.Vertices.size();
  d.point(242 + 20, 18 + 380);
  d.frame();
  EXPECT_EQ(d.s.batch.Vertices.size(), overClose);
  d.press(ui::key::Escape);
  d.frame();
  EXPECT_EQ(d.p.Kind, "items");
  EXPECT_FALSE(d.p.pending.accept);
  // Escape drops the question without running accept, so no request is recorded. The text is
  // checked one frame later, not in the frame that handled the key.
  EXPECT_TRUE(d.r.calls.empty());
  d.frame();
  EXPECT_FALSE(testkit::Drew(d.s.batch, "Vraiment ?"));
}

TEST(Classic, AFightWithdrawsTheResetQuestion) {
  flash d;
  d.p.Kind = d.p.last = "stats";
  d.p.pending = {std::string(resetQuestion), [](Requests& r) { return r.character.ResetStats(); }};
  d.s.state.combat().Active = true;
  d.point(600, 300);
  d.frame();
  EXPECT_FALSE(d.p.pending.accept);
  // This question runs the same request as the withdrawn one but has another text, so the text
  // decides what a fight withdraws.
  d.p.pending = {"Autre ?", [](Requests& r) { return r.character.ResetStats(); }};
  d.frame();
  EXPECT_TRUE(d.p.pending.accept) << "other questions stay";
}

TEST(Classic, AcceptingSendsAndTheErrorComesBackAsStatus) {
  flash d;
  d.p.Kind = d.p.last = "items";
  d.p.pending = {"Utiliser ?", [](Requests& r) { return r.character.UseItem(4); }};
  d.r.refuse["UseItem"] = "Objet indisponible";
  // The dialog is centred on the window, 110 units to each side and 43 up and down: its corner is
  // at (377, 182), and the click lands on the accept button at (407, 237).
  const double x0 = 242 + 490 / 2.0 - 110, y0 = 18 + 414 / 2.0 - 43;
  d.click(x0 + 30, y0 + 55);
  const Outcome out = d.frame();
  // The recorder notes a call before it looks up the refusal, so a refused request still appears
  // here; the error goes to the outcome and not to Message.
  EXPECT_EQ(d.r.calls, (std::vector<std::string>{"UseItem 4"}));
  EXPECT_EQ(out.Status, "Objet indisponible");
  EXPECT_TRUE(d.p.Message.empty());
}

TEST(Classic, ChangingWindowResetsItsState) {
  flash d;
  d.p.Kind = d.p.last = "items";
  d.point(300, 200);
  d.press(ui::key::F);
  // Control is a held key and F a fresh press; together they open the search. Held keys survive
  // frame(), hence the Clear before the window changes.
  d.s.in.Keys.Add(ui::key::Control);
  d.frame();
  EXPECT_TRUE(d.p.Searching());
  d.s.in.Keys.Clear();
  d.p.selectedItem = 9;
  d.p.filter = 2;
  d.p.Kind = "spells";
  d.frame();
  EXPECT_FALSE(d.p.search.open);
  EXPECT_EQ(d.p.selectedItem, 0);
  EXPECT_EQ(d.p.filter, 0);
  EXPECT_EQ(d.p.last, "spells");
}

TEST(Classic, WithoutArtOrCharacterTheListPanelShows) {
  {
    // No pictures are written here. Preparation still succeeds, since a missing picture is
    // skipped, and the inventory has no art to draw with.
    flash d(742, 557, false);
    d.p.Kind = "items";
    d.point(500, 300);
    d.frame();
    EXPECT_TRUE(testkit::Drew(d.s.batch, "Inventaire"));
  }
  flash d;
  // Here the art is present, but without a character the classic window gives way all the same.
  d.s.state.Self = 0;
  d.p.Kind = "items";
  d.point(500, 300);
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Hors ligne"));
}

TEST(Operations, BetweenFrames) {
  Panel p;
  p.Kind = "items";
  p.last = "items";
  p.linked = {0, 5, 1, -1, ""};
  p.previousWindow = "items";
  p.search.open = true;
  p.chat.utility = true;
  p.targetItem = {3, 4, 1, -1, ""};
  p.types.open = true;
  p.types.spell = 3;
  EXPECT_TRUE(p.Searching());
  EXPECT_TRUE(p.ItemOverlayOpen());
  // TakeTarget hands the item over and clears it, so a second call yields an empty item with ID 0.
  EXPECT_EQ(p.TakeTarget().ID, 3);
  EXPECT_EQ(p.TakeTarget().ID, 0) << "taken once";
  p.Close();
  EXPECT_TRUE(p.Kind.empty() && p.last.empty() && p.previousWindow.empty());
  EXPECT_EQ(p.linked.Template, 0);
  EXPECT_FALSE(p.search.open || p.chat.utility || p.types.open);
  EXPECT_EQ(p.types.spell, 0);
  p.ToggleJobs();
  EXPECT_EQ(p.Kind, "jobs");
  p.ToggleJobs();
  EXPECT_TRUE(p.Kind.empty());
  p.Kind = "quests";
  // The quests window alone does not count as an open dialog; it takes a non-empty dialog text in
  // the journal.
  EXPECT_FALSE(p.QuestDialogOpen());
  p.journal.dialog = "Bonjour";
  EXPECT_TRUE(p.QuestDialogOpen());

  p.Kind = "items";
  p.clicked = 7;
  p.sort.open = true;
  p.InspectShortcut({12, 1, 1, 35, ""});
  EXPECT_EQ(p.selectedItem, 12);
  EXPECT_EQ(p.clicked, 0);
  EXPECT_FALSE(p.sort.open);
  p.drag.id = 4;
  p.drag.spell = true;
  p.InspectShortcut({13, 1, 1, 36, ""});
  EXPECT_EQ(p.selectedItem, 12) << "not while dragging";
  p.ranksCache = "art";
  // An empty ranksCache no longer matches the folder, which makes the next PrepareStatic read the
  // data files again.
  p.InvalidateCache();
  EXPECT_TRUE(p.ranksCache.empty());
}

TEST(Names, RecipeNameAndLevel) {
  Panel p;
  // Without a catalog the name falls back to the template number and the level to 0.
  EXPECT_EQ(p.recipeName(44), "Objet 44");
  EXPECT_EQ(p.recipeLevel(44), 0);
  catalog::Catalog cat;
  cat.Items[44] = "Pain";
  // The level is the number after the leading word, whether more text follows or the string ends
  // there; a word in its place gives 0.
  cat.ItemInfo[44] = "Niveau 12   /   3 livres";
  cat.ItemInfo[45] = "Niveau douze";
  cat.ItemInfo[46] = "Niveau 7";
  p.art.catalog = &cat;
  EXPECT_EQ(p.recipeName(44), "Pain");
  EXPECT_EQ(p.recipeLevel(44), 12);
  EXPECT_EQ(p.recipeLevel(45), 0);
  EXPECT_EQ(p.recipeLevel(46), 7);
  EXPECT_EQ(p.itemSetTop(), 0);
}

}  // namespace
}  // namespace panels
