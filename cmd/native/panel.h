// The character panels as the world loop holds them: the open character
// window, its item icons and the in-fight player infos. This is the
// interface the world screen needs of the panels; the panels themselves
// (sheet, spell book, inventory, ...) fill it in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cmd/native/stage.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// The buff icons of the fight interface, staged into the atlas.
struct buffIcons {
  base::Result<> Prepare(view::Batch& b, const std::string& cache);
};

struct playerInfos {
  // The fighter shown; 0 none.
  int64_t ID = 0;
  int64_t scroll = 0;

  // Shows a fighter; a new fighter starts at the top.
  void Open(int64_t fighter);
};

struct characterPanel {
  // The open window kind, empty when closed; "chatItem" is the chat-item viewer.
  std::string Kind;
  // A status text the world loop moves to its status line.
  std::string Message;
  // Whether a dragged item may be dropped on the map at a screen point.
  std::function<bool(double, double)> GroundAt;

  void Close();
  void Draw(view::Batch& b, const catalog::Catalog& cat, const window::Input& in, const online::State& s);
  bool NeedsChatItem() const { return false; }
  bool NeedsRecipePack(const online::State&) const { return false; }
  // The item's icon tile; null when it is not loaded.
  view::TileRef ShortcutTile(int64_t itemTemplate) const;
  void DrawPlayerInfos(playerInfos& infos, view::Batch& b, buffIcons& buffs, const std::string& name,
                       int64_t level, const stage& at, const window::Input& in, const online::Fighter& f);
};
