/*
 * Covers the workshop at three levels: the layout and counting rules as plain functions, the
 * window driven by clicks on a drawn frame with recorded requests, and a last test that runs it
 * against a live session and compares the messages written. workshopFixture supplies an open
 * craft, a bag and a fakeBook, whose answer the test chooses. Changes to the state or the host
 * become visible with the next frame, so many checks draw one more before they look.
 */
#include "native/npcui/craft_windows.h"

#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"
#include "native/online/session_test_support.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, enter = 13, ctrl = 17;

// A slot of -1 puts the stack in the bag; the tests give placed entries -2, and 3 or 7 stand for
// stacks that are not in the bag.
online::Item item(int64_t id, int64_t tmpl, int64_t quantity, int64_t slot = -1) {
  return {id, tmpl, quantity, slot, ""};
}

catalog::Recipe recipe(int64_t output, std::vector<catalog::Ingredient> in) { return {output, std::move(in)}; }

// The panel keeps the width of eight cells for shorter rows: 2 slots move only the row, to 719 -
// 76 = 643. Twelve slots need 456 units and push the panel's left edge to 711 - 456 = 255. Counts
// of 0 and 13 must give the same boxes as 1 and 12.
TEST(CraftLayout, SlotCounts) {
  struct testCase {
    int64_t slots;
    double ingredientsX, resultCellX, rowX, rowW;
  } cases[] = {
      {8, 407, 290, 415, 304},
      {12, 255, 138, 263, 456},
      {2, 407, 290, 643, 76},
      {1, 407, 290, 681, 38},
      // Outside 1..12 the window is laid out clamped.
      {0, 407, 290, 681, 38},
      {13, 255, 138, 263, 456},
  };
  for (const testCase& c : cases) {
    const craftBoxes b = craftLayout(c.slots);
    EXPECT_EQ(b.ingredients.X, c.ingredientsX) << c.slots;
    // Panel and row keep their right edges for any slot count and grow to the left.
    EXPECT_EQ(b.ingredients.X + b.ingredients.W, 727) << c.slots;
    EXPECT_EQ(b.resultCell.X, c.resultCellX) << c.slots;
    EXPECT_EQ(b.row.X, c.rowX) << c.slots;
    EXPECT_EQ(b.row.W, c.rowW) << c.slots;
    EXPECT_EQ(b.row.X + b.row.W, 719) << "right-aligned, " << c.slots;
  }
}

// 901 and 902 ask for the same three of template 100, so the expected 901 fixes that the first
// match wins. A missing quantity, a surplus and an extra template each have to yield 0.
TEST(CraftPreview, ExactMatchOfSummedQuantities) {
  const std::vector<catalog::Recipe> book = {
      recipe(900, {{100, 2}, {101, 1}}),
      recipe(901, {{100, 3}}),
      recipe(902, {{100, 3}}),
      recipe(903, {{100, 1}, {101, 1}, {102, 1}}),
  };
  struct testCase {
    const char* name;
    std::vector<online::Item> placed;
    int64_t want;
  } cases[] = {
      {"nothing placed", {}, 0},
      {"two templates", {item(1, 100, 2), item(2, 101, 1)}, 900},
      {"two stacks of one template summed", {item(1, 100, 1), item(3, 100, 2)}, 901},
      {"a quantity short", {item(1, 100, 1), item(2, 101, 1)}, 0},
      {"a quantity over", {item(1, 100, 4)}, 0},
      {"a template more than the recipe", {item(1, 100, 2), item(2, 101, 1), item(4, 104, 1)}, 0},
  };
  for (const testCase& c : cases) EXPECT_EQ(craftPreview(c.placed, &book), c.want) << c.name;
  EXPECT_EQ(craftPreview({item(1, 100, 3)}, nullptr), 0) << "a skill without recipes";
}

