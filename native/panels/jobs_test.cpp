/*
 * Runs the jobs window, its options tab and the recipe lists through frames, and calls the sorting
 * and text helpers directly. jobsDesk feeds whole frames to a panel opened on the jobs window,
 * with pointer positions in window units, while recipeDesk calls DrawRecipes on its own. A typical
 * test fills in jobs, skills and recipes, runs a frame, changes one input and checks the panel's
 * state, the drawn texts or the requests after the next frame. The last test goes through a
 * session and checks its packets.
 */
#include "native/panels/jobs.h"

#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// The numbers go into Params as they stand, so p0 is the slots of a craft or the least a harvest
// yields, p2 a harvest's level and p3 a percentage or a time in milliseconds.
online::JobSkill skill(int64_t id, int64_t p0, int64_t p1 = 0, int64_t p2 = 0, int64_t p3 = 0) {
  return {id, {p0, p1, p2, p3}};
}

online::Job job(int64_t id, int64_t level, std::vector<online::JobSkill> skills = {}) {
  online::Job j;
  j.ID = id;
  j.Level = level;
  j.XPMin = 100;
  j.XP = 150;
  j.XPMax = 200;
  j.Skills = std::move(skills);
  return j;
}

// Ingredient i has the template 900 + i and the quantity i + 1, so the second one of a recipe is
// two of 901.
catalog::Recipe recipe(int64_t output, size_t ingredients) {
  catalog::Recipe r{output, {}};
  for (size_t i = 0; i < ingredients; ++i) r.Ingredients.push_back({int64_t(900 + i), int32_t(i + 1)});
  return r;
}

// The jobs window on a 742 x 557 client: window units are client pixels
// less (11, 6).
struct jobsDesk : desk {
  explicit jobsDesk(int64_t w = 742, int64_t h = 557) : desk(w, h) {
    p.Kind = "jobs";
    p.Session = &r.sets;
    // Skills 18 and 19 share an action, so their order rests on the source text. Skill 99, used
    // further down, has no entry and falls back to its number.
    p.jobs.skills =
        std::make_shared<std::map<int64_t, skillInfo>>(std::map<int64_t, skillInfo>{{6, {"Couper", "Frêne", 0}},
                                                                                    {7, {"Couper", "Chêne", 0}},
                                                                                    {18, {"Forger", "une épée", 0}},
                                                                                    {19, {"Forger", "une dague", 0}},
                                                                                    {63, {"Coudre", "un chapeau", 0}}});
  }
  // Holds for the default size, where the scale is 1, the left edge 11 and the top 557 - 551 = 6.
  void at(double x, double y) { point(11 + x, 6 + y); }
  void clickAt(double x, double y) {
    at(x, y);
    s.in.Clicked = true;
  }
  // A new table at a new address is what the panel's caches look for; changing the old one in
  // place would go unnoticed.
  void recipesOf(catalog::RecipeTable t) { p.jobs.recipes = std::make_shared<catalog::RecipeTable>(std::move(t)); }
  bool drew(std::string_view text) const { return testkit::Drew(s.batch, text); }
  // The texts drawn, in order.
  std::vector<std::string> texts() const { return testkit::DrawnTexts(s.batch); }
};

TEST(JobOrder, ByKindThenBuiltInNameAsBytes) {
  std::vector<online::Job> jobs = {job(44, 1), job(27, 1), job(2, 1), job(11, 1), job(500, 1), job(400, 1)};
  std::vector<int64_t> order;
  for (const online::Job& j : jobOrder(jobs)) order.push_back(j.ID);
  // Gathering, then crafting (jobs without a built-in name first, in the
  // State's order), then magus jobs.
  EXPECT_EQ(order, (std::vector<int64_t>{2, 500, 400, 11, 27, 44}));
}

