// The items window against the real session on the scripted server: what
// the server receives for the player's moves.
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

std::pair<double, double> square(int64_t slot) {
  const slotRect& r = slotRects[size_t(slot)];
  return {r.x + r.side / 2, r.y + r.side / 2};
}

TEST(InventorySession, TheServerReceivesTheMoves) {
  online::sessionFixture f;
  f.onMap(10, 100);
  const std::vector<online::Item> items = {{1, dump::ring, 1, -1, ""},
                                           {2, dump::hat, 1, 6, ""},
                                           {3, dump::potion, 1, -1, ""},
                                           {4, dump::wood, 1, -1, ""},
                                           {5, dump::sword, 1, -1, ""}};
  f.live().Items = items;
  liveRequests requests(*f.session);
  itemsWindow w;
  w.via = &requests;
  w.p.Session = &requests;
  w.s.state.Items = items;
  std::vector<std::function<void()>> yes;
  w.p.AskItemConfirmation = [&](const online::Item&, const std::string&, std::function<void()> accept) {
    yes.push_back(std::move(accept));
  };
  w.p.GroundAt = [](double, double) { return true; };
  w.frame();

  // A double click puts the ring on, another takes the hat off.
  const auto ring = itemsWindow::bagCell(0);
  w.click(ring.first, ring.second);
  w.click(ring.first, ring.second);
  w.advance(1000);
  const auto hat = square(6);
  w.click(hat.first, hat.second);
  w.click(hat.first, hat.second);

  // The potion to quick-bar cell 3.
  const auto potion = itemsWindow::bagCell(1);
  w.advance(1000);
  w.press(potion.first, potion.second);
  w.at(574.35 + 5 - 242, 486.5 + 5 - 18);
  w.release();

  // The wood destroyed through the item menu; the dialog answers later.
  const auto wood = itemsWindow::bagCell(2);
  w.advance(1000);
  w.click(wood.first, wood.second);
  w.click(85, 340);
  w.click(w.p.chat.x + 10 - 242, w.p.chat.y + 2 + 18 * 3 + 9 - 18);
  ASSERT_EQ(yes.size(), 1u);
  w.frame();
  yes[0]();

  // The sword laid on the ground after its question.
  const auto sword = itemsWindow::bagCell(3);
  w.advance(1000);
  w.press(sword.first, sword.second);
  w.at(-150, 300);
  w.release();
  ASSERT_EQ(yes.size(), 2u);
  yes[1]();

  EXPECT_TRUE(w.status.empty()) << w.status.front();
  EXPECT_EQ(f.written(), online::wire({"OM1|2|1", "OM2|-1|1", "OM3|37|1", "Od4|1", "OD5|1"}));
}

}  // namespace
}  // namespace panels
