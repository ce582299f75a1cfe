// The actor menu: the popup of actions that opens at the pointer on another
// player, the player's own tomb or the map's market seller, its rows, its
// placement, the press-and-release rule of its rows and its drawing. The
// placement rule popupBounds is shared with the other popup menus over
// the map. Coordinates are window pixels; z is the interface scale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/interactive/catalog.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

struct ActorAction {
  std::string label;
  // The actor's name heading the menu; never chosen.
  bool title = false;
  // A co-operative crafting row: the skill, and whether the player offers
  // it (rather than asks the other player for it).
  int64_t skill = 0;
  bool artisan = false;
  // The market seller's rows: 3 talk, 5 sell, 6 buy.
  int npcAction = 0;
  friend bool operator==(const ActorAction&, const ActorAction&) = default;
};

// The actor is the market seller of the current map.
bool auctionNPC(const online::State& s, const online::Actor& a);

// The rows for an actor; none while a fight, an NPC window or a map load
// holds the game. skills is the interactive catalogue, null when it is not
// loaded (no crafting rows then).
std::vector<ActorAction> actorActions(const online::State& s, const online::Actor& a,
                                      const interactive::Catalog* skills);

struct PopupBox {
  double x = 0, y = 0, width = 0, row = 0;
};

// A popup of n rows opened at (px, py), its widest label m wide at scale 1:
// below and right of the point, inside the window and above the banner.
PopupBox popupBounds(double px, double py, size_t n, double m, double z, double windowWidth, double bannerTop);

// The actor menu's requests: the soul, the market, a trade, a duel, the
// party and crafting together.
struct ActorRequests {
  online::NpcRequests& npc;
  online::MarketRequests& market;
  online::TradeRequests& trade;
  online::FightRequests& fight;
  online::PartyRequests& party;
  online::CoopRequests& coop;
};

struct ActorMenu {
  // The actor whose menu is open, 0 closed, and the pointer that opened it.
  int64_t actor = 0;
  double px = 0, py = 0;
  // The row pressed and not yet released; an empty label for none.
  ActorAction pressed;

  void open(int64_t id, double x, double y) {
    actor = id;
    px = x;
    py = y;
    pressed = {};
  }
  PopupBox bounds(const view::Batch& b, const std::vector<ActorAction>& rows, double z, double windowWidth,
                  double bannerTop) const;

  // What a frame of input asks of the game.
  struct Outcome {
    std::string message;
    std::string whisper;
    // "Parler": open the NPC windows on the actor.
    bool talk = false;
  };
  // The menu's step of the input cascade; session false closes it.
  Outcome input(ActorRequests* r, const online::Actor* a, const std::vector<ActorAction>& rows, PopupBox box,
                const window::Input& in);
  // The title and rows; the pointer at (x, y) lights its row.
  void draw(view::Batch& b, double z, const std::vector<ActorAction>& rows, PopupBox box, double x, double y) const;
};

}  // namespace hud
