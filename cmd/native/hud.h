// The bottom banner and what it owns, as the world loop holds them: the
// stage placement, the character panels, popups, dialogs, the party HUD and
// the hold-to-reveal flags. This is the interface the world frame needs of
// the HUD; the banner, chat, party list and quick bar fill it in.
#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "cmd/native/npc_layer.h"
#include "cmd/native/panel.h"
#include "cmd/native/world_map.h"

struct hud {
  // The interface stage, set by the input cascade each frame.
  double x = 0;
  double y = 0;
  double z = 0;
  // Fighter under the pointer in the fight timeline; 0 none.
  int64_t timelineID = 0;
  // An information box holds the keyboard.
  bool infoCaptured = false;
  emotePopup popup;
  // The chat prompt holds the keyboard.
  bool typing = false;
  // Item templates and spells with an icon in the atlas.
  std::set<int64_t> items;
  std::set<int64_t> spells;
  characterPanel panel;
  playerInfos infos;
  buffIcons buffs;
  struct {
    bool menu = false;
  } circle;
  // The quick bar's last-click memory.
  struct {
    int64_t slot = -1;
  } quick;
  struct {
    bool open = false;
    int64_t playerLevel = 0;
    bool captured = false;
  } jobLevel;
  struct {
    bool captured = false;
  } serverDialog;
  quantityPopup quantity;
  // One flag a chat channel, set while the player muted it.
  std::array<bool, 8> muted{};

  stage placement() const { return {x, y, z}; }
};

struct partyHUD {
  // Lock the fight group automatically when joining a fight with a party.
  bool autoLock = false;
  bool captured = false;
};

struct mapReveal {
  bool resources = false;
  bool monsters = false;
};
