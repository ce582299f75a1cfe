// What the NPC windows reach of the rest of the game: the character
// panels' recipe lists as the workshop's and co-op's recipe book.
#pragma once

#include "native/npcui/ui_windows.h"
#include "native/panels/panels.h"
#include "native/worldmap/world_map.h"

// The character panel's recipe list and skill labels behind the NPC
// windows' recipe book; the panel is set when the game binds the windows.
class panelRecipeBook : public npcui::RecipeBook {
 public:
  panels::Panel* panel = nullptr;

  std::string SkillLabel(int64_t skill) const override;
  std::pair<int64_t, std::string> DrawRecipes(view::Batch& b, const std::vector<online::JobSkill>& skills,
                                              int64_t& first, double x, double y, const window::Input& in) override;
};

// Points the NPC windows' recipe book at the character panel (through book)
// and their Locate at the world map's quest flags.
void bindNPCWindows(npcui::UI& npc, panelRecipeBook& book, panels::Panel& panel, worldmap::Screen& map);
