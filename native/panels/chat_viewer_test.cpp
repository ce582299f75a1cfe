/*
 * Tests the viewer for an item linked in the chat by feeding a panel mouse and key input and
 * reading back its state, its drawn texts and its recorded requests. The tests build a chatWindow,
 * open the viewer over the items window with InspectChatItem and click by stage coordinates; a
 * change shows in the drawn texts only after another frame. Tests of the crafts fill chat.crafts
 * before they open the utility, either through the menu or with openChatCrafts. Input and panel
 * state live in the fixture and carry over from step to step within a test.
 */
#include <gtest/gtest.h>

#include "native/panels/inventory.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

// The chat viewer on a 742 x 557 client: stage units are pixels.
struct chatWindow : itemsWindow {
  // Names only the ring, so a test that looks for the hat's name has to add it first. The frame at
  // the end draws the items window once before a viewer can cover it.
  chatWindow() {
    add(1, dump::wood);
    name(dump::ring, "Anneau");
    frame();
  }
  void stage(double x, double y) {
    s.in.X = int64_t(std::lround(x));
    s.in.Y = int64_t(std::lround(y));
  }
  // Draws one frame with the button down and one with it up, so a control gets both the press and
  // the release before the caller checks anything.
  void stageClick(double x, double y) {
    stage(x, y);
    s.in.Clicked = true;
    s.in.Left = true;
    frame();
    s.in.Left = false;
    frame();
  }
};

TEST(ChatViewer, OpensOverTheWindowAndRestoresIt) {
  chatWindow w;
  // Distinct values let the checks after closing tell restored fields from reset ones.
  w.p.itemTab = 1;
  w.p.listOffset = 2;
  w.p.descriptionOffset = 3;
  w.p.effectItem = 1;
  w.p.InspectChatItem({0, 0, 1, -1, ""});
  EXPECT_EQ(w.p.Kind, "items") << "template 0 is ignored";
  // Only the template and the effects survive in linked: the 55 becomes 0, the 9 becomes 1 and the
  // 4 becomes -1.
  w.p.InspectChatItem({55, dump::ring, 9, 4, "7d#5"});
  EXPECT_EQ(w.p.Kind, "chatItem");
  EXPECT_EQ(w.p.linked, (online::Item{0, dump::ring, 1, -1, "7d#5"}));
  EXPECT_EQ(w.p.itemTab, 0);
  w.frame();
  EXPECT_TRUE(w.drew("Anneau"));
  EXPECT_TRUE(w.drew("Ton inventaire")) << "the window underneath";
  // A second link replaces the first while the viewer is open. The saved window must stay items,
  // since saving chatItem here would make Fermer return to the viewer itself.
  w.p.InspectChatItem({56, dump::hat, 1, -1, ""});
  w.frame();
  w.stageClick(450, 318);
  EXPECT_EQ(w.p.Kind, "items") << "Fermer brings back the first window";
  EXPECT_EQ(w.p.itemTab, 1);
  EXPECT_EQ(w.p.listOffset, 2);
  EXPECT_EQ(w.p.descriptionOffset, 3);
  EXPECT_EQ(w.p.effectItem, 1);
  EXPECT_TRUE(w.p.previousWindow.empty());

  Panel none;
  none.InspectChatItem({1, dump::ring, 1, -1, ""});
  none.restoreViewer();
  EXPECT_EQ(none.Kind, "") << "no window before, none after";
}

TEST(ChatViewer, TheBackdropIsInert) {
  chatWindow w;
  // The question and the hook are set before the viewer opens, so a click that got through to them
  // would leave a trace in r.calls or inserted.
  w.p.pending = {"Utiliser ?", [](Requests& r) { return r.character.UseItem(1); }};
  std::vector<int64_t> inserted;
  w.p.InsertChatItem = [&](const online::Item& i) { inserted.push_back(i.ID); };
  w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
  // Clicks where the window underneath has its controls and its dialog.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {242 + 100, 18 + 250}, {242 + 360, 18 + 75}, {242 + 380, 18 + 150}, {242 + 450, 18 + 10}}) {
    w.stageClick(x, y);
  }
  EXPECT_TRUE(w.r.calls.empty());
  EXPECT_EQ(w.p.filter, 0);
  EXPECT_TRUE(w.p.pending.accept) << "the real panel keeps its question";
  EXPECT_TRUE(inserted.empty());
  EXPECT_TRUE(w.p.InsertChatItem) << "the real panel keeps its hooks";
}