// The bag is divided by what is placed, rounded down: 25 / 3 = 8. With 9 held for 2 placed the
// second stack allows 4, and the smaller number wins. The last case would give 50000 without the
// cap.
TEST(CraftLimit, HeldOverPlaced) {
  struct testCase {
    const char* name;
    std::vector<online::Item> placed, bag;
    int64_t want;
  } cases[] = {
      {"nothing placed", {}, {item(1, 100, 25)}, 0},
      {"25 held, 3 placed", {item(1, 100, 3, -2)}, {item(1, 100, 25)}, 8},
      {"held below placed", {item(1, 100, 3, -2)}, {item(1, 100, 2)}, 0},
      {"the smallest of two", {item(1, 100, 3, -2), item(2, 101, 2, -2)}, {item(1, 100, 25), item(2, 101, 9)}, 4},
      {"an equipped stack is not held", {item(1, 100, 1, -2)}, {item(1, 100, 5, 3)}, 0},
      {"another template under the id", {item(1, 100, 1, -2)}, {item(1, 101, 5)}, 0},
      {"a placed quantity of 0", {item(1, 100, 0, -2)}, {item(1, 100, 5)}, 0},
      {"capped", {item(1, 100, 1, -2)}, {item(1, 100, 50000)}, 10000},
  };
  for (const testCase& c : cases) EXPECT_EQ(craftLimit(c.placed, c.bag), c.want) << c.name;
}

TEST(CraftAvailable, BagLessPlaced) {
  const std::vector<online::Item> bag = {item(1, 100, 5), item(2, 101, 3), item(3, 102, 4, 7), item(4, 103, 2)};
  // Stack 1 is placed twice, with 1 and then 2. Only the later entry is subtracted, so 5 - 2 = 3
  // remain; adding both would leave 2.
  const std::vector<online::Item> placed = {item(1, 100, 1), item(2, 101, 3), item(1, 100, 2)};
  const std::vector<online::Item> left = unplaced(bag, placed);
  ASSERT_EQ(left.size(), 2u) << "the equipped and the fully placed stacks drop out";
  EXPECT_EQ(left[0].ID, 1);
  EXPECT_EQ(left[0].Quantity, 3) << "the last placed entry of an id counts";
  EXPECT_EQ(left[1].ID, 4);
  EXPECT_EQ(left[1].Quantity, 2);
}

// A recipe book that hands back a chosen output and records what it was
// asked for.
class fakeBook : public RecipeBook {
 public:
  // Returned from every draw, whether or not a click happened; the position filter in
  // drawRecipeBook is what the tests exercise.
  int64_t output = 0;
  std::string hint;
  std::vector<online::JobSkill> skills;
  int64_t drawn = 0;
  std::string SkillLabel(int64_t skill) const override { return skill == 12 ? "Forger une épée" : ""; }
  std::pair<int64_t, std::string> DrawRecipes(view::Batch&, const std::vector<online::JobSkill>& s, int64_t&, double,
                                              double, const window::Input&) override {
    skills = s;
    ++drawn;
    return {output, hint};
  }
};

// An open workshop of skill 12 with 8 slots; the bag holds resources.
struct workshopFixture : hostFixture {
  // The stacks of 40, 5 and 1 give each expected amount a distinct source. Name 900 goes straight
  // into the catalogue because the item table written here lists only the three resources.
  workshopFixture() {
    write("npc/items.tsv",
          "100\t1\t9\tBois\tDu bois\t\n"
          "101\t1\t9\tFer\tDu fer\t\n"
          "102\t1\t9\tCuir\tDu cuir\t\n");
    online::Craft& c = state.npc().Craft;
    c.Open = true;
    c.Skill = 12;
    c.MaxItems = 8;
    state.Name = "Arnaud";
    state.Items = {item(1, 100, 40), item(2, 101, 5), item(3, 102, 1)};
    cat.Items[900] = "Épée";
    host.Recipes = &book;
  }
  // The atlas; the recipes after the host read its own (none here).
  base::Result<> prepare(bool known = true) {
    TRY(hostFixture::prepare());
    // Without this entry the skill has no recipe list at all, which the window treats differently
    // from a list with no match.
    if (known) host.recipes[12] = {recipe(900, {{100, 2}, {101, 1}})};
    return {};
  }
  online::Craft& craft() { return state.npc().Craft; }
  // Clicks on the text of a caption drawn in the last frame.
  fakeBook book;
};