TEST(JobsWindow, CategoryBarsAndTheFirstJobSelected) {
  jobsDesk d;
  d.s.state.Jobs = {job(44, 3), job(27, 5), job(2, 10)};
  d.frame();
  std::vector<std::string> list;
  for (const std::string& t : d.texts()) {
    if (t == "Récolte" || t == "Artisanat" || t == "Forgemagie" || t == "Bûcheron" || t == "Tailleur" ||
        t == "Forgerunes") {
      list.push_back(t);
    }
  }
  // The sheet of the selected job draws its name again after the list, so the first six matches
  // are the list itself.
  ASSERT_GE(list.size(), 6u);
  list.resize(6);
  EXPECT_EQ(list,
            (std::vector<std::string>{"Récolte", "Bûcheron", "Artisanat", "Tailleur", "Forgemagie", "Forgerunes"}));
  EXPECT_EQ(d.p.jobs.selected, 2);
  d.p.jobs.tab = 1;
  d.s.state.Jobs.erase(d.s.state.Jobs.begin() + 2);
  d.frame();
  EXPECT_EQ(d.p.jobs.selected, 27) << "the selection moves to the first job";
  EXPECT_EQ(d.p.jobs.tab, 0);
  d.s.state.Jobs.clear();
  d.frame();
  EXPECT_EQ(d.p.jobs.selected, 27) << "nothing to move to";
}

// The jobs are kept in their order between frames: a new level or skill
// shows in the next frame.
TEST(JobsWindow, ALevelOrASkillShowsInTheNextFrame) {
  jobsDesk d;
  d.s.state.Jobs = {job(2, 10)};
  d.frame();
  EXPECT_TRUE(d.drew("Niveau 10"));
  EXPECT_FALSE(d.drew("Couper"));
  d.s.state.Jobs[0].Level = 11;
  d.s.state.Jobs[0].Skills.push_back(skill(6, 1, 1, 0, 3000));
  d.frame();
  EXPECT_TRUE(d.drew("Niveau 11"));
  EXPECT_FALSE(d.drew("Niveau 10"));
  EXPECT_TRUE(d.drew("Couper"));
}

// The skill list's order is kept: a new skill text table or new skills
// reorder it in the next frame.
TEST(JobsWindow, TheKeptSkillOrderFollowsTheTextsAndTheSkills) {
  struct tc {
    std::string name;
    std::function<void(jobsDesk&)> change;
    std::vector<std::string> before, after;
  };
  const std::vector<tc> cases = {
      {"a new text table",
       [](jobsDesk& d) {
         auto texts = *d.p.jobs.skills;
         texts[18].action = "Aiguiser";
         d.p.jobs.skills = std::make_shared<std::map<int64_t, skillInfo>>(texts);
       },
       {"Forger", "Forger"},
       {"Aiguiser", "Forger"}},
      {"a skill replaced",
       [](jobsDesk& d) { d.s.state.Jobs[0].Skills[1] = skill(63, 2); },
       {"Forger", "Forger"},
       {"Coudre", "Forger"}},
  };
  for (const tc& t : cases) {
    jobsDesk d;
    // The texts order 19 before 18: une dague, une épée. The first case renames 18 and the second
    // replaces it with 63, and either way the new action sorts ahead of Forger.
    d.s.state.Jobs = {job(11, 10, {skill(19, 2), skill(18, 2)})};
    auto actions = [&] {
      std::vector<std::string> out;
      for (const std::string& text : d.texts()) {
        if (text == "Forger" || text == "Aiguiser" || text == "Coudre") out.push_back(text);
      }
      out.resize(std::min<size_t>(out.size(), 2));
      return out;
    };
    d.frame();
    d.frame();
    EXPECT_EQ(actions(), t.before) << t.name;
    t.change(d);
    d.frame();
    EXPECT_EQ(actions(), t.after) << t.name;
  }
}

TEST(JobsWindow, SkillsSortedLockedRowsAndTheirHint) {
  jobsDesk d;
  // At level 10 the harvest needing 20 is locked. Given as 7, 6, 99, the skills are shown as 6, 7,
  // 99: harvests by level, then the craft.
  d.s.state.Jobs = {job(2, 10, {skill(7, 1, 5, 20, 3000), skill(6, 1, 1, 0, 3000), skill(99, 4)})};
  d.frame();
  std::vector<std::string> actions;
  for (const std::string& t : d.texts()) {
    if (t == "Couper" || t == "Compétence 99") actions.push_back(t);
  }
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions.back(), "Compétence 99") << "gathering skills first";
  auto tintOf = [&](std::string_view text) {
    for (const view::TextRun& r : d.s.batch.Texts()) {
      if (r.Text == text) return r.Tint;
    }
    return colour{1, 2, 3, 4};
  };
  EXPECT_EQ(tintOf("Niv. 20"), (colour{119, 0, 0, 255}));
  EXPECT_EQ(tintOf("Chêne"), (colour{138, 130, 102, 255})) << "the locked row in grey";
  EXPECT_EQ(tintOf("Frêne"), palette::ink);
  // Rows from y 100, 32 high: the locked skill (level 20) is the second.
  d.at(300, 100 + 32 + 10);
  d.frame();
  EXPECT_EQ(d.p.hint, "Disponible au niveau 20");
}

