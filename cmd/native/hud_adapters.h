// The program's side of the HUD's interfaces: the HUD's host (the records a
// screen's frame is made over and an outcome goes to), the HUD's art in
// each atlas rebuild, bound once beside the shell (game.cpp), so that the
// HUD's files reach the rest through hud_host.h alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmd/native/hud_host.h"
#include "cmd/native/map_load.h"
#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/hud/item_dialog.h"
#include "native/npcui/ui_windows.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"

namespace online {
class Session;
}
struct hudShell;
struct chatLine;
struct hudScreen;

class hudHostOf final : public hudHost {
 public:
  struct records {
    // Who holds this frame's pointer and keys.
    ui::Capture& owner;
    online::State& state;
    view::Batch& batch;
    catalog::Catalog& cat;
    view::Fonts& fonts;
    hudShell& ui;
    base::Clock* const& clock;
    // The status line and the chat line a whisper readdresses.
    std::string& message;
    chatLine& chat;
    const std::unique_ptr<online::Session>& session;
    // The number of the attached session, raised by each.
    const uint64_t& sessionSerial;
    npcui::UI& npc;
  };
  explicit hudHostOf(const records& r) : r_(r) {}

  ui::Frame screenFrame() override;
  void apply(const ui::Outcome& out) override;
  online::AllRequests& requests() override;
  bool online() const override;
  hud::ItemContext itemContext() override;

 private:
  records r_;
};

// The HUD's art in the atlas the map loader rebuilds.
class hudArtOf final : public atlasHooks {
 public:
  explicit hudArtOf(hudScreen& h) : h_(h) {}
  base::Result<> fixedArt(view::Batch& b) override;
  base::Result<> frameArt(view::Batch& b) override;

 private:
  hudScreen& h_;
};
