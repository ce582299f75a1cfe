// Tests only: a ui::Frame over small fixtures (a packed batch with the
// fallback glyphs that traces its texts, an empty catalogue, a state, a fake
// clock), and the reader of the texts a batch drew.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace testkit {

class ScreenFrame {
 public:
  // A client area of width x height with the pointer at its centre.
  explicit ScreenFrame(int64_t width = 1200, int64_t height = 900);

  // A frame over the current input: a new input owner, the stage of the
  // client area, the clock's now.
  ui::Frame& Frame();

  window::Input in;
  online::State state;
  view::Batch batch;
  catalog::Catalog cat;
  base::FakeClock clock;
  ui::Capture owner;

 private:
  std::optional<ui::Frame> frame_;
};

// The texts drawn into the batch since it began tracing, in drawing order.
std::vector<std::string> DrawnTexts(const view::Batch& b);
// Whether a drawn text is exactly text.
bool Drew(const view::Batch& b, std::string_view text);

}  // namespace testkit