// The point (420, 205) lies in the first bag cell and (420, 350) in the first cell of the row,
// which starts at x 415 for 8 slots. A negative amount takes the item back.
TEST(Workshop, DoubleClicksMoveOneOrTheWholeStack) {
  struct testCase {
    const char* name;
    bool ctrlHeld, busy;
    double x, y;
    std::vector<std::string> want;
  } cases[] = {
      {"one from the bag", false, false, 420, 205, {"CraftItem 1 1"}},
      {"the stack with Ctrl", true, false, 420, 205, {"CraftItem 1 40"}},
      {"one back from the row", false, false, 420, 350, {"CraftItem 2 -1"}},
      {"the row's stack back with Ctrl", true, false, 420, 350, {"CraftItem 2 -3"}},
      {"nothing while a request is pending", false, true, 420, 205, {}},
  };
  for (const testCase& c : cases) {
    workshopFixture f;
    f.craft().Ingredients = {item(2, 101, 3, -2)};
    f.craft().Pending = c.busy;
    ASSERT_TRUE(f.prepare());
    f.frame();
    // Ctrl goes down after the first frame and stays down through the double click, whose frame
    // reads it to choose the whole stack.
    if (c.ctrlHeld) f.in.Keys.Add(ctrl);
    f.doubleClick(c.x, c.y);
    EXPECT_EQ(f.server.calls, c.want) << c.name;
  }
}

// A stack of more than one dropped on the other side opens the popup instead of moving at once, so
// no request exists until the answer is given.
TEST(Workshop, DragFromTheRowAsksHowMany) {
  workshopFixture f;
  f.craft().Ingredients = {item(2, 101, 5, -2)};
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.click(420, 350);
  f.in.Left = true;
  f.frame();
  // Inside the bag's grid, which spans 417 to 717 across and 200 to 296 down; a drop elsewhere is
  // ignored.
  f.point(500, 250);
  f.frame();
  f.in.Left = false;
  f.frame();
  const popup& ask = f.host.trade.state.ask;
  ASSERT_TRUE(ask.open);
  EXPECT_EQ(ask.low, 1);
  EXPECT_EQ(ask.high, 5);
  // askMove's callback sends through the link's current target, which has to be set here because
  // the answer is given outside a frame.
  f.host.link()->r = &f.server.sets;
  ask.done(9);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CraftItem 2 -5"}) << "a value above the stack moves it all";
}

// With nothing placed the limit is 0, yet the count still shows 1. Three placed of 40 held then
// allow 40 / 3 = 13 crafts, which becomes both the popup's upper bound and the cap on an answer of
// 50.
TEST(Workshop, QuantityAndLimit) {
  workshopFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Qté: 1")) << "an empty row";
  f.clickText("Combiner");
  EXPECT_TRUE(f.server.calls.empty()) << "a limit of 0 disables Combiner";

  f.craft().Ingredients = {item(1, 100, 3, -2)};
  // The new acknowledgement comes with a filled row, so it does not set the count back.
  f.craft().Ack = 1;
  f.frame();
  f.clickText("Qté: 1");
  popup& ask = f.host.trade.state.ask;
  ASSERT_TRUE(ask.open);
  EXPECT_EQ(ask.high, 13) << "40 held, 3 placed";
  ask.done(50);
  // Calling done directly goes round the popup's own handling, so it is closed by hand before the
  // next frame.
  ask.open = false;
  f.frame();
  EXPECT_EQ(f.host.workshop.quantity, 13);
  EXPECT_TRUE(f.saw("Qté: 13"));
}

