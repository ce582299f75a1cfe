// The menus and options as the world loop holds them: key bindings, the
// general and screen options saved with the display preferences, and the
// sound panel. This is the interface the world loop needs of them; the
// menus and option pages themselves fill it in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Key-binding actions the world frame reacts to, and their default keys.
inline constexpr int bindShowGrid = 7;        // "Afficher la grille"
inline constexpr int bindRecentre = 8;        // "Recentrer la vue"
inline constexpr int bindEndTurn = 22;        // "Passer son tour"
inline constexpr int bindTranslucent = 23;    // "Décor transparent hors combat"
inline constexpr int64_t keyShowGrid = 71;
inline constexpr int64_t keyRecentre = 82;
inline constexpr int64_t keyEndTurn = 35;
inline constexpr int64_t keyTranslucent = 84;

struct keyBindings {
  // Custom key codes of the 26 actions; 0 keeps the action's default.
  std::array<int64_t, 26> codes{};

  // Display name of the key bound to an action; empty for an unknown action.
  std::string name(int action) const;
};

struct generalOptions {
  bool ShowPath = true;
  bool SpriteMove = false;
  bool AdvancedLineOfSight = false;
  bool HideFollowers = false;
  bool Transparency = false;
  bool AutoEndTurn = false;
};

struct screenOptions {
  bool TranslucentScenery = false;
  // The actor zoom factor the player chose: 1, 2, 4 or 8.
  int ActorZoom = 1;
  // Creature-mode threshold 1-101 (101 never).
  int Creatures = 50;
};

struct screenOptionsUI {
  // Creature mode is in force (written by the world code).
  bool creatures = false;
  // The actor zoom choice last published; 0 before the first frame.
  int published = 0;
};

struct mainMenu {
  // Drop all art at the next frame.
  bool refreshCache = false;
  bool captured = false;
  generalOptions general;
  screenOptions screen;
  screenOptionsUI screenUI;
};

struct audioPanel {
  bool captured = false;
};
