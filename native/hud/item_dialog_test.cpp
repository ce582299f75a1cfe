// The item dialog's checks against the inventory and its closing, and the
// level-up dialog's order of revisions.
#include "native/hud/item_dialog.h"

#include <gtest/gtest.h>

#include "native/window/keys.h"

namespace hud {
namespace {

// Every field the cases below alter has a value here, so each change makes the stored item differ
// from the one the dialog captured.
const online::Item bread{.ID = 11, .Template = 468, .Quantity = 5, .Slot = -1, .Effects = "320#5"};

// The context points at this object's own items, so a later edit of the vector shows through a
// context already taken; the inventory must outlive its contexts.
struct inventory {
  std::vector<online::Item> items{bread};
  ItemContext context() const { return {.session = 1, .self = 7, .inventoryOpen = true, .items = &items}; }
};

// Each case opens a dialog on the bread, then changes one thing in either the context or the
// inventory. A single difference must be enough to refuse the item.
TEST(ItemDialog, AvailableOnlyWhileNothingChanged) {
  using change = void (*)(ItemContext&, std::vector<online::Item>&);
  struct testCase {
    const char* name;
    change apply;
    bool available;
  } cases[] = {
      {"unchanged", [](ItemContext&, std::vector<online::Item>&) {}, true},
      {"its quantity", [](ItemContext&, std::vector<online::Item>& i) { i[0].Quantity = 4; }, false},
      {"its slot", [](ItemContext&, std::vector<online::Item>& i) { i[0].Slot = 35; }, false},
      {"its effects", [](ItemContext&, std::vector<online::Item>& i) { i[0].Effects = "320#6"; }, false},
      {"its template", [](ItemContext&, std::vector<online::Item>& i) { i[0].Template = 469; }, false},
      {"used up", [](ItemContext&, std::vector<online::Item>& i) { i.clear(); }, false},
      {"another session", [](ItemContext& c, std::vector<online::Item>&) { c.session = 2; }, false},
      {"no session", [](ItemContext& c, std::vector<online::Item>&) { c.session = 0; }, false},
      {"another character", [](ItemContext& c, std::vector<online::Item>&) { c.self = 8; }, false},
      {"the inventory closed", [](ItemContext& c, std::vector<online::Item>&) { c.inventoryOpen = false; }, false},
      {"a fight", [](ItemContext& c, std::vector<online::Item>&) { c.fighting = true; }, false},
      {"a portail menu", [](ItemContext& c, std::vector<online::Item>&) { c.portailOpen = true; }, false},
      {"an NPC window", [](ItemContext& c, std::vector<online::Item>&) { c.npcActive = true; }, false},
      {"a map loading", [](ItemContext& c, std::vector<online::Item>&) { c.loadingMap = true; }, false},
  };
  for (const testCase& t : cases) {
    inventory inv;
    const ItemDialog d = ItemDialog::For(bread, inv.context());
    ItemContext now = inv.context();
    t.apply(now, inv.items);
    EXPECT_EQ(itemAvailable(d, now), t.available) << t.name;
  }
  // The list holds an item equal to the dialog's, so the search alone would find it; the refusal
  // comes from the separate check that Quantity is above 0.
  inventory inv;
  online::Item none = bread;
  none.Quantity = 0;
  inv.items = {none};
  EXPECT_FALSE(itemAvailable(ItemDialog::For(none, inv.context()), inv.context())) << "nothing to act on";
}

// Follows the dialog through its outcomes with one call standing for one frame. A quantity dialog
// lives as long as its popup, a confirmation as long as its item stays unchanged.
TEST(ItemDialog, CaptureKeepsClosesOrCancels) {
  inventory inv;
  ItemDialog empty;
  EXPECT_EQ(captureItemDialog(empty, inv.context(), false), ItemHold::none);

  ItemDialog quantity = ItemDialog::For(bread, inv.context());
  EXPECT_EQ(captureItemDialog(quantity, inv.context(), true), ItemHold::held);
  EXPECT_EQ(captureItemDialog(quantity, inv.context(), false), ItemHold::none) << "its popup closed";
  EXPECT_TRUE(quantity.empty());

  // Counts runs of the action, to show at the end that neither holding nor cancelling calls it.
  int ran = 0;
  ItemDialog confirm = ItemDialog::For(bread, inv.context());
  confirm.text = "Détruire cet objet ?";
  confirm.yes = [&ran] { ++ran; };
  EXPECT_EQ(captureItemDialog(confirm, inv.context(), false), ItemHold::held) << "a confirmation needs no popup";
  // The dialog still holds the bread with quantity 5, so 2 in the inventory no longer matches.
  inv.items[0].Quantity = 2;
  EXPECT_EQ(captureItemDialog(confirm, inv.context(), false), ItemHold::cancelled);
  EXPECT_TRUE(confirm.cancelled);
  EXPECT_TRUE(confirm.empty());
  EXPECT_FALSE(confirm.yes) << "the action is dropped, never run";
  EXPECT_EQ(captureItemDialog(confirm, inv.context(), false), ItemHold::none);
  EXPECT_FALSE(confirm.cancelled) << "the marker lasts one frame";
  EXPECT_EQ(ran, 0);
}

// A state with just the fields the level dialog reads; without a job argument the job revision is
// left at its default.
online::State levels(int64_t self, uint64_t levelRevision, int64_t level, online::JobLevelUp job = {}) {
  online::State s;
  s.Self = self;
  s.LevelRevision = levelRevision;
  s.Level = level;
  s.JobLevelUp = job;
  return s;
}

// The pointer is left at its default and nothing is clicked, so a dialog closing on this input
// closes by the key alone.
window::Input enter() {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.Pressed.Add(window::key::Enter);
  return in;
}

// One dialog goes through the whole sequence, so each step depends on the revisions stored by the
// steps before it.
TEST(LevelDialog, OneAtATimeInRevisionOrder) {
  window::Input idle;
  idle.Width = 742;
  idle.Height = 557;
  JobLevelDialog d;
  EXPECT_FALSE(d.input(idle, levels(7, 0, 20))) << "a revision of 0 never opens it";

  const online::JobLevelUp job{.ID = 24, .Level = 3, .Revision = 5};
  // Both levels are new here. The character level is taken first, and while playerLevel is above 0
  // the job's revision 5 is not stored, which keeps it for later.
  EXPECT_TRUE(d.input(idle, levels(7, 1, 21, job)));
  EXPECT_EQ(d.playerLevel, 21) << "the character level first";
  EXPECT_TRUE(d.input(enter(), levels(7, 1, 21, job))) << "the closing frame is captured";
  EXPECT_FALSE(d.open);
  EXPECT_TRUE(d.input(idle, levels(7, 1, 21, job))) << "then the job level, still new";
  EXPECT_EQ(d.playerLevel, 0);
  EXPECT_EQ(d.event.Level, 3);
  // Revision 2 arrives while the job level shows, so levelRevision stays 1 and the next idle frame
  // after the close opens level 22.
  EXPECT_TRUE(d.input(idle, levels(7, 2, 22, job))) << "a character level waits";
  EXPECT_EQ(d.playerLevel, 0);
  d.input(enter(), levels(7, 2, 22, job));
  EXPECT_TRUE(d.input(idle, levels(7, 2, 22, job)));
  EXPECT_EQ(d.playerLevel, 22);

  // The OK button: stage units (322..422, 319..337) on a 742 x 557 client.
  window::Input click = idle;
  click.Clicked = true;
  click.X = 330;
  click.Y = 325;
  EXPECT_TRUE(d.input(click, levels(7, 2, 22, job)));
  EXPECT_FALSE(d.open);
  // Revisions 2 and 5 are both stored by now, so the same state opens nothing more.
  EXPECT_FALSE(d.input(idle, levels(7, 2, 22, job)));

  // The change of Self resets the stored revisions to 0, which makes revision 2 new again.
  EXPECT_TRUE(d.input(idle, levels(8, 2, 22, job))) << "another character starts afresh";
  EXPECT_EQ(d.character, 8);
  EXPECT_EQ(d.playerLevel, 22);
}

TEST(LevelDialog, HoverOnlyOverOK) {
  JobLevelDialog d;
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.X = 330;
  // Outside the 319..337 band of the character level's OK, so the hover shows that the job level
  // is tested against its own button.
  in.Y = 304;
  d.input(in, levels(7, 0, 0, {.ID = 24, .Level = 3, .Revision = 5}));
  EXPECT_TRUE(d.hover) << "the job level's OK";
  in.Clicked = true;
  in.X = 10;
  d.input(in, levels(7, 0, 0, {.ID = 24, .Level = 3, .Revision = 5}));
  EXPECT_TRUE(d.open) << "a click elsewhere keeps it";
  EXPECT_FALSE(d.hover);
}

}  // namespace
}  // namespace hud