// Two of 100 alone match no recipe; matching adds the one of 101 that completes 900. The question
// needs all three conditions: a known list, no match in it and the option switched off.
TEST(Workshop, CombinerAsksForAnUnlistedRecipe) {
  struct testCase {
    const char* name;
    bool skip, knownRecipes, matching;
    std::vector<std::string> want;
    bool asked;
  } cases[] = {
      {"unlisted, asked", false, true, false, {}, true},
      {"unlisted, option skips the question", true, true, false, {"StartCraft 1"}, false},
      {"a skill without recipes starts", false, false, false, {"StartCraft 1"}, false},
      {"a listed recipe starts", false, true, true, {"StartCraft 1"}, false},
  };
  for (const testCase& c : cases) {
    workshopFixture f;
    f.host.SkipCraftConfirmation = c.skip;
    f.craft().Ingredients = {item(1, 100, 2, -2)};
    if (c.matching) f.craft().Ingredients.push_back(item(2, 101, 1, -2));
    ASSERT_TRUE(f.prepare(c.knownRecipes));
    f.frame();
    f.clickText("Combiner");
    EXPECT_EQ(f.server.calls, c.want) << c.name;
    EXPECT_EQ(f.host.workshop.confirm, c.asked) << c.name;
  }

  workshopFixture f;
  f.craft().Ingredients = {item(1, 100, 2, -2)};
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.clickText("Combiner");
  f.frame();
  EXPECT_TRUE(f.saw("Informations"));
  // The key must reach the question alone. The window behind gets a blanked canvas, so Escape does
  // not also send CloseCraft.
  f.press(escape);
  f.frame();
  EXPECT_FALSE(f.host.workshop.confirm) << "Escape answers no";
  EXPECT_TRUE(f.server.calls.empty()) << "and leaves the window open";
  f.clickText("Combiner");
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"StartCraft 1"}) << "Enter answers yes";

  // The question is raised by hand and the acknowledgement changed before the frame, so the flag
  // is dropped before anything is asked.
  f.host.workshop.confirm = true;
  f.craft().Ack = 7;
  f.frame();
  EXPECT_FALSE(f.host.workshop.confirm) << "a new acknowledgement drops the question";
}

// The status counts finished crafts, 5 - 3 = 2. A loop disables the book, the count and the recall
// button but keeps Stop.
TEST(Workshop, LoopStatusAndStop) {
  workshopFixture f;
  f.craft().Ingredients = {item(1, 100, 2, -2), item(2, 101, 1, -2)};
  f.craft().Looping = true;
  f.craft().Total = 5;
  f.craft().Remaining = 3;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Fabrication : 2 / 5"));
  EXPECT_FALSE(f.saw("Combiner"));
  f.clickText("Recettes");
  f.clickText("Qté: 1");
  // Lies in the recall button, which spans 593 to 623 across and 389 to 409 down.
  f.click(600, 395);
  f.frame();
  EXPECT_TRUE(f.server.calls.empty()) << "only Stop is active while looping";
  f.clickText("Stop");
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"StopCraft"});

  f.craft().Message = "Tu as fabriqué : Épée";
  f.frame();
  EXPECT_TRUE(f.saw("Tu as fabriqué : Épée")) << "a session message replaces the count";
  EXPECT_FALSE(f.saw("Fabrication : 2 / 5"));
}

TEST(Workshop, RecallSendsReplay) {
  workshopFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  // The caption MR is drawn only when the skin has no recall picture.
  f.clickText("MR");
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"ReplayCraft"});
}

// The book opens with top at 42, so its rows start at 88 and repeat every 60 units. Offsets 0 and
// 24 apply the recipe, 25 and 59 do not, 60 is the start of the second row, and 87 lies above the
// first.
TEST(Workshop, RecipeBookAppliesItsClickInTheUpperPartOfARow) {
  struct testCase {
    double y;
    bool applied;
  } cases[] = {{88, true}, {112, true}, {113, false}, {147, false}, {148, true}, {87, false}};
  for (const testCase& c : cases) {
    workshopFixture f;
    f.state.Jobs.resize(1);
    // The first figure, 3, differs from the craft's 8 slots to show that the slot count replaces
    // it while the 9 is carried over.
    f.state.Jobs[0].Skills = {{12, {3, 0, 0, 9}}};
    ASSERT_TRUE(f.prepare());
    f.frame();
    f.clickText("Recettes");
    ASSERT_TRUE(f.host.workshop.book);
    // Set only after the book is open. The Recettes button lies at offsets 1 to 21 of a row,
    // within the accepted part, and the vertical position alone is checked, so an output present
    // during the opening click would have been applied.
    f.book.output = 900;
    f.click(100, c.y);
    f.frame();
    EXPECT_EQ(f.server.calls, c.applied ? std::vector<std::string>{"SetCraftRecipe 2"} : std::vector<std::string>{})
        << c.y;
    ASSERT_EQ(f.book.skills.size(), 1u);
    EXPECT_EQ(f.book.skills[0].ID, 12);
    EXPECT_EQ(f.book.skills[0].Params, (std::array<int64_t, 4>{8, 0, 0, 9})) << "slots, then the own fourth figure";
  }
}

