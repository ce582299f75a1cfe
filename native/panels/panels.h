// The character panels as the world screen holds them: the open character
// window, its item icons, the buff icons and the in-fight player infos. The
// sheet, spell book, inventory and the other windows fill it in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "internal/base/error.h"
#include "native/online/requests.h"
#include "native/panels/notice.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace panels {

// What the panels ask of the session.
class Requests : public online::CharacterRequests {};

// The buff icons of the fight interface, staged into the atlas.
struct BuffIcons {
  base::Result<> Prepare(view::Batch& b, const std::string& cache);
};

struct PlayerInfos {
  // The fighter shown; 0 none.
  int64_t ID = 0;
  int64_t scroll = 0;

  // Shows a fighter; a new fighter starts at the top.
  void Open(int64_t fighter);
};

struct CharacterPanel {
  // The open window kind, empty when closed; "chatItem" is the chat-item viewer.
  std::string Kind;
  // Whether a dragged item may be dropped on the map at a screen point.
  std::function<bool(double, double)> GroundAt;

  // An open window takes the pointer and the keys; the chat-item viewer
  // holds them even over the NPC windows.
  ui::Want Wants(const ui::Frame&) const { return Kind.empty() ? ui::Want{} : ui::Everything; }
  ui::Outcome Frame(ui::Frame& f, Requests& r);
  void Close();
  bool NeedsChatItem() const { return false; }
  bool NeedsRecipePack(const online::State&) const { return false; }
  // The item's icon tile; null when it is not loaded.
  view::TileRef ShortcutTile(int64_t itemTemplate) const;
  void DrawPlayerInfos(PlayerInfos& infos, view::Batch& b, BuffIcons& buffs, const std::string& name,
                       int64_t level, const ui::Stage& at, const window::Input& in, const online::Fighter& f);
};

}  // namespace panels
