// Module-private: the jobs window, its options editor, the recipe lists it
// shares with the NPC craft windows, and the quest journal.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "native/panels/canvas.h"

namespace panels {

// The jobs by kind, then by built-in name as bytes, else in the State's
// order.
std::vector<online::Job> jobOrder(const std::vector<online::Job>& jobs);
// The share of the job's level done: 1 at the last level.
double jobProgress(const online::Job& j);
// The right text of a skill row: success rate, gathered quantity and time,
// or ingredient slots.
std::string jobQuantity(const Panel& p, const online::JobSkill& skill);
void selectJob(jobPanel& j, int64_t job);
// The "jobs" window for one frame.
void drawJobsScreen(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s,
                    Requests& r);

// The options tab of a job; requests through server when there is one.
void drawJobOptions(Panel& p, bool craftPublic, jobOptionRequests* server, const canvas& c, const online::Job& job);
bool jobButton(const Panel& p, const canvas& c, std::string_view caption, bool enabled, double x, double y);

// The recipes of the skills that fit their slot counts and the filter,
// graded and sorted by level or by ingredient count.
std::vector<recipeRow> recipeRows(const Panel& p, const std::vector<online::JobSkill>& skills, bool byLevel);
// The rows of recipeRows with their titles, kept in the panel until the
// skills' books, the recipe table, the filter, the order or the catalogue
// change.
const std::vector<recipeRow>& keptRecipeRows(Panel& p, const std::vector<online::JobSkill>& skills, bool byLevel);
// A whole recipe list: the clicked template; the tooltip under the pointer
// goes into tip, empty when there is none.
int64_t recipes(Panel& p, const std::vector<online::JobSkill>& skills, RecipeCursor& cursor, bool craft,
                std::string_view title, double x, double y, const canvas& c, std::string& tip);
// One recipe row: the clicked template; the row's tooltip replaces tip
// when the pointer is over its output or an ingredient.
int64_t craftRow(Panel& p, bool craft, double x, double y, double width, const canvas& c, const recipeRow& row,
                 std::string& tip);
// The name Panel::recipeName gives, appended to out.
void appendRecipeName(const Panel& p, std::string& out, int64_t itemTemplate);
// Hands the recipe (index -1) or one ingredient to the chat.
void linkRecipe(const Panel& p, const recipeRow& row, int64_t index);
// The job's skills that have recipes, by action text.
std::vector<online::JobSkill> jobBooks(const Panel& p, const online::Job& job);
// The skills whose recipes show now.
std::vector<int64_t> recipeBooks(const Panel& p, const online::State& s);
bool hasRecipes(const Panel& p, int64_t skill);

// The "quests" window for one frame.
void drawQuests(Panel& p, view::Batch& b, const window::Input& in, bool pointer, const online::State& s,
                questRequests* server);
// An objective's text and its world-map position.
struct objectiveText {
  std::string text;
  int64_t x = 0, y = 0;
  bool positioned = false;
};
objectiveText questObjective(const Panel& p, int64_t objective);
// A step dialog's text with "#n" replaced by the parameters in one pass.
std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& params);

}  // namespace panels
