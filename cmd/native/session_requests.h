// The live session as every screen's requests: one adapter that forwards
// each screen module's request set to online::Session, so that no screen
// knows the session class. Without a session (the offline demo world) every
// request fails with "hors ligne" and asks nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "native/fightui/fight_screen.h"
#include "native/hud/actor_menu.h"
#include "native/hud/hud.h"
#include "native/menus/menus.h"
#include "native/npcui/npc_layer.h"
#include "native/online/session.h"
#include "native/panels/panels.h"
#include "native/social/contacts.h"
#include "native/worldmap/world_map.h"

class sessionRequests final : public panels::Requests,
                              public npcui::Requests,
                              public worldmap::Requests,
                              public social::Requests,
                              public hud::Requests,
                              public hud::PartyServer,
                              public hud::ActorRequests,
                              public hud::ShortcutMover,
                              public menus::Requests {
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
  // The party column.
  base::Result<> AcceptParty() override;
  base::Result<> DeclineParty() override;
  base::Result<> FollowParty(int64_t member) override;
  base::Result<> FollowPartyAll(int64_t member, bool stop) override;
  base::Result<> IgnoreParty(std::string_view name) override;
  base::Result<> InviteParty(std::string_view name) override;
  base::Result<> KickParty(int64_t member) override;
  base::Result<> LeaveParty() override;
  base::Result<> RefreshParty() override;
  // The actor menu.
  base::Result<> InviteTrade(int64_t id) override;
  base::Result<> Challenge(int64_t id) override;
  base::Result<> InviteCoop(int64_t id, int64_t skill, bool artisan) override;
  base::Result<> OpenAuction(int64_t id, bool selling) override;

 private:
  online::Session* s_;
};

// The fight requests where the game has none (offline, or before the fight
// features answer): every request fails with "hors ligne", no preview.
fightui::Requests& noFightRequests();
