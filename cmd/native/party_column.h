// The party column of the HUD shell: the party list of native/hud with the
// members' faces, its layer of the input cascade and its drawing. What it
// needs of the rest of the screen comes in partyView; what it asks comes
// back as the party's outcome, which the shell applies.
#pragma once

#include <filesystem>

#include "native/hud/party.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/world/actors_map.h"

// The screen around the column this frame.
struct partyView {
  const online::State& state;
  // No other window, popup, menu or targeting holds the screen.
  bool available = true;
  // The chat prompt is being typed in.
  bool typing = false;
  const view::Batch* batch = nullptr;
  ui::Stage at;
};

// The record is the party list itself, so that the column and the list are
// one layer of the input owner (the same address).
struct partyColumn : hud::Party {
  // The members' faces for a new atlas: the standing pose the world already
  // loaded for a look, else the artwork folder's.
  void prepareFaces(view::Batch& b, const std::filesystem::path& art, const online::State& s,
                    const world::actorArt& looks);
  // The cascade's layer: the list's input, the pointer in stage units.
  hud::PartyOutcome take(hud::PartyServer& server, const partyView& v, const window::Input& in);
  // The column, hovered only while the owner leaves it the pointer.
  void draw(view::Batch& b, const partyView& v, const ui::Capture& owner) const;
};