TEST(JobQuantity, Forms) {
  Panel p;
  struct tc {
    std::string name;
    online::JobSkill skill;
    std::string text;
  };
  // The tenths come from (time + 50) / 100, so 1450 gives 15. INT64_MAX plus 50 fits only because
  // that sum is made in 128 bits.
  const std::vector<tc> cases = {
      {"rune", skill(113, 0, 0, 0, 42), "42% de réussite"},
      {"one quantity", skill(6, 1, 1, 0, 3000), "(3s)  1"},
      {"a range", skill(6, 1, 5, 0, 2950), "(3s)  1 à 5"},
      {"tenths", skill(6, 2, 2, 0, 12050), "(12.1s)  2"},
      {"a second and a half", skill(6, 2, 2, 0, 1450), "(1.5s)  2"},
      {"a million seconds on", skill(6, 1, 1, 0, 1234567000), "(1.234567e+06s)  1"},
      {"huge", skill(6, 1, 1, 0, INT64_MAX), "(9.223372036854776e+15s)  1"},
      {"one slot", skill(18, 1, 0, 0, 100), "1 case (100%)"},
      {"eight slots", skill(18, 8, 0, 0, 100), "8 cases (100%)"},
  };
  for (const tc& t : cases) EXPECT_EQ(jobQuantity(p, t.skill), t.text) << t.name;
}

TEST(JobsWindow, NotesOfJobsThatCraftNothing) {
  const std::string weapon = "potion de forgemagie";
  struct tc {
    int64_t job;
    bool magus, weaponSentence;
  };
  for (const tc& t : {tc{44, true, true}, tc{48, true, true}, tc{62, true, false}, tc{63, true, false},
                      tc{64, true, false}, tc{2, false, false}}) {
    jobsDesk d;
    d.s.state.Jobs = {job(t.job, 1)};
    d.frame();
    std::string all;
    // The note is wrapped, so a phrase may be split between lines; joining them with spaces makes
    // it searchable.
    for (const std::string& line : d.texts()) all += line + " ";
    EXPECT_EQ(d.drew("Forgemagie") && all.find("Va à l") != std::string::npos, t.magus) << t.job;
    EXPECT_EQ(all.find(weapon) != std::string::npos, t.weaponSentence) << t.job;
    EXPECT_EQ(d.drew("Ce métier ne fabrique rien."), !t.magus) << t.job;
  }
}

TEST(JobsWindow, PlacementAndClosing) {
  struct tc {
    int64_t w, h;
    double ox, oy, s;
  };
  // With the 742 x 557 layout, 1484 x 1114 doubles the scale and both offsets. Extra width moves
  // the window to the centre, (1000 - 742) / 2 + 11 = 140, and extra height goes above it, 700 -
  // 551 = 149.
  for (const tc& t :
       {tc{742, 557, 11, 6, 1}, tc{1484, 1114, 22, 12, 2}, tc{1000, 557, 140, 6, 1}, tc{742, 700, 11, 149, 1}}) {
    jobsDesk d(t.w, t.h);
    d.point(t.ox + 100 * t.s, t.oy + 100 * t.s);
    d.frame();
    const std::vector<quad> q = quads(d.s.batch);
    ASSERT_FALSE(q.empty());
    EXPECT_NEAR(q[0].x0, t.ox, 1e-3) << t.w << "x" << t.h;
    EXPECT_NEAR(q[0].y0, t.oy, 1e-3) << t.w << "x" << t.h;
    EXPECT_NEAR(q[0].x1, t.ox + 720 * t.s, 1e-3) << t.w << "x" << t.h;
  }
  struct closing {
    std::string name;
    double x, y;
    bool click, escape, closes;
  };
  // Positions are in window units. 705, 10 falls in the close box, and 725, 300 is just past the
  // right edge at 720. The first row has no click, so only the key can close it.
  for (const closing& t :
       {closing{"escape anywhere", 900, 900, false, true, true},
        closing{"a click inside", 300, 300, true, false, false}, closing{"the close box", 705, 10, true, false, true},
        closing{"a click outside", 725, 300, true, false, true}}) {
    jobsDesk d;
    d.p.last = "jobs";
    d.at(t.x, t.y);
    d.s.in.Clicked = t.click;
    if (t.escape) d.press(ui::key::Escape);
    d.frame();
    EXPECT_EQ(d.p.Kind.empty(), t.closes) << t.name;
  }
}

