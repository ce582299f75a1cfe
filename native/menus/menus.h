// The menus and options as the world screen holds them: key bindings, the
// general and screen options saved with the display preferences, and the
// sound panel. The menus and option pages themselves fill it in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "native/ui/frame.h"
#include "native/ui/keys.h"

namespace menus {

// The menus change only local options: they ask nothing of the session yet.
class Requests {
 public:
  virtual ~Requests() = default;
};

// Key-binding actions the world frame reacts to, and their default keys.
inline constexpr int bindShowGrid = 7;      // "Afficher la grille"
inline constexpr int bindRecentre = 8;      // "Recentrer la vue"
inline constexpr int bindEndTurn = 22;      // "Passer son tour"
inline constexpr int bindTranslucent = 23;  // "Décor transparent hors combat"
inline constexpr int64_t keyShowGrid = ui::key::G;
inline constexpr int64_t keyRecentre = ui::key::R;
inline constexpr int64_t keyEndTurn = ui::key::End;
inline constexpr int64_t keyTranslucent = ui::key::T;

struct KeyBindings {
  // Custom key codes of the 26 actions; 0 keeps the action's default.
  std::array<int64_t, 26> codes{};

  // Display name of the key bound to an action; empty for an unknown action.
  std::string name(int action) const;
};

struct GeneralOptions {
  bool ShowPath = true;
  bool SpriteMove = false;
  bool AdvancedLineOfSight = false;
  bool HideFollowers = false;
  bool Transparency = false;
  bool AutoEndTurn = false;
};

struct ScreenOptions {
  bool TranslucentScenery = false;
  // The actor zoom factor the player chose: 1, 2, 4 or 8.
  int ActorZoom = 1;
  // Creature-mode threshold 1-101 (101 never).
  int Creatures = 50;
};

struct ScreenOptionsUI {
  // The actor zoom choice last published; 0 before the first frame.
  int published = 0;
};

struct MainMenu {
  // Drop all art at the next frame.
  bool refreshCache = false;
  bool captured = false;
  GeneralOptions general;
  ScreenOptions screen;
  ScreenOptionsUI screenUI;

  ui::Want Wants(const ui::Frame&) const { return captured ? ui::Everything : ui::Want{}; }
  ui::Outcome Frame(ui::Frame& f, Requests& r);
};

struct AudioPanel {
  bool captured = false;

  ui::Want Wants(const ui::Frame&) const { return captured ? ui::Everything : ui::Want{}; }
  ui::Outcome Frame(ui::Frame& f, Requests& r);
};

}  // namespace menus
