/*
 * Opening the menu succeeds for an actor of kind -4 and stores its id in menu; any other kind
 * fails and leaves menu unchanged.
 */
#include "cmd/native/npc_layer.h"

namespace {

constexpr int64_t npcKind = -4;

}  // namespace

base::Result<> npcUI::Open(online::Session*, const online::Actor& a) {
  if (a.Kind != npcKind) return base::Fail("PNJ inaccessible");
  menu = a.ID;
  return {};
}

void npcUI::Draw(view::Batch&, const catalog::Catalog&, online::Session*, const window::Input&,
                 const online::State&) {}

void npcUI::DrawQuantity(view::Batch&, quantityPopup&, const window::Input&) {}