TEST(JobOptions, TheEditorFollowsTheServer) {
  jobsDesk d;
  // The two skills take 5 and 3 ingredients, and 5 is the most the job allows.
  online::Job forge = job(11, 10, {skill(18, 5), skill(19, 3)});
  forge.Options = {0, 0};
  // The options tab shows up only for a job with a book, so at least one skill needs a recipe.
  d.recipesOf({{18, {recipe(1, 2)}}});
  d.s.state.Jobs = {forge};
  d.p.jobs.tab = 1;
  // Chosen beforehand: if the window had to pick the job itself, selectJob would put the tab back
  // to 0.
  d.p.jobs.selected = 11;
  d.frame();
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 2) << "no minimum from the server shows 2";
  EXPECT_TRUE(d.drew("2 cases"));
  d.s.state.Jobs[0].Options = {0, 8};
  d.frame();
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 5) << "8 on a 5-slot job shows 5";
  d.clickAt(407 + 5, 136 + 5);
  d.frame();
  EXPECT_TRUE(d.p.jobs.editor.edited);
  // No click in this frame. If the raw 8 were compared with the clamped 5, the editor would refill
  // here and lose the edit.
  d.frame();
  EXPECT_TRUE(d.p.jobs.editor.edited) << "the clamped value does not refill the editor every frame";
  EXPECT_EQ(d.p.jobs.editor.draft.Flags, 1);
  // The flags and the minimum stay the same; the revision alone has to trigger the refill.
  d.s.state.Jobs[0].OptionsRevision = 1;
  d.frame();
  EXPECT_FALSE(d.p.jobs.editor.edited) << "new options from the server discard the edits";
}

TEST(JobOptions, FlagsSliderAndButtons) {
  jobsDesk d;
  d.recipesOf({{18, {recipe(1, 2)}}});
  d.s.state.Jobs = {job(11, 10, {skill(18, 8)})};
  d.p.jobs.tab = 1;
  d.p.jobs.selected = 11;
  d.frame();
  auto click = [&](double x, double y) {
    d.clickAt(x, y);
    d.frame();
  };
  click(417 + 5, 156 + 5);
  EXPECT_EQ(d.p.jobs.editor.draft.Flags, 0) << "bit 1 needs bit 0";
  click(407 + 5, 136 + 5);
  click(417 + 5, 156 + 5);
  EXPECT_EQ(d.p.jobs.editor.draft.Flags, 3);
  click(407 + 5, 136 + 5);
  EXPECT_EQ(d.p.jobs.editor.draft.Flags, 2) << "clearing bit 0 keeps bit 1";
  // Seven bars from x 591.75, each (60 / 7 * 0.3 + 60) / 7 wide.
  const double step = (60.0 / 7 * 0.3 + 60) / 7;
  click(591.75 + 1, 196.5 + 10);
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 2);
  click(591.75 + step * 7 - 1, 196.5 + 10);
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 8);
  // With the button held, the click at step 2 starts a drag at 4 and the move to step 4 gives 6.
  d.s.in.Left = true;
  click(591.75 + step * 2 + 1, 196.5 + 10);
  d.at(591.75 + step * 4 + 1, 196.5 + 10);
  d.frame();
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 6) << "dragging follows the pointer";
  d.s.in.Left = false;
  d.frame();
  d.at(591.75 + step * 1 + 1, 196.5 + 10);
  d.frame();
  EXPECT_EQ(d.p.jobs.editor.draft.MinSlots, 6) << "released, the slider stays";
  // Save sends the flags 2 and the minimum 6 left by the steps above, and the toggle asks for the
  // opposite of the current mode.
  click(503 + 10, 232 + 10);
  click(503 + 10, 392 + 10);
  EXPECT_EQ(d.r.calls, (std::vector<std::string>{"SetJobOptions 11 2 6", "SetCraftPublic 1"}));
  // Save still works a second time, because no answer has reset the editor; this time the refusal
  // has to show up as the panel's status.
  d.r.refuse["SetJobOptions"] = "Options de métier invalides.";
  d.clickAt(503 + 10, 232 + 10);
  EXPECT_EQ(d.frame().Status, "Options de métier invalides.");
}

