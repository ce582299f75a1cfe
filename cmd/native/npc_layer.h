// The NPC layer as the world loop holds it: the NPC action menu, dialogs,
// exchanges and market windows, and the banner's quantity popup. This is
// the interface the world screen needs of the NPC windows; the windows
// themselves fill it in.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// The banner's quantity popup.
struct quantityPopup {
  bool Open = false;
};

struct npcUI {
  // The NPC action menu: the NPC's actor id, 0 when closed.
  int64_t menu = 0;
  // The soul-release question revision already answered.
  uint64_t soulAnswered = 0;
  // A player name to whisper to, taken out by the game.
  std::string Whisper;

  bool NeedsPack(const online::State&) const { return false; }
  // Opens the NPC's action menu; "PNJ inaccessible" unless the actor is an NPC.
  base::Result<> Open(online::Session* session, const online::Actor& a);
  void Draw(view::Batch& b, const catalog::Catalog& cat, online::Session* session, const window::Input& in,
            const online::State& s);
  void DrawQuantity(view::Batch& b, quantityPopup& popup, const window::Input& in);
};