// Calls applyRecipe without drawing and moves the host's time by hand, which puts the boundary at
// an exact millisecond. The recipe list is filled in directly because prepare is not called.
TEST(Workshop, RecipeThrottle) {
  workshopFixture f;
  f.host.recipes[12] = {recipe(900, {{100, 2}, {101, 1}})};
  f.host.now = f.clock.Now();
  f.host.applyRecipe(12, 900, f.server);
  f.host.now = f.clock.Now().Add(std::chrono::milliseconds(1000));
  f.host.applyRecipe(12, 900, f.server);
  EXPECT_EQ(f.server.calls.size(), 1u) << "1000 ms after the last one";
  f.host.now = f.clock.Now().Add(std::chrono::milliseconds(1001));
  f.host.applyRecipe(12, 900, f.server);
  EXPECT_EQ(f.server.calls.size(), 2u) << "1001 ms after";
  f.host.now = f.host.now.Add(std::chrono::seconds(5));
  // The wait is long over here, so it is the missing recipe that stops the request.
  f.host.applyRecipe(12, 999, f.server);
  EXPECT_EQ(f.server.calls.size(), 2u) << "an output no recipe makes";
  // The workshop's stamp was set five seconds earlier, but the co-op's is still zero, so its first
  // request passes without any wait.
  f.host.coop.peer = 4;
  f.host.applyRecipe(12, 900, f.server);
  EXPECT_EQ(f.server.calls.back(), "SetCoopRecipe 2") << "a co-op has its own stamp and request";
}

TEST(Workshop, ResultCellShowsThePreviewAndSelects) {
  workshopFixture f;
  f.craft().Ingredients = {item(1, 100, 2, -2), item(2, 101, 1, -2)};
  ASSERT_TRUE(f.prepare());
  // With 8 slots the result cell covers 290 to 328 across and 341 to 379 down.
  f.point(295, 345);
  f.frame();
  EXPECT_TRUE(f.saw("Épée")) << "the preview's name as the tooltip";
  f.click(295, 345);
  f.frame();
  // A result has no stack id, so its selection carries the template in both places, under side 0.
  EXPECT_EQ(f.host.chosen, (selection{0, 900, 900, false}));
}

// The counts are laid out as 1, 12 and 1 slots. The checks are that the window is still drawn and
// that Escape still reaches its close box.
TEST(Workshop, OutOfRangeSlotsStillClose) {
  for (int64_t slots : {0, 13, -4}) {
    workshopFixture f;
    f.craft().MaxItems = slots;
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_TRUE(f.saw("Objet obtenu")) << slots;
    f.press(escape);
    f.frame();
    EXPECT_EQ(f.server.calls, std::vector<std::string>{"CloseCraft"}) << slots;
  }
}

TEST(Workshop, RefusalShowsAsTheErrorTip) {
  workshopFixture f;
  f.server.fail = "Recette précédente indisponible.";
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.clickText("MR");
  // The click's frame stores the refusal; another frame is needed to draw it.
  f.frame();
  EXPECT_TRUE(f.saw("Recette précédente indisponible."));
  f.save("npc_workshop_refusal");
}