TEST(JobOptions, SaveWaitsForAnEditAndOfflineButtonsAreGrey) {
  struct tc {
    std::string name;
    bool session;
  };
  for (const tc& t : {tc{"online", true}, tc{"offline", false}}) {
    jobsDesk d;
    d.p.Session = t.session ? &d.r.sets : nullptr;
    d.p.texts = std::make_shared<textTable>(textTable{{"ENABLE", "Activer"}, {"ENABLE_PUBLIC_MODE", "Te lister"}});
    d.recipesOf({{18, {recipe(1, 2)}}});
    d.s.state.Jobs = {job(11, 10, {skill(18, 5)})};
    d.p.jobs.tab = 1;
    d.p.jobs.selected = 11;
    d.clickAt(503 + 10, 232 + 10);
    d.frame();
    EXPECT_TRUE(d.r.calls.empty()) << t.name << ": Save without an edit";
    d.at(503 + 10, 392 + 10);
    d.frame();
    EXPECT_EQ(d.p.hint, "Te lister") << t.name;
    colour tint{};
    for (const view::TextRun& r : d.s.batch.Texts()) {
      if (r.Text == "Activer") tint = r.Tint;
    }
    // Offline the caption is faded by 0.45, and 255 * 0.45 = 114.75 is expected as 114.
    EXPECT_EQ(tint.A, t.session ? 255 : 114) << t.name;
    d.clickAt(503 + 10, 392 + 10);
    d.frame();
    EXPECT_EQ(d.r.calls.size(), t.session ? 1u : 0u) << t.name;
  }
}

TEST(RecipeRows, GradesSlotsAndOrder) {
  Panel p;
  p.jobs.recipes = std::make_shared<catalog::RecipeTable>(catalog::RecipeTable{
      {18, {recipe(10, 2), recipe(11, 3), recipe(12, 5), recipe(13, 6), recipe(14, 8), recipe(15, 9), recipe(16, 0)}},
      {19, {recipe(20, 1), recipe(21, 2), recipe(22, 3)}}});
  auto graded = [&](const std::vector<online::JobSkill>& skills) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const recipeRow& r : recipeRows(p, skills, false)) out.push_back({r.recipe.Output, r.difficulty});
    return out;
  };
  // Set against the slots left over, the expected grades in these cases are 1 for five or six, 2
  // for three or four, and 3 for two or fewer. Recipe 12, for example, leaves 8 - 5 = 3 and gets
  // 2.
  EXPECT_EQ(graded({skill(18, 8)}),
            (std::vector<std::pair<int64_t, int64_t>>{{10, 1}, {11, 1}, {12, 2}, {13, 3}, {14, 3}}))
      << "9 and 0 ingredients are never listed";
  EXPECT_EQ(graded({skill(19, 2)}), (std::vector<std::pair<int64_t, int64_t>>{{20, 3}, {21, 3}}));
  EXPECT_EQ(graded({skill(19, 3), skill(19, 5)}), (std::vector<std::pair<int64_t, int64_t>>{{20, 2}, {21, 2}, {22, 3}}))
      << "one skill twice is listed once with its most slots";
  // Bit n - 1 hides recipes of n ingredients, so 0b10 hides those of two and 21 drops out.
  p.jobs.hiddenSlots = 0b10;
  EXPECT_EQ(graded({skill(19, 3)}), (std::vector<std::pair<int64_t, int64_t>>{{20, 3}, {22, 3}}));
  p.jobs.hiddenSlots = 0;
  catalog::Catalog cat;
  cat.Items[20] = "Même";
  cat.Items[21] = "Même";
  cat.Items[22] = "Autre";
  // 22 is the one with a level. By name it would come first, Autre before Même, so its last place
  // shows that the level counts before the name.
  cat.ItemInfo[22] = "Niveau 9   /   1 livre";
  p.art.catalog = &cat;
  std::vector<int64_t> byLevel;
  for (const recipeRow& r : recipeRows(p, {skill(19, 3)}, true)) byLevel.push_back(r.recipe.Output);
  EXPECT_EQ(byLevel, (std::vector<int64_t>{20, 21, 22})) << "equal level and name keep the table's order";
}

