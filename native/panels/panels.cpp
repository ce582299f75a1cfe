#include "native/panels/panels.h"

namespace panels {

base::Result<> BuffIcons::Prepare(view::Batch&, const std::string&) { return {}; }

void PlayerInfos::Open(int64_t fighter) {
  if (fighter != ID) scroll = 0;
  ID = fighter;
}

void CharacterPanel::Close() { Kind.clear(); }

ui::Outcome CharacterPanel::Frame(ui::Frame&, Requests&) { return {}; }

view::TileRef CharacterPanel::ShortcutTile(int64_t) const { return nullptr; }

void CharacterPanel::DrawPlayerInfos(PlayerInfos&, view::Batch&, BuffIcons&, const std::string&, int64_t,
                                     const ui::Stage&, const window::Input&, const online::Fighter&) {}

}  // namespace panels
