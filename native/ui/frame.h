// The frame record every screen receives, and the outcome a screen gives
// back. A screen is a record with Wants (which of this frame's pointer and
// keys it takes; the program hands them out through the input owner, from
// the topmost layer down) and Frame(ui::Frame&, Requests&), which handles
// its input and draws in one call; what it asks of the game comes back as
// an Outcome.
#pragma once

#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/ui/stage.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"

namespace ui {

struct Frame {
  // This frame's input as the window gave it; a screen reads its own part
  // through Input.
  const window::Input& In;
  // The state snapshot of this frame.
  const online::State& State;
  view::Batch& Batch;
  const catalog::Catalog& Cat;
  // The interface fonts; none where nothing stages them.
  view::Fonts* Fonts = nullptr;
  // The interface stage's origin and scale.
  Stage At;
  base::Time Now;
  // Who holds this frame's pointer and keys.
  Capture& Owner;

  // The input as the layer sees it, and whether it may hover with the pointer.
  window::Input Input(const void* layer) const { return Owner.For(layer); }
  bool Pointer(const void* layer) const { return Owner.Pointer(layer); }
  // The interface scale, 1 before the stage is known.
  double Z() const { return At.Z > 0 ? At.Z : 1; }
};

// What a screen asks of the game after its frame.
struct Outcome {
  // A text for the status line; empty for none.
  std::string Status;
  // A player to whisper to; empty for none.
  std::string Whisper;
  // Windows to open and to close, by their kind.
  std::vector<std::string> Open;
  std::vector<std::string> Close;
};

}  // namespace ui
