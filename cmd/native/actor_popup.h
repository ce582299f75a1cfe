// The actor menu over the map: the popup of actions that opens on another
// player, the player's own tomb or the map's market seller (hud::ActorMenu),
// with the rows of the actor it is open on, its layer of the input cascade
// and its drawing. What it asks of the rest of the game (a whisper, the
// status line, the NPC windows on the actor) comes back to the caller.
#pragma once

#include <vector>

#include "native/hud/actor_menu.h"
#include "native/interactive/catalog.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

struct actorPopup : hud::ActorMenu {
  // What one frame of input asked, and the actor a "Parler" talks to.
  struct taken {
    hud::ActorMenu::Outcome out;
    const online::Actor* actor = nullptr;
  };
  // The cascade's layer: sets are the session's requests, none offline
  // (which closes the menu); objects is the map's interactive catalogue;
  // z the interface scale and bannerTop the banner's top in window pixels.
  taken take(online::AllRequests* sets, const online::State& s, const interactive::Catalog& objects,
             const view::Batch& b, double z, double bannerTop, const window::Input& in);
  // The menu at its place, its row under the pointer lit.
  void draw(view::Batch& b, const online::State& s, const interactive::Catalog& objects, double z, double bannerTop,
            const window::Input& in) const;
};