// The backdrop and the pane are kept from frame to frame and refilled in
// place: each change of what they show is drawn in the next frame.
TEST(ChatViewer, TheBackdropAndThePaneFollowWhatTheyShow) {
  struct tc {
    std::string name;
    std::function<void(chatWindow&)> change;
    std::string before, after;
  };
  const std::vector<tc> cases = {
      {"the ducats of the window underneath", [](chatWindow& w) { w.s.state.Ducats = 4321; }, "1 234", "4 321"},
      {"another linked item",
       [](chatWindow& w) {
         w.p.InspectChatItem({56, dump::hat, 1, -1, ""});
       },
       "Anneau", "Chapeau"},
      {"the linked item's new name", [](chatWindow& w) { w.name(dump::ring, "Bague"); }, "Anneau", "Bague"},
  };
  for (const tc& t : cases) {
    chatWindow w;
    w.name(dump::hat, "Chapeau");
    w.s.state.Ducats = 1234;
    w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
    // Two frames take the kept backdrop and pane through a refill before the change, not just
    // through their first build.
    w.frame();
    w.frame();
    EXPECT_TRUE(w.drew(t.before)) << t.name;
    EXPECT_FALSE(w.drew(t.after)) << t.name;
    t.change(w);
    w.frame();
    EXPECT_TRUE(w.drew(t.after)) << t.name;
    // The old text must be gone as well, otherwise a refill that only appended would pass.
    EXPECT_FALSE(w.drew(t.before)) << t.name;
  }
}

TEST(ChatViewer, TheMenuAndEscapeLayers) {
  chatWindow w;
  std::vector<int64_t> inserted;
  w.p.InsertChatItem = [&](const online::Item& i) { inserted.push_back(i.Template); };
  // The first recipe makes the ring and becomes the receipt; the second uses it and becomes the
  // single entry in used.
  w.p.chat.crafts = std::make_shared<const std::vector<catalog::Recipe>>(
      std::vector<catalog::Recipe>{{dump::ring, {{dump::wood, 2}}}, {dump::hat, {{dump::ring, 1}}}});
  w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
  w.frame();
  w.stageClick(290, 225);
  ASSERT_TRUE(w.p.chat.menu);
  EXPECT_EQ(viewerActions(w.p, w.p.chat.source),
            (std::vector<std::string_view>{"CLICK_TO_INSERT", "ASSOCIATE_RECEIPTS"}));
  // 2 + 18 leads down to the first action and 9 to the middle of its row. Rows are 18 high, so y +
  // 18 below hits the second action.
  const double x = w.p.chat.x + 10, y = w.p.chat.y + 2 + 18 + 9;
  w.stageClick(x, y);
  EXPECT_EQ(inserted, std::vector<int64_t>{dump::ring});
  w.stageClick(290, 225);
  w.stageClick(x, y + 18);
  ASSERT_TRUE(w.p.chat.utility);
  ASSERT_TRUE(w.p.chat.receipt);
  EXPECT_EQ(w.p.chat.receipt->recipe.Output, dump::ring);
  ASSERT_EQ(w.p.chat.used.size(), 1u);
  w.stageClick(400, 200);
  EXPECT_TRUE(w.p.chat.combo);
  // Each Escape closes just the topmost layer: first the open list, then the utility, then the
  // viewer.
  w.key(ui::key::Escape);
  EXPECT_FALSE(w.p.chat.combo);
  EXPECT_TRUE(w.p.chat.utility);
  w.key(ui::key::Escape);
  EXPECT_FALSE(w.p.chat.utility);
  EXPECT_EQ(w.p.Kind, "chatItem");
  w.key(ui::key::Escape);
  EXPECT_EQ(w.p.Kind, "items");
}