// The recipe list drawn by DrawRecipes at (0, 0) of a 742 x 557 client.
struct recipeDesk {
  testkit::ScreenFrame s{742, 557};
  Panel p;
  RecipeCursor cursor;
  std::vector<std::vector<online::Item>> linked;
  recipeDesk() {
    s.batch.TraceTexts();
    p.InsertRecipe = [this](const std::vector<online::Item>& items) { linked.push_back(items); };
  }
  std::pair<int64_t, std::string> draw(double x, double y, bool click = false) {
    // The batch is used again for each draw; clearing it keeps an earlier draw from satisfying a
    // check.
    s.batch.Vertices.clear();
    s.batch.ClearTexts();
    s.in.X = int64_t(x);
    s.in.Y = int64_t(y);
    s.in.Clicked = click;
    return p.DrawRecipes(s.batch, {skill(18, 8)}, cursor, 0, 0, s.in);
  }
};

TEST(RecipeList, FilterRowsAndTheEmptyText) {
  recipeDesk d;
  std::vector<catalog::Recipe> six;
  for (int64_t i = 0; i < 6; ++i) six.push_back(recipe(100 + i, 2));
  d.p.jobs.recipes = std::make_shared<catalog::RecipeTable>(catalog::RecipeTable{{18, six}});
  // A valid position with six recipes, and with five it must fall back to 0.
  d.cursor.First = 1;
  d.draw(100, 100);
  bool narrow = false;
  for (const quad& q : quads(d.s.batch)) narrow = narrow || std::abs(q.x1 - 304 - 12) < 1e-3;
  EXPECT_TRUE(narrow) << "six rows leave room for the scroll bar";
  d.p.jobs.recipes =
      std::make_shared<catalog::RecipeTable>(catalog::RecipeTable{{18, std::vector(six.begin(), six.end() - 1)}});
  d.draw(100, 100);
  EXPECT_EQ(d.cursor.First, 0) << "five rows do not scroll";
  // The box of two ingredients, shared with the jobs window's list.
  d.cursor.First = 3;
  // Hiding two ingredients empties the list, as the five recipes all have two, and the scroll
  // position of 3 goes back to 0.
  auto [clicked, tip] = d.draw(203 + 5, 5 + 5, true);
  EXPECT_EQ(tip, "Affiche/Cache les recettes à 2 ingrédient(s)");
  EXPECT_EQ(d.p.jobs.hiddenSlots, 0b10);
  EXPECT_EQ(d.cursor.First, 0);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Aucune recette n\u2019est disponible"));
  jobsDesk j;
  // The copy brings along the hidden slots and the recipe table. Picking the first job runs
  // selectJob, which does not touch the filter.
  j.p.jobs = d.p.jobs;
  j.s.state.Jobs = {job(11, 10, {skill(18, 8)})};
  j.frame();
  EXPECT_TRUE(j.drew("Aucune recette n\u2019est disponible")) << "hidden in the jobs window too";
  j.clickAt(400 + 203 + 5, 100 + 5 + 5);
  j.frame();
  EXPECT_EQ(j.p.jobs.hiddenSlots, 0);
}

