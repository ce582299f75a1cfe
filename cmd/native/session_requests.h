// The live session as every screen's requests: one adapter that forwards
// each screen module's request set to online::Session, so that no screen
// knows the session class. Without a session (the offline demo world) every
// request fails with "hors ligne" and asks nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "native/board/click.h"
#include "native/fightui/fight_screen.h"
#include "native/hud/hud.h"
#include "native/menus/menus.h"
#include "native/npcui/npc_layer.h"
#include "native/online/session.h"
#include "native/panels/panels.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/worldmap/world_map.h"

class sessionRequests final : public panels::Requests,
                              public npcui::Requests,
                              public worldmap::Requests,
                              public social::Requests,
                              public hud::Requests,
                              public menus::Requests,
                              public skillmenu::Requests {
 public:
  explicit sessionRequests(online::Session* s) : s_(s) {}

  // Characters.
  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) override;
  base::Result<> UseItem(int64_t id) override;
  base::Result<> DropItem(const online::Item& item, int64_t quantity) override;
  base::Result<> BoostStat(int64_t stat) override;
  base::Result<> UpgradeSpell(int64_t spell) override;
  base::Result<> MoveSpell(int64_t spell, int64_t position) override;
  base::Result<> ResetStats() override;
  base::Result<> DowngradeSpell(int64_t spell) override;
  base::Result<> DestroyItem(const online::Item& item, int64_t quantity) override;
  // NPCs.
  base::Result<> ReleaseSoul() override;
  // Travel.
  base::Result<> UsePortail(int64_t map) override;
  base::Result<> ClosePortail() override;
  base::Result<> Autopilot(int64_t x, int64_t y) override;
  base::Result<> WorldInfos(bool start) override;
  // Contacts.
  base::Result<> RefreshContacts() override;
  base::Result<> AddContact(std::string_view kind, std::string_view name) override;
  base::Result<> RemoveContact(std::string_view name) override;
  // The banner.
  base::Result<> Say(std::string_view text) override;
  base::Result<> Smiley(int64_t n) override;
  base::Result<> UseEmote(int64_t id) override;
  void SetFightGroupAutoLock(bool on) override;
  // Interactive objects.
  base::Result<> Gather(int64_t cell, int64_t skill) override;
  base::Result<> GatherWater(int64_t cell) override;
  base::Result<> OpenWorkshop(int64_t cell, int64_t skill) override;
  base::Result<> OpenCrafterList(int64_t cell) override;
  base::Result<> OpenPortail(int64_t cell, int64_t skill) override;

 private:
  online::Session* s_;
};

// The live session's fight requests: the end of the turn and the cast
// preview of the fight screen, and the placement, moves and casts of a
// click on the board.
class sessionFights final : public fightui::Requests, public board::CombatSession {
 public:
  explicit sessionFights(online::Session& s) : s_(s) {}

  base::Result<> EndTurn() override { return s_.EndTurn(); }
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override { return s_.RequestCastPreview(spell, cell); }
  // The snapshot's answer for this spell and cell at its own revision.
  std::optional<online::PreviewHits> PreviewFor(const online::State& s, int64_t spell, int64_t cell) override;
  base::Result<> Place(int64_t cell) override { return s_.Place(cell); }
  base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) override {
    return s_.CombatMove(width, path);
  }
  base::Result<> Cast(int64_t spell, int64_t cell) override { return s_.Cast(spell, cell); }

 private:
  online::Session& s_;
};

// The fight requests where the game has none (offline, or before the fight
// features answer): every request fails with "hors ligne", no preview.
fightui::Requests& noFightRequests();
