// The program's side of the NPC windows without a session: which window's
// state an opening exchange resets, and the recipe book and Locate the
// windows are bound to.
#include <gtest/gtest.h>

#include <functional>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/npc_links.h"
#include "cmd/native/open_windows.h"
#include "native/npcui/market_windows.h"

namespace {

using npcSet = std::function<void(online::NPC&)>;

void nothing(online::NPC&) {}
void marketOpen(online::NPC& n) {
  n.Auction.Open = true;
  n.Auction.Actor = -5;
}
void coopInvite(online::NPC& n) {
  n.Coop.Invite = true;
  n.Coop.Peer = 3;
}
void directoryOpen(online::NPC& n) { n.CrafterList.Open = true; }
void workshopOpen(online::NPC& n) { n.Craft.Open = true; }

// Each window's state carries a mark before the hook runs; what a reset
// cleared has lost it.
struct marks {
  // The first four flags each follow one window's own state; shared follows the chosen item and
  // the error text together, which every opening exchange clears.
  bool market, coop, registry, workshop, shared;
};

// Each value must differ from what a reset leaves, or a cleared field would still pass for a kept
// one. The filter category is not read by kept; the craft test below uses it, where 1 has to
// become 3.
void mark(npcui::UI& npc) {
  npc.auction->state.sell.price = "120";
  npc.coop.peer = 9;
  npc.registry.first = 4;
  npc.workshop.quantity = 5;
  npc.chosen = {1, 6, 7};
  npc.errorText = "refusé";
  npc.trade.state.filters[1].category = 1;
}

marks kept(const npcui::UI& npc) {
  return {npc.auction->state.sell.price == "120", npc.coop.peer == 9, npc.registry.first == 4,
          npc.workshop.quantity == 5, npc.chosen.id == 6 && npc.errorText == "refusé"};
}

// tradeOpened compares the NPC state before with the one now, so each case builds both. A window
// counts as opened when it is up now and was not before, which is why the market that stays open
// with the same actor keeps all five marks.
TEST(NPCWindowResets, OnlyTheOpenedWindowStartsAfresh) {
  struct testCase {
    const char* name;
    npcSet before, now;
    marks want;
  } cases[] = {
      {"nothing opens", nothing, nothing, {true, true, true, true, true}},
      {"a market opens", nothing, marketOpen, {false, true, true, true, false}},
      {"a market stays open", marketOpen, marketOpen, {true, true, true, true, true}},
      {"a co-op invitation", nothing, coopInvite, {true, false, true, false, false}},
      {"the directory", nothing, directoryOpen, {true, true, false, true, false}},
      {"a workshop", nothing, workshopOpen, {true, true, true, false, false}},
      {"market and co-op at once: the market only",
       nothing,
       [](online::NPC& n) {
         // Both conditions hold here, but the market is tested first in an else-if chain, so the
         // co-op's peer mark of 9 survives.
         marketOpen(n);
         coopInvite(n);
       },
       {false, true, true, true, false}},
      {"a workshop opening under an open directory",
       directoryOpen,
       [](online::NPC& n) {
         // The directory is open on both sides, so its branch is false and the chain goes on to
         // the workshop. Were it left out of the state before, the directory would be reset
         // instead.
         directoryOpen(n);
         workshopOpen(n);
       },
       {true, true, true, false, false}},
  };
  for (const testCase& c : cases) {
    gameParts g;
    online::NPC before;
    c.before(before);
    c.now(g.state.npc());
    mark(g.npc);
    // The marks go on after the state is set up and just before this call, so a lost mark can come
    // only from the resets. The result is ignored because the case where nothing opens returns
    // false.
    tradeOpened(g.windows, before);
    const marks got = kept(g.npc);
    EXPECT_EQ(got.market, c.want.market) << c.name;
    EXPECT_EQ(got.coop, c.want.coop) << c.name;
    EXPECT_EQ(got.registry, c.want.registry) << c.name;
    EXPECT_EQ(got.workshop, c.want.workshop) << c.name;
    EXPECT_EQ(got.shared, c.want.shared) << c.name;
  }
}

TEST(NPCWindowResets, CraftWindowsShowResourcesAndOneAtATime) {
  for (const npcSet& open : {npcSet(coopInvite), npcSet(workshopOpen)}) {
    gameParts g;
    open(g.state.npc());
    mark(g.npc);
    // The empty NPC stands for a state with everything closed, so both an invitation and an open
    // workshop count as new.
    ASSERT_TRUE(tradeOpened(g.windows, {}));
    EXPECT_EQ(g.npc.trade.state.filters[1].category, 3) << "the bag starts on the resources";
    // The mark of 5 falls back to 1 for the co-op invitation too, as both craft windows share the
    // workshop's quantity.
    EXPECT_EQ(g.npc.workshop.quantity, 1);
  }
}

// The records the NPC windows are bound to, bound.
struct boundWindows {
  // The binding stores addresses of sibling members and a reference to the map, so this record
  // must not be copied or moved once built. The constructor's body runs after all members exist,
  // whatever their order below.
  boundWindows() { bindNPCWindows(npc, npcRecipes, panel, atlasMap); }
  npcui::UI npc;
  panelRecipeBook npcRecipes;
  panels::Panel panel;
  worldmap::Screen atlasMap;
};

TEST(NPCWindowBindings, RecipeBookIsThePanelsAndLocateFlagsTheWorldMap) {
  boundWindows g;
  ASSERT_EQ(g.npc.Recipes, &g.npcRecipes);
  g.panel.jobs.skills = std::make_shared<const std::map<int64_t, panels::skillInfo>>(
      std::map<int64_t, panels::skillInfo>{{12, {"Forger une épée", "", 0}}});
  EXPECT_EQ(g.npc.Recipes->SkillLabel(12), g.panel.SkillLabel(12));
  EXPECT_FALSE(g.npc.Recipes->SkillLabel(12).empty());

  // Map 1200 is given the location {2, 0, 0}; the flag expected below takes its leading 2 from
  // here and its -3 and 8 from the Locate call.
  g.atlasMap.places = std::map<int64_t, worldmap::location>{{1200, {2, 0, 0}}};
  ASSERT_TRUE(g.npc.Locate);
  g.npc.Locate(1200, -3, 8);
  EXPECT_EQ(g.atlasMap.marks, (std::vector<worldmap::location>{{2, -3, 8}}));
  g.npc.Locate(1200, -3, 8);
  EXPECT_EQ(g.atlasMap.marks.size(), 1u) << "a crafter located twice keeps one flag";
}

// The window keeps its own first row; the panel's list scrolls it and
// hands it back.
TEST(NPCWindowBindings, RecipeListScrollsTheWindowsFirstRow) {
  boundWindows g;
  catalog::RecipeTable table;
  // Skill 12 gets eight recipes. With five rows shown, the first row can go no further than 8 - 5
  // = 3, so the wheel step of -9 below stops there.
  for (int64_t i = 0; i < 8; ++i) table[12].push_back({100 + i, {{1, 1}}});
  g.panel.jobs.recipes = std::make_shared<const catalog::RecipeTable>(std::move(table));
  const std::vector<online::JobSkill> skills{{12, {8, 0, 0, 0}}};
  view::Batch b;
  window::Input in;
  // The pointer is put 50 right of and 100 below the list's origin (19, 41), over the rows, so
  // that the wheel applies to the list.
  in.X = 19 + 50;
  in.Y = 41 + 100;
  in.Wheel = -1;
  int64_t first = 1;
  g.npc.Recipes->DrawRecipes(b, skills, first, 19, 41, in);
  EXPECT_EQ(first, 2);
  in.Wheel = -9;
  g.npc.Recipes->DrawRecipes(b, skills, first, 19, 41, in);
  EXPECT_EQ(first, 3) << "eight rows, five shown";
  in.Wheel = 0;
  // Skill 13 has no entry in the table, so the first row drops from 3 to 0 even though the wheel
  // is still.
  g.npc.Recipes->DrawRecipes(b, {{13, {8, 0, 0, 0}}}, first, 19, 41, in);
  EXPECT_EQ(first, 0) << "a skill without recipes";
}

}  // namespace
