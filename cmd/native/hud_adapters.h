// The program's side of the HUD's interfaces: the HUD's host (the records a
// screen's frame is made over and an outcome goes to), the HUD's art in
// each atlas rebuild, bound once beside the shell (game.cpp), so that the
// HUD's files reach the rest through hud_host.h alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cmd/native/hud_host.h"
#include "cmd/native/map_load.h"
#include "cmd/native/scene_draw.h"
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

namespace hud {
struct Banner;
}
namespace online {
class Session;
}
struct chatLine;
struct hudScreen;
struct overheadLabels;

class hudHostOf final : public hudHost {
 public:
  struct records {
    // Who holds this frame's pointer and keys.
    ui::Capture& owner;
    online::State& state;
    view::Batch& batch;
    catalog::Catalog& cat;
    view::Fonts& fonts;
    hud::Banner& ui;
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

// The interface's layers inside the scene the painter draws. hints draws
// the screen hints of the menus, whose record is made after the painter.
class hudSceneLayers final : public sceneLayers {
 public:
  hudSceneLayers(overheadLabels& labels, hud::Banner& ui, view::Batch& batch, const window::Input& prev,
                 std::function<void(base::Time)> hints)
      : labels_(labels), ui_(ui), batch_(batch), prev_(prev), hints_(std::move(hints)) {}
  void markers() override;
  bool revealResources() const override;
  view::TileRef groundIcon(int64_t item) override;
  void tooltip(const std::string& text, double x, double y) override;
  void overhead(int64_t actor, base::Time now, double x, double y) override;
  void itemFound(base::Time now, double x, double y) override;
  void hints(base::Time now) override { hints_(now); }

 private:
  overheadLabels& labels_;
  hud::Banner& ui_;
  view::Batch& batch_;
  const window::Input& prev_;
  std::function<void(base::Time)> hints_;
};