// The craft requests go to a live session; the others are recorded.
class sessionCraft : public recorder {
 public:
  // Keeps a reference only, so the session must outlive this object. The three overridden requests
  // reach it, and the rest stay with the recorder.
  explicit sessionCraft(online::Session& s) : s_(s) {}
  base::Result<> CraftItem(int64_t i, int64_t c) override { return s_.CraftItem(i, c); }
  base::Result<> StartCraft(int64_t c) override { return s_.StartCraft(c); }
  base::Result<> StopCraft() override { return s_.StopCraft(); }

 private:
  online::Session& s_;
};

// Plays one craft from placing to stopping. Each click is sent through the window, the server's
// answer is applied to the session, and the next frame reads the new state.
TEST(WorkshopSession, PlaceCraftFiveAndStop) {
  online::sessionFixture live;
  live.onMap(10, 100);
  ASSERT_TRUE(live.apply("ECK3|2;12"));
  {
    std::lock_guard lock(live.probe().mu);
    live.live().Items = {item(8, 100, 20)};
  }
  workshopFixture f;
  sessionCraft server(*live.session);
  auto snapshot = [&] {
    // The session's state is copied under its lock and the window draws from the copy. The copy
    // overwrites the whole fixture state, so the name has to be set again.
    std::lock_guard lock(live.probe().mu);
    f.state = live.live();
    f.state.Name = "Arnaud";
  };
  auto frame = [&] {
    // Replaces the fixture's own frame because the requests must go to the session. Clicks and
    // pressed keys are cleared at the end so that each counts for one frame.
    snapshot();
    f.b.Vertices.clear();
    ui::Capture owner(f.in);
    ui::Frame fr{f.in, f.state, f.b, f.cat, nullptr, ui::StageFor(f.in.Width, f.in.Height), f.clock.Now(), owner};
    owner.Take(&f.host, f.host.Wants(fr));
    f.host.Frame(fr, server);
    f.in.Clicked = false;
    f.in.Pressed.Clear();
  };
  snapshot();
  // Without a recipe list Combiner starts at once; with one, the single placed item would raise
  // the question.
  ASSERT_TRUE(f.prepare(false));
  frame();
  // Two clicks on the same cell in successive frames make the double click that places one item.
  f.click(420, 205);
  frame();
  f.click(420, 205);
  frame();
  // The row stays empty until the server confirms the placement, and the count button needs a
  // filled row.
  ASSERT_TRUE(live.apply("EMKO+8|1"));
  frame();
  ASSERT_EQ(f.state.npc().Craft.Ingredients.size(), 1u);
  const std::optional<testkit::SeenText> qty = testkit::FindText(f.b, "Qté: 1");
  ASSERT_TRUE(qty);
  f.click(qty->X + 2, qty->Y + 2);
  frame();
  ASSERT_TRUE(f.host.trade.state.ask.open);
  // 20 held with 1 placed allows 20 crafts.
  EXPECT_EQ(f.host.trade.state.ask.high, 20);
  f.host.trade.state.ask.done(5);
  f.host.trade.state.ask.open = false;
  frame();
  const std::optional<testkit::SeenText> go = testkit::FindText(f.b, "Combiner");
  ASSERT_TRUE(go);
  f.click(go->X + 2, go->Y + 2);
  frame();
  // The frame before sends the start; this one takes a new snapshot in which the loop is running.
  frame();
  ASSERT_TRUE(f.state.npc().Craft.Looping) << f.host.errorText;
  ASSERT_TRUE(live.apply("EA3"));
  frame();
  EXPECT_TRUE(f.saw("Fabrication de l’objet 2 sur 5…")) << "the session's loop status";
  f.save("npc_workshop_loop");
  const std::optional<testkit::SeenText> stop = testkit::FindText(f.b, "Stop");
  ASSERT_TRUE(stop);
  f.click(stop->X + 2, stop->Y + 2);
  frame();
  // The placement is written first and the stop last, with EK and EMR4 for the craft of five
  // between them.
  EXPECT_EQ(live.written(), online::wire({"EMO+8|1", "EK", "EMR4", "EMr"}));
}

}  // namespace
}  // namespace npcui