TEST(ChatViewer, TheUtilityListsAndFilters) {
  chatWindow w;
  // Eleven result types, each made of the ring; a recipe both making and using it is the receipt.
  std::string items;
  std::vector<catalog::Recipe> crafts;
  // k = 0 gives template 5000 with Type K and k = 10 gives 5010 with Type A, so sorting the types
  // by name would reverse them and fail the order checks.
  for (int64_t k = 0; k < 11; ++k) {
    const int64_t out = 5000 + k;
    items += std::to_string(out) + "\t1\t1\tType " + std::string(1, char('K' - k)) + "\t\t\n";
    crafts.push_back({out, {{dump::ring, 1}, {dump::wood, 3}}});
  }
  // Another recipe for 5000 adds a use but no new type: 11 + 1 = 12 uses, and 11 types plus Tous
  // types make 12 entries.
  crafts.push_back({5000, {{dump::ring, 2}}});
  crafts.push_back({dump::ring, {{dump::ring, 1}, {dump::wood, 1}}});
  w.art.write("npc/items.tsv", items);
  w.p.itemMeta = loadItemMetadata(w.art.path());
  w.p.chat.crafts = std::make_shared<const std::vector<catalog::Recipe>>(crafts);
  w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
  openChatCrafts(w.p);
  ASSERT_TRUE(w.p.chat.receipt);
  EXPECT_EQ(w.p.chat.used.size(), 12u) << "the receipt is not among the uses";
  ASSERT_EQ(w.p.chat.types.size(), 12u);
  EXPECT_EQ(w.p.chat.types[0], "Tous types");
  EXPECT_EQ(w.p.chat.types[1], "Type K") << "in the order of the recipes";
  EXPECT_EQ(w.p.chat.types[11], "Type A");
  const std::vector<int64_t> icons = w.p.chat.icons();
  // The recipes counted here have a result and two ingredients each, hence three icons apiece.
  EXPECT_EQ(icons.size(), 3u + 3 * 3u) << "the receipt and three rows";

  w.frame();
  w.stageClick(400, 200);
  ASSERT_TRUE(w.p.chat.combo);
  w.frame();
  // Ten rows of 150 with the scroll bar at 511.
  size_t rows = 0;
  // Counts the texts that start in the narrow column of the open list, each comparison adding 0 or
  // 1. Two of the twelve types do not fit.
  for (const view::TextRun& t : w.s.batch.Texts()) rows += t.Pen.X > 362 && t.Pen.X < 368 && t.Pen.Y > 205;
  EXPECT_EQ(rows, 10u);
  // The rows start at 211 and are 20 high, so y = 236 falls in row 1, Type K; row 0 is Tous types.
  w.stageClick(400, 211 + 20 * 1 + 5);
  EXPECT_EQ(w.p.chat.selected, 1);
  EXPECT_FALSE(w.p.chat.combo) << "a choice closes the list";
  ASSERT_EQ(w.p.chat.filtered.size(), 2u) << "the recipes of Type K";
  EXPECT_EQ(w.p.chat.filtered[0].recipe.Output, 5000);
}

TEST(ChatViewer, UtilityRowsAreRecipeRows) {
  chatWindow w;
  w.name(dump::hat, "Chapeau");
  std::vector<std::vector<online::Item>> linked;
  w.p.InsertRecipe = [&](const std::vector<online::Item>& items) { linked.push_back(items); };
  w.p.chat.crafts = std::make_shared<const std::vector<catalog::Recipe>>(
      std::vector<catalog::Recipe>{{dump::ring, {{dump::wood, 2}}}, {dump::hat, {{dump::wood, 1}, {dump::ring, 3}}}});
  w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
  openChatCrafts(w.p);
  w.frame();
  EXPECT_TRUE(w.drew("Anneau")) << "the receipt row";
  EXPECT_TRUE(w.drew("Chapeau")) << "the row of the recipe that uses the ring";
  EXPECT_TRUE(w.drew("+")) << "ingredients joined as in the recipe lists";

  // The hat row at 213, 216: its name, then its second ingredient at 213 + 13 + 35, 216 + 30.
  w.stageClick(213 + 60, 216 + 5);
  EXPECT_TRUE(linked.empty()) << "a plain click reports a template the utility ignores";
  EXPECT_TRUE(w.r.calls.empty());
  w.stage(213 + 48 + 12, 216 + 30 + 12);
  w.frame();
  EXPECT_EQ(w.p.hint, "x3 - Anneau") << "the ingredient's tooltip becomes the hint";

  // Shift stays held for both clicks and turns them into links: the name links the result followed
  // by its ingredients, while an ingredient links itself alone with its quantity.
  w.s.in.Keys.Add(ui::key::Shift);
  w.stageClick(213 + 60, 216 + 5);
  w.stageClick(213 + 48 + 12, 216 + 30 + 12);
  ASSERT_EQ(linked.size(), 2u);
  EXPECT_EQ(linked[0], (std::vector<online::Item>{
                           {0, dump::hat, 1, -1, ""}, {0, dump::wood, 1, -1, ""}, {0, dump::ring, 3, -1, ""}}));
  EXPECT_EQ(linked[1], (std::vector<online::Item>{{0, dump::ring, 3, -1, ""}}));
  EXPECT_TRUE(w.p.chat.utility);
}

TEST(ChatViewer, IconsAndLongLinks) {
  chatWindow w;
  w.p.InspectChatItem({55, dump::ring, 1, -1, ""});
  EXPECT_TRUE(w.p.NeedsChatItem()) << "the link's icon is not packed";
  view::Batch b;
  ASSERT_TRUE(w.p.PrepareCharacter(b, w.art.path(), w.s.state));
  EXPECT_FALSE(w.p.NeedsChatItem()) << "tried once, even without a picture";

  std::string big;
  while (big.size() < (1 << 20)) big += "7d#5,";
  w.p.InspectChatItem({56, dump::ring, 1, -1, big});
  // An effect with its comma takes 5 characters, so 819 of them fill 4095 and a plain cut at 4096
  // would end in the 7 of the next one. The last character has to be the 5 that closes an effect.
  EXPECT_LE(w.p.linked.Effects.size(), 4096u);
  EXPECT_EQ(w.p.linked.Effects.back(), '5') << "cut at a whole effect";
}

}  // namespace
}  // namespace panels
