// The modal notice box of the game interface: styled notice text wrapped
// into lines (WrapNotice), the hit test of its OK button (NoticeOK) and the
// box itself (DrawNotice), drawn over a darkened window on the 742 x 557
// interface stage anchored to the bottom of the client area.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "native/online/chat.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace panels {

// One wrapped line: its runs (neighbours differ in style), its width in the
// measures' units and its characters without styling.
struct NoticeLine {
  std::vector<online::NoticeRun> Runs;
  double Width = 0;
  std::string Text;
  friend bool operator==(const NoticeLine&, const NoticeLine&) = default;
};

// A text's width at scale 1.
using Measure = std::function<double(std::string_view)>;

// Breaks the runs into lines no wider than width (a single character wider
// than width stays alone on its line); a line feed forces a break, carriage
// returns vanish. Always at least one line.
std::vector<NoticeLine> WrapNotice(std::span<const online::NoticeRun> runs, const Measure& regular,
                                   const Measure& bold, double width);

// The notice box's visible lines at most.
inline constexpr size_t noticeLines = 32;

// Whether the stage point (x, y) is on the OK button of a notice of n lines.
bool NoticeOK(double x, double y, size_t n);

// The notice box with its title, the lines (at most 32 are shown) and the
// OK button, pressed when hover; nothing without lines.
void DrawNotice(view::Batch& b, std::string_view title, std::span<const NoticeLine> lines, bool hover,
                const window::Input& in);

}  // namespace panels
