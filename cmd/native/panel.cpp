/*
 * Gives the world loop panels that keep only their open kind and shown fighter: drawing does
 * nothing, no shortcut tile is found, and preparing the buff icons succeeds without staging any.
 */
#include "cmd/native/panel.h"

base::Result<> buffIcons::Prepare(view::Batch&, const std::string&) { return {}; }

void playerInfos::Open(int64_t fighter) {
  // Reopening the fighter already shown keeps its scroll.
  if (fighter != ID) scroll = 0;
  ID = fighter;
}

void characterPanel::Close() { Kind.clear(); }

void characterPanel::Draw(view::Batch&, const catalog::Catalog&, const window::Input&, const online::State&) {}

view::TileRef characterPanel::ShortcutTile(int64_t) const { return nullptr; }

void characterPanel::DrawPlayerInfos(playerInfos&, view::Batch&, buffIcons&, const std::string&, int64_t,
                                     const stage&, const window::Input&, const online::Fighter&) {}
