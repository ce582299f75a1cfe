/*
 * Runs the items window frame by frame through itemsWindow and checks what the player's input
 * leads to: the requests the recorder notes, the texts in the batch and the panel's own state.
 * Items are put straight into the state, pointer moves are given in window units, and the clock
 * moves only when a test advances it, so double clicks, animation and fades are exact to the
 * millisecond. A request changes nothing in the items here; a test that needs an item gone or
 * altered edits the state itself and runs another frame. Most tests are tables of cases, and each
 * case builds a fresh window so that no click time, drag or selection carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "native/panels/inventory.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

using calls = std::vector<std::string>;

// Centre of an equipment square in window units. The index into slotRects is not checked, so
// callers must keep out -1 (the bag) and quick-bar positions such as 36.
std::pair<double, double> square(int64_t slot) {
  const slotRect& r = slotRects[size_t(slot)];
  return {r.x + r.side / 2, r.y + r.side / 2};
}

// The ring is worn at position 2, so the wood is alone in the bag and sits in its first cell. The
// limit is exclusive: a gap of 399 ms takes the ring off, 400 ms counts as two single clicks.
TEST(InventoryCells, DoubleClicksWithin400Milliseconds) {
  struct tc {
    std::string name;
    int64_t gap;
    bool between;
    calls want;
  };
  const std::vector<tc> cases = {
      {"399 ms", 399, false, {"MoveItem 1 -1 1"}},
      {"400 ms", 400, false, {}},
      {"another item between", 100, true, {}},
  };
  for (const tc& c : cases) {
    itemsWindow w;
    w.add(1, dump::ring, 1, 2);
    w.add(2, dump::wood);
    const auto [x, y] = square(2);
    w.click(x, y);
    // The gap of 100 ms is short enough, so this case shows that both clicks must fall on the same
    // item. The last click selects the ring again, hence the same selectedItem in all cases.
    if (c.between) {
      const auto [bx, by] = itemsWindow::bagCell(0);
      w.click(bx, by);
    }
    w.advance(c.gap);
    w.click(x, y);
    EXPECT_EQ(w.r.calls, c.want) << c.name;
    EXPECT_EQ(w.p.selectedItem, 1) << c.name;
  }
}

// Without InsertChatItem the Shift key has no effect and the click selects as usual. With it the
// item goes to the chat and the selection stays at 0.
TEST(InventoryCells, ShiftClickGoesToTheChatWhenWired) {
  for (const bool wired : {true, false}) {
    itemsWindow w;
    w.add(1, dump::wood);
    std::vector<int64_t> inserted;
    if (wired) w.p.InsertChatItem = [&](const online::Item& i) { inserted.push_back(i.ID); };
    w.s.in.Keys.Add(ui::key::Shift);
    const auto [x, y] = itemsWindow::bagCell(0);
    w.click(x, y);
    EXPECT_EQ(inserted, wired ? std::vector<int64_t>{1} : std::vector<int64_t>{});
    EXPECT_EQ(w.p.selectedItem, wired ? 0 : 1);
  }
}

// The category buttons are 22 units apart from x 341, so 341 + 22 * 3 + 5 = 412 falls in button 3.
// Clicking the active category again returns to filter 0, which shows everything.
TEST(InventoryCells, CategoriesAndTheirSecondClick) {
  itemsWindow w;
  w.add(1, dump::potion);
  w.add(2, dump::wood);
  w.name(dump::potion, "Potion");
  w.name(dump::wood, "Bois");
  const auto [x, y] = itemsWindow::bagCell(0);
  w.click(x, y);
  ASSERT_EQ(w.p.selectedItem, 1);
  w.click(341 + 22 * 3 + 5, 70);
  EXPECT_EQ(w.p.filter, 3);
  EXPECT_EQ(w.p.selectedItem, 0) << "the viewer closes";
  w.frame();
  EXPECT_TRUE(w.drew("Ressources"));
  // Same point as the first click, but the filter has removed the potion, so the wood has moved up
  // into cell 0.
  w.click(x, y);
  EXPECT_EQ(w.p.selectedItem, 2) << "the first cell shows the resource";
  w.click(341 + 22 * 3 + 5, 70);
  EXPECT_EQ(w.p.filter, 0);
  w.frame();
  EXPECT_TRUE(w.drew("Tout"));
}

// The bag shows 4 columns by 9 rows, 36 cells. With 36 items nothing can scroll; with 37 a wheel
// of -3 still leaves first at 1, the furthest it can go.
TEST(InventoryCells, TheBagScrollsPast36Items) {
  for (const int64_t n : {36, 37}) {
    itemsWindow w;
    for (int64_t i = 1; i <= n; ++i) w.add(i, dump::wood);
    w.at(335, 400);
    w.s.in.Wheel = -3;
    w.frame();
    EXPECT_EQ(w.p.first, n == 37 ? 1 : 0) << n;
    // One unit left of the limit at x 330. frame() clears the wheel each time, so it is set again
    // before each try.
    w.at(329, 200);
    w.s.in.Wheel = 1;
    w.frame();
    EXPECT_EQ(w.p.first, n == 37 ? 1 : 0) << "left of x 330 the wheel does not scroll";
    // y 10 lies well above the first row of cells, which shows that only x decides whether the
    // wheel scrolls.
    w.at(480, 10);
    w.s.in.Wheel = 1;
    w.frame();
    EXPECT_EQ(w.p.first, 0) << "anywhere right of 330";
  }
}

// A quantity is drawn only when it differs from one, and one too wide for the cell is shortened,
// so the full 13 digits must not appear.
TEST(InventoryCells, QuantityBadgesAndShortNames) {
  itemsWindow w;
  w.add(1, dump::wood, 1);
  w.add(2, dump::ring, 2);
  w.add(3, dump::hat, 1234567890123);
  w.name(dump::wood, "Bois de frêne");
  w.name(dump::ring, "Anneau");
  w.name(dump::hat, "Cape");
  w.frame();
  EXPECT_TRUE(w.drew("Bo...")) << "no icon: the name cut to two characters";
  EXPECT_TRUE(w.drew("Cape")) << "five characters or fewer stay";
  EXPECT_TRUE(w.drew("2"));
  EXPECT_FALSE(w.drew("1")) << "no badge for one";
  EXPECT_FALSE(w.drew("1234567890123")) << "cut to the cell";
}

// The effects table is keyed in decimal while an item's effects are written in hexadecimal: 7d is
// 125, so 7d#5 fills the first line and gives \"Bonus : 5\". The second column is the sign that
// picks the colour.
TEST(InventoryCells, TheViewerClosesWhenTheItemLeaves) {
  itemsWindow w({}, "125\t+\tBonus : #1\n126\t-\tMalus : #1\n127\t+-\tMixte #1\n");
  w.add(1, dump::potion, 1, -1, "7d#5,7e#3,7f#2");
  w.add(2, dump::wood);
  w.name(dump::potion, "Potion");
  // The viewer takes this text apart at the slash and shortens the level, which is why \"Niv. 7\"
  // and \"2 livres\" are looked for as separate texts.
  w.s.cat.ItemInfo[dump::potion] = "Niveau 7   /   2 livres";
  const auto [x, y] = itemsWindow::bagCell(0);
  w.click(x, y);
  w.frame();
  EXPECT_TRUE(w.drew("Bonus : 5"));
  EXPECT_TRUE(w.drew("Niv. 7"));
  EXPECT_TRUE(w.drew("2 livres"));
  // Tint of the first drawn run with exactly this text. A text that was not drawn gives a default
  // Colour.
  const auto colourOf = [&](std::string_view text) {
    for (const view::TextRun& t : w.s.batch.Texts()) {
      if (t.Text == text) return t.Tint;
    }
    return view::Colour{};
  };
  EXPECT_EQ(colourOf("Bonus : 5"), palette::green);
  EXPECT_EQ(colourOf("Malus : 3"), palette::darkRed);
  EXPECT_EQ(colourOf("Mixte 2"), palette::ink) << "a sign of +- is ink";
  // Only the state changes; the panel learns of it in the next frame, which must drop the
  // selection and bring back the prompt.
  w.s.state.Items.erase(w.s.state.Items.begin());
  w.frame();
  EXPECT_EQ(w.p.selectedItem, 0);
  EXPECT_FALSE(w.drew("Bonus : 5"));
  EXPECT_TRUE(w.drew("Sélectionne un objet"));
}

// Quantities of zero, below zero and 2 to the 40th, a repeated ID, a position past the squares and
// a template without data must all get through a frame. The item at position 16 must then still
// answer clicks.
TEST(InventoryCells, OddPositionsAndQuantities) {
  itemsWindow w;
  w.add(1, dump::ring, 0, 8);
  w.add(2, dump::ring, int64_t(1) << 40, 16);
  w.add(3, dump::potion, 1, 60);
  w.add(3, dump::potion, -4, 40);
  w.add(4, dump::missing, 1, 17);
  w.frame();
  const auto [x, y] = square(16);
  w.click(x, y);
  EXPECT_EQ(w.p.selectedItem, 2) << "a shown-only position holds its item";
  w.advance(100);
  w.click(x, y);
  // Taking off sends a quantity of 1 although the item's quantity is 2 to the 40th.
  EXPECT_EQ(w.r.calls, calls{"MoveItem 2 -1 1"}) << "and takes it off";
}

// Drags: press on a cell, move, release.
struct dragCase {
  // A case holds one item with ID 1. A slot of -1 is the bag, 0 to 16 are squares, and from there
  // on the press starts at the first bag cell. The target is in window units.
  std::string name;
  int64_t tmpl;
  int64_t quantity;
  int64_t slot;
  std::pair<double, double> to;
  calls want;
};

// A drop goes to the exact square under the pointer, even when another of the same family is free,
// unlike a double click, which looks for the first free one. Dropping back where the item came
// from sends nothing.
TEST(Drags, OntoSquaresTheBagAndTheQuickBar) {
  // The built-in quick bar: cell 3 at stage 574.35, 486.5.
  const std::pair<double, double> cell3{574.35 + 5 - 242, 486.5 + 5 - 18};
  // Quick-bar cells start after position 34, so cell 3 is 34 + 3 = 37. With no ChooseQuantity set,
  // a stack moves whole, as the case with 5 potions shows.
  const std::vector<dragCase> cases = {
      {"super type 3 over position 4 while 2 is free", dump::ring, 1, -1, square(4), {"MoveItem 1 4 1"}},
      {"a worn item to the bag", dump::ring, 1, 2, itemsWindow::bagCell(20), {"MoveItem 1 -1 1"}},
      {"a bag item to the bag", dump::ring, 1, -1, itemsWindow::bagCell(20), {}},
      {"onto its own position", dump::ring, 1, 2, square(2), {}},
      {"over no square", dump::ring, 1, -1, {200, 100}, {}},
      {"onto a position of another family", dump::ring, 1, -1, square(1), {}},
      {"a consumable to quick-bar cell 3", dump::potion, 1, -1, cell3, {"MoveItem 1 37 1"}},
      {"a stack to quick-bar cell 3", dump::potion, 5, -1, cell3, {"MoveItem 1 37 5"}},
      {"from the quick bar to the bag is no drop", dump::potion, 1, 36, itemsWindow::bagCell(20), {}},
      {"a resource to the quick bar", dump::wood, 1, -1, cell3, {}},
  };
  for (const dragCase& c : cases) {
    itemsWindow w;
    w.add(1, c.tmpl, c.quantity, c.slot);
    // An item on the quick bar is listed in the bag too, so position 36 is picked up from the
    // first bag cell.
    const auto from = c.slot >= 0 && c.slot <= 16 ? square(c.slot) : itemsWindow::bagCell(0);
    w.press(from.first, from.second);
    w.at(c.to.first, c.to.second);
    // A frame with the button still held lets the panel follow the pointer before the release, so
    // that the drag can be seen active in between.
    w.frame();
    EXPECT_TRUE(w.p.drag.Active()) << c.name;
    w.release();
    EXPECT_EQ(w.r.calls, c.want) << c.name;
    EXPECT_FALSE(w.p.drag.Active()) << c.name;
  }
}

// With ChooseQuantity set, a stack dropped on the quick bar is handed over with its target
// position and nothing is sent. The caller has to send the move once a quantity is chosen.
TEST(Drags, QuantityPromptFightsAndCancels) {
  const std::pair<double, double> cell3{574.35 + 5 - 242, 486.5 + 5 - 18};
  {
    itemsWindow w;
    w.add(1, dump::potion, 5);
    std::vector<std::pair<int64_t, int64_t>> asked;
    w.p.ChooseQuantity = [&](const online::Item& i, int64_t slot) { asked.push_back({i.ID, slot}); };
    w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
    w.at(cell3.first, cell3.second);
    w.release();
    EXPECT_EQ(asked, (std::vector<std::pair<int64_t, int64_t>>{{1, 37}}));
    EXPECT_TRUE(w.r.calls.empty());
  }
  {
    itemsWindow w;
    w.add(1, dump::potion, 1);
    w.s.state.combat().Active = true;
    // The ground accepts any point, so the missing request can come only from the fight.
    w.p.GroundAt = [](double, double) { return true; };
    w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
    w.at(cell3.first, cell3.second);
    w.release();
    EXPECT_TRUE(w.r.calls.empty()) << "during a fight";
  }
  // Either way of cancelling has to end the drag before the button comes up; otherwise the release
  // over square 2 would put the ring on.
  for (const bool escape : {true, false}) {
    itemsWindow w;
    w.add(1, dump::ring);
    w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
    w.at(square(2).first, square(2).second);
    if (escape) {
      w.key(ui::key::Escape);
    } else {
      w.s.in.Right = true;
      w.frame();
      // frame() clears only the one-frame parts of the input. The right button is a held state and
      // must be let go by hand.
      w.s.in.Right = false;
    }
    EXPECT_FALSE(w.p.drag.Active());
    w.release();
    EXPECT_TRUE(w.r.calls.empty());
    EXPECT_EQ(w.p.Kind, escape ? "" : "items") << "Escape closes the window, and the drag with it";
  }
}

// When ShortcutAt is set it decides the cell, whatever the built-in layout says. It returns 20, so
// the move goes to 34 + 20 = 54.
TEST(Drags, TheQuickBarFinderOfTheHud) {
  itemsWindow w;
  w.add(1, dump::potion, 1);
  std::vector<std::pair<double, double>> asked;
  w.p.ShortcutAt = [&](double x, double y, bool spell) {
    EXPECT_FALSE(spell);
    asked.push_back({x, y});
    return int64_t(20);
  };
  w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
  w.at(100, 500);
  w.frame();
  EXPECT_TRUE(w.p.DraggingConsumable());
  const auto [drag, ok] = w.p.ShortcutDrag();
  EXPECT_TRUE(ok) << "the HUD draws the drag";
  EXPECT_EQ(drag.id, 1);
  w.release();
  EXPECT_EQ(w.r.calls, calls{"MoveItem 1 54 1"});
  ASSERT_FALSE(asked.empty());
  // The finder gets client pixels, not window units: the window stands at 242, 18, so 100, 500
  // becomes 342, 518.
  EXPECT_EQ(asked.back(), (std::pair<double, double>{342, 518})) << "window pixels";

  w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
  w.p.CancelShortcutDrag();
  EXPECT_FALSE(w.p.drag.Active());
}

// The pointer is released left of the window, at negative x. Without the preview that point is
// ground and the ring is dropped; with it the strip of the figure is there and takes the release,
// although GroundAt would say yes.
TEST(Drags, TheGroundAndTheDressedPreview) {
  for (const bool preview : {false, true}) {
    itemsWindow w(preview ? std::vector<std::string>{"CharacterPreview"} : std::vector<std::string>{});
    w.p.InventoryFrames[0] = {view::TileRef(std::make_shared<view::Tile>())};
    // With the confirmation skipped the drop is sent in the release frame, so no dialog has to be
    // answered.
    w.p.SkipDropConfirmation = true;
    std::vector<std::pair<double, double>> asked;
    w.p.GroundAt = [&](double x, double y) {
      asked.push_back({x, y});
      return true;
    };
    w.add(1, dump::ring);
    w.press(itemsWindow::bagCell(0).first, itemsWindow::bagCell(0).second);
    w.at(-100, 100);
    w.release();
    EXPECT_EQ(w.r.calls, preview ? calls{} : calls{"DropItem 1 1"}) << preview;
  }
}

// An item in a position, square or quick bar, goes back to the bag whatever its template is. One
// in the bag goes to the first free position of its family: with 9 and 10 taken, a trophy goes to
// 11. With 9 to 14 all taken it goes to 9.
TEST(Activation, DoubleClicks) {
  struct tc {
    std::string name;
    int64_t tmpl;
    int64_t slot;
    std::vector<int64_t> taken;
    calls want;
  };
  const std::vector<tc> cases = {
      {"worn", dump::wood, 3, {}, {"MoveItem 1 -1 1"}},
      {"on the quick bar", dump::ring, 40, {}, {"MoveItem 1 -1 1"}},
      {"to the first free position", dump::trophy, -1, {9, 10}, {"MoveItem 1 11 1"}},
      {"all positions taken", dump::trophy, -1, {9, 10, 11, 12, 13, 14}, {"MoveItem 1 9 1"}},
      {"no position", dump::wood, -1, {}, {}},
      {"missing from the dump", dump::missing, -1, {}, {}},
  };
  for (const tc& c : cases) {
    itemsWindow w;
    w.add(1, c.tmpl, 1, c.slot);
    // The occupying trophies count from 10 so that their IDs cannot clash with the tested item,
    // which is 1.
    int64_t id = 10;
    for (int64_t s : c.taken) w.add(id++, dump::trophy, 1, s);
    const auto at = c.slot >= 0 && c.slot <= 16 ? square(c.slot) : itemsWindow::bagCell(0);
    w.click(at.first, at.second);
    w.click(at.first, at.second);
    EXPECT_EQ(w.r.calls, c.want) << c.name;
  }
}

// The double click only opens the question; UseItem is sent when it is accepted. An item whose
// effects all need a target opens no question and sends nothing.
TEST(Activation, AConsumableAsksFirst) {
  struct tc {
    std::string name;
    std::string effects;
    int64_t answer;  // 0 Confirmer, 1 Annuler, 2 Escape
    calls want;
  };
  const std::vector<tc> cases = {
      {"Confirmer", "", 0, {"UseItem 1"}},
      {"Annuler", "", 1, {}},
      {"Escape", "", 2, {}},
      {"only targeted", "28e#0#0#0", 0, {}},
  };
  for (const tc& c : cases) {
    itemsWindow w;
    w.add(1, dump::potion, 3, -1, c.effects);
    w.name(dump::potion, "Potion");
    const auto [x, y] = itemsWindow::bagCell(0);
    w.click(x, y);
    w.click(x, y);
    if (c.effects.empty()) {
      ASSERT_EQ(w.p.pending.question, "Utiliser Potion ?") << c.name;
      // The dialog of 220 x 86 in the middle of the window.
      const double x0 = 490.0 / 2 - 110, y0 = 414.0 / 2 - 43;
      if (c.answer == 2) {
        w.key(ui::key::Escape);
      } else {
        w.click(x0 + 12 + 116 * double(c.answer) + 40, y0 + 46 + 10);
      }
      EXPECT_FALSE(w.p.pending.accept) << c.name;
      // Escape is used up by the dialog and must not close the window behind it as well.
      EXPECT_EQ(w.p.Kind, "items") << c.name;
    } else {
      EXPECT_FALSE(w.p.pending.accept) << c.name;
    }
    EXPECT_EQ(w.r.calls, c.want) << c.name;
  }
}

// Buttons are compared in the order they are drawn. Retirer depends on the item having a position,
// Utiliser on its being a consumable, so a potion on the quick bar has both.
TEST(Activation, TheActionRow) {
  struct tc {
    std::string name;
    int64_t tmpl;
    int64_t slot;
    std::vector<std::string> buttons;
  };
  const std::vector<tc> cases = {
      {"a worn item", dump::ring, 2, {"Retirer"}},
      {"a bag item", dump::ring, -1, {}},
      {"a consumable in the bag", dump::potion, -1, {"Utiliser"}},
      {"a consumable on the quick bar", dump::potion, 36, {"Retirer", "Utiliser"}},
  };
  for (const tc& c : cases) {
    itemsWindow w;
    w.add(1, c.tmpl, 2, c.slot);
    w.frame();
    // The selection is set directly, since a click would also count towards a double click; the
    // row is drawn in the next frame.
    w.p.selectedItem = 1;
    w.frame();
    std::vector<std::string> got;
    for (const std::string& t : testkit::DrawnTexts(w.s.batch)) {
      if (t == "Retirer" || t == "Utiliser" || t == "Cibler") got.push_back(t);
    }
    EXPECT_EQ(got, c.buttons) << c.name;
  }
  itemsWindow w;
  w.add(1, dump::potion, 2, 36);
  w.frame();
  w.p.selectedItem = 1;
  w.frame();
  // The row starts at 14, 364, so this hits its first button, Retirer. The request carries the
  // quantity 2, not 1.
  w.click(14 + 30, 364 + 10);
  EXPECT_EQ(w.r.calls, calls{"MoveItem 1 -1 2"}) << "the whole stack leaves the quick bar";
}

// The dressed preview with frames that are distinct tiles.
struct dressedWindow : itemsWindow {
  std::array<std::vector<view::TileRef>, 7> lists;
  // Each frame is a separate Tile and the panel gets the same references, so a drawn frame can be
  // traced back to its direction and index by comparing pointers.
  dressedWindow(std::vector<size_t> filled, size_t frames) : itemsWindow({"CharacterPreview"}) {
    for (size_t d : filled) {
      for (size_t k = 0; k < frames; ++k) lists[d].push_back(std::make_shared<view::Tile>());
    }
    p.InventoryFrames = lists;
  }
  // The direction and frame previewFrame gives now.
  std::pair<size_t, size_t> shown(bool turn = false) {
    // With turn true this call moves the preview on to another direction, so repeated calls are
    // not interchangeable.
    const view::TileRef t = previewFrame(p, turn, s.clock.Now());
    for (size_t d = 0; d < 7; ++d) {
      for (size_t k = 0; k < lists[d].size(); ++k) {
        if (lists[d][k] == t) return {d, k};
      }
    }
    // Outside both ranges, so a null or foreign tile fails any comparison with an expected pair.
    return {99, 99};
  }
};

// A turn goes to the next direction that has frames and wraps round: 0, 2, 5, then 0 again.
TEST(DressedPreview, DirectionsFramesAndTurns) {
  dressedWindow w({0, 2, 5}, 12);
  EXPECT_EQ(w.shown(), (std::pair<size_t, size_t>{0, 0}));
  EXPECT_EQ(w.shown(true).first, 2u);
  EXPECT_EQ(w.shown(true).first, 5u);
  EXPECT_EQ(w.shown(true).first, 0u) << "empty directions are skipped";
  // The clock stands at 49, 50 and then 600 ms after the turns. At 50 ms a frame, 600 is step 12,
  // which is frame 0 of 12 again.
  w.advance(49);
  EXPECT_EQ(w.shown().second, 0u);
  w.advance(1);
  EXPECT_EQ(w.shown().second, 1u) << "a frame every 50 ms";
  w.advance(550);
  EXPECT_EQ(w.shown().second, 0u) << "twelve frames loop every 600 ms";
  EXPECT_EQ(w.shown(true).second, 0u) << "a turn restarts the animation";

  dressedWindow onlyThree({3}, 1);
  onlyThree.frame();
  EXPECT_EQ(onlyThree.p.itemSetTop(), 0) << "direction 0 is empty: no preview";
}

// Both points lie left of the window, at client x 122 and 42, and only the first is on the figure.
// Direction 1 is empty, so a turn shows as index 2.
TEST(DressedPreview, ATurnNeedsThePressAndTheReleaseOnTheFigure) {
  struct tc {
    std::string name;
    std::pair<double, double> press, release;
    size_t want;
  };
  const std::pair<double, double> on{-120, 100}, off{-200, 100};
  const std::vector<tc> cases = {{"on and on", on, on, 2}, {"on then off", on, off, 0}, {"off then on", off, on, 0}};
  for (const tc& c : cases) {
    dressedWindow w({0, 2}, 1);
    w.frame();
    w.press(c.press.first, c.press.second);
    w.at(c.release.first, c.release.second);
    w.release();
    EXPECT_EQ(w.p.dressed.index, int64_t(c.want)) << c.name;
    EXPECT_EQ(w.p.Kind, "items") << "a click in the strip keeps the window";
  }
}

// First the fade alone, with its times counted from the first call, then the snapshot of the
// former picture that it needs.
TEST(DressedPreview, FadesAndSnapshots) {
  characterPreview d;
  base::FakeClock clock;
  const base::Time t0 = clock.Now();
  struct tc {
    int64_t ms;
    std::pair<int64_t, int64_t> want;
  };
  // Both stay still for 500 ms, then change in steps of 50 ms: the old picture loses 30 percent a
  // step and the new one gains 10. At 650 ms, step 3, that is 255 * 0.1 = 25 and 255 * 0.3 = 76,
  // rounded down. At 549 no step is complete yet.
  const std::vector<tc> cases = {{0, {255, 0}},   {500, {255, 0}}, {549, {255, 0}}, {550, {178, 25}}, {600, {102, 51}},
                                 {650, {25, 76}}, {700, {0, 102}}, {800, {0, 153}}, {1000, {0, 255}}, {5000, {0, 255}}};
  EXPECT_EQ(d.opacity(t0), (std::pair<int64_t, int64_t>{255, 0})) << "the first call starts the fade";
  for (const tc& c : cases) EXPECT_EQ(d.opacity(t0.Add(std::chrono::milliseconds(c.ms))), c.want) << c.ms;

  dressedWindow w({0}, 3);
  // No frame has run in this window, so the kind last shown is set by hand.
  w.p.last = "items";
  view::Batch source;
  source.Add(testkit::SolidImage(2, 2, {1, 2, 3, 255}), 0, 0);
  ASSERT_TRUE(source.Pack());
  view::Batch target;
  w.p.BindInventoryFrames(target, source, true, w.s.clock.Now(), w.lists);
  const view::TileRef first = w.p.dressed.previous;
  ASSERT_NE(first, nullptr) << "a snapshot at the first change";
  // 300 ms is before the first fade has even begun to move, so the second change comes while the
  // first snapshot is still in use.
  w.advance(300);
  view::Batch again;
  w.p.BindInventoryFrames(again, source, true, w.s.clock.Now(), w.lists);
  EXPECT_NE(w.p.dressed.previous, first) << "carried into the new batch";
  EXPECT_EQ(w.p.dressed.refresh, w.s.clock.Now()) << "the fade restarts from the second change";
  w.p.Kind = "stats";
  w.p.BindInventoryFrames(again, source, true, w.s.clock.Now(), w.lists);
  EXPECT_EQ(w.p.dressed.previous, nullptr) << "closed: only the lists change";
}

}  // namespace
}  // namespace panels

namespace panels {
namespace {

// The bag order, the search results and the viewer's effect rows are kept
// from frame to frame: each change of what they were made from shows in the
// next frame, none is drawn from the frame before.
TEST(KeptTexts, EachChangeShowsInTheNextFrame) {
  // The order of the first cell or a pair of texts is checked before and after one change, with no
  // clock step between. An entry of 0 means that no cell is clicked because the search is open.
  struct tc {
    std::string name;
    int64_t sortKey;
    std::string query;
    std::function<void(itemsWindow&)> change;
    // The item the first bag cell selects before and after the change (0:
    // none), or a text drawn before and not after it, and the other way.
    int64_t firstBefore, firstAfter;
    std::string before, after;
  };
  // With sort key 6 the quantities 2 and 5 put the potion first; raising it to 9 puts the wood
  // first. With key 2 the names decide, and \"Zed\" comes after \"Xyzuvw\".
  const std::vector<tc> cases = {
      {"a quantity reorders the bag", 6, "", [](itemsWindow& w) { w.s.state.Items[0].Quantity = 9; }, 1, 2},
      {"a new name reorders a sort by name", 2, "", [](itemsWindow& w) { w.name(dump::potion, "Zed"); }, 1, 2},
      {"the sort key reorders the bag", 6, "", [](itemsWindow& w) { w.p.sort.key = 1; }, 1, 2},
      {"an item that leaves the bag", 6, "", [](itemsWindow& w) { w.s.state.Items.erase(w.s.state.Items.begin()); }, 1,
       2},
      {"the viewed item's effects", 6, "", [](itemsWindow& w) { w.s.state.Items[0].Effects = "7d#8"; }, 1, 1,
       "Bonus : 5", "Bonus : 8"},
      {"a name the search finds", 0, "ab", [](itemsWindow& w) { w.name(dump::potion, "Abeille"); }, 0, 0, "Abcdef",
       "Abeille"},
      {"an item that joins the search", 0, "ab", [](itemsWindow& w) { w.name(dump::wood, "Abricot"); }, 0, 0, "1 objet",
       "2 objets"},
      {"a query typed on", 0, "ab", [](itemsWindow& w) { w.p.search.query = "xy"; }, 0, 0, "Abcdef", "Xyzuvw"},
  };
  for (const tc& t : cases) {
    itemsWindow w({}, "125\t+\tBonus : #1\n");
    w.add(1, dump::potion, 2, -1, "7d#5");
    w.add(2, dump::wood, 5);
    // Longer than a cell shows, so that only the search writes them whole.
    w.name(dump::potion, "Abcdef");
    w.name(dump::wood, "Xyzuvw");
    w.p.sort.key = t.sortKey;
    if (!t.query.empty()) {
      w.frame();
      // Control is held while F is a one-frame press, which opens the search. The query then
      // arrives as typed text in a frame of its own.
      w.s.in.Keys.Add(ui::key::Control);
      w.key(ui::key::F);
      w.s.in.Keys.Remove(ui::key::Control);
      w.s.in.Text = t.query;
      w.frame();
    }
    const auto [x, y] = itemsWindow::bagCell(0);
    // A click on the first cell, then a frame that only draws.
    auto look = [&] {
      // Cleared each time, so that a selection left from the look before cannot pass for the
      // result of this one.
      w.p.selectedItem = 0;
      if (t.query.empty()) w.click(x, y);
      w.frame();
    };
    look();
    EXPECT_EQ(w.p.selectedItem, t.firstBefore) << t.name;
    if (!t.before.empty()) {
      EXPECT_TRUE(w.drew(t.before)) << t.name;
      // The text expected later must be absent now, or finding it after the change would prove
      // nothing.
      EXPECT_FALSE(w.drew(t.after)) << t.name;
    }
    t.change(w);
    look();
    EXPECT_EQ(w.p.selectedItem, t.firstAfter) << t.name;
    if (!t.before.empty()) {
      EXPECT_TRUE(w.drew(t.after)) << t.name;
      EXPECT_FALSE(w.drew(t.before)) << t.name;
    }
  }
}

}  // namespace
}  // namespace panels