TEST(RecipeList, ShiftClicksLinkAndTooltips) {
  recipeDesk d;
  d.p.jobs.recipes = std::make_shared<catalog::RecipeTable>(catalog::RecipeTable{{18, {recipe(100, 2)}}});
  // Both texts are needed: two ingredients grade 1 on the 8 slots used here and 3 on the 3 slots
  // of the jobs window below.
  d.p.texts = std::make_shared<textTable>(
      textTable{{"CRAFT_DIFFICULTY1", "Difficile. Click : ajoute les ingrédients de la recette au chat."},
                {"CRAFT_DIFFICULTY3", "Difficile. Click : ajoute les ingrédients de la recette au chat."}});
  auto [clicked, tip] = d.draw(32 + 10, 22.2 + 5, true);
  EXPECT_EQ(clicked, 100);
  EXPECT_EQ(tip, "Difficile. Click : ajoute les ingrédients de la recette au chat.") << "craft mode keeps it";
  // With Shift held a click hands items to InsertRecipe and returns 0: first the output followed
  // by its ingredients, then a single ingredient.
  d.s.in.Keys.Add(ui::key::Shift);
  std::tie(clicked, tip) = d.draw(32 + 10, 22.2 + 5, true);
  EXPECT_EQ(clicked, 0);
  ASSERT_EQ(d.linked.size(), 1u);
  EXPECT_EQ(d.linked[0], (std::vector<online::Item>{{0, 100, 1, -1, ""}, {0, 900, 1, -1, ""}, {0, 901, 2, -1, ""}}));
  std::tie(clicked, tip) = d.draw(13 + 35 + 5, 22.2 + 30 + 5, true);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(tip, "x2 - Objet 901");
  ASSERT_EQ(d.linked.size(), 2u);
  EXPECT_EQ(d.linked[1], (std::vector<online::Item>{{0, 901, 2, -1, ""}}));

  jobsDesk j;
  j.p.jobs.recipes = d.p.jobs.recipes;
  j.p.texts = d.p.texts;
  j.s.state.Jobs = {job(11, 10, {skill(18, 3)})};
  j.frame();
  j.at(400 + 32 + 10, 100 + 22.2 + 5);
  j.frame();
  EXPECT_EQ(j.p.hint, "Difficile. au chat.") << "the jobs window drops the click sentence";
}

TEST(RecipeList, NeedsRecipePackUntilPrepared) {
  artFolder a;
  jobsDesk d;
  d.recipesOf({{18, {recipe(100, 2)}}, {19, {}}});
  d.s.state.Jobs = {job(11, 10, {skill(18, 3), skill(19, 3)})};
  d.p.jobs.selected = 11;
  d.p.jobs.skill = 19;
  EXPECT_FALSE(d.p.NeedsRecipePack(d.s.state)) << "a skill without recipes";
  d.p.jobs.skill = 18;
  EXPECT_TRUE(d.p.NeedsRecipePack(d.s.state));
  view::Batch b;
  ASSERT_TRUE(d.p.PrepareCharacter(b, a.path(), d.s.state));
  EXPECT_FALSE(d.p.NeedsRecipePack(d.s.state));
  // With no skill picked in the jobs window, the open workshop decides: skill 19 has an empty list
  // at first and a recipe after the next table.
  d.p.jobs.skill = 0;
  d.s.state.npc().Craft.Open = true;
  d.s.state.npc().Craft.Skill = 19;
  EXPECT_FALSE(d.p.NeedsRecipePack(d.s.state));
  d.recipesOf({{18, {recipe(100, 2)}}, {19, {recipe(7, 1)}}});
  EXPECT_TRUE(d.p.NeedsRecipePack(d.s.state)) << "the open workshop's skill";
}

TEST(JobsOnline, OptionsAndThePublicModeReachTheServer) {
  online::sessionFixture live(
      {testkit::ExpectPacket("JO0|1|3"), testkit::ExpectPacket("EW+"), testkit::ExpectPacket("EW-")});
  {
    online::sessionProbe probe = live.probe();
    // The lock covers the write to the session's state, and the inner block releases it before the
    // first request.
    std::lock_guard lock(probe.mu);
    probe.state.Jobs = {job(11, 10, {skill(18, 5)})};
  }
  liveRequests r(*live.session);
  // The packet ends with the flags 1 and the minimum 3; for job 11 it has 0 instead of the id.
  EXPECT_TRUE(r.jobs.SetJobOptions(11, 1, 3));
  jobsDesk d;
  d.p.Session = &r;
  d.recipesOf({{18, {recipe(1, 2)}}});
  d.s.state.Jobs = {job(11, 10, {skill(18, 5)})};
  d.p.jobs.tab = 1;
  d.p.jobs.selected = 11;
  d.clickAt(503 + 10, 392 + 10);
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  // Set by hand here, and the click from above is still in the input, so the second frame presses
  // the toggle again and sends the opposite packet.
  d.s.state.CraftPublic = true;
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  EXPECT_EQ(live.written(), online::wire({"JO0|1|3", "EW+", "EW-"}));
}

}  // namespace
}  // namespace panels
