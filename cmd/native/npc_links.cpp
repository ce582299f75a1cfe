// The game's bindings of the NPC windows' callbacks and recipe book.
#include "cmd/native/npc_links.h"

std::string panelRecipeBook::SkillLabel(int64_t skill) const { return panel ? panel->SkillLabel(skill) : ""; }

std::pair<int64_t, std::string> panelRecipeBook::DrawRecipes(view::Batch& b,
                                                             const std::vector<online::JobSkill>& skills,
                                                             int64_t& first, double x, double y,
                                                             const window::Input& in) {
  if (!panel) return {};
  // The window keeps its own first row; the panel's list scrolls a cursor.
  panels::RecipeCursor cursor{first};
  auto out = panel->DrawRecipes(b, skills, cursor, x, y, in);
  first = cursor.First;
  return out;
}

void bindNPCWindows(npcui::UI& npc, panelRecipeBook& book, panels::Panel& panel, worldmap::Screen& map) {
  book.panel = &panel;
  npc.Recipes = &book;
  npc.Locate = [&map](int64_t m, int64_t x, int64_t y) { map.MarkQuest(m, x, y); };
}
