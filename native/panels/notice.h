// The modal OK box of the game interface and the styled text that goes in
// it: notice runs wrapped into lines (WrapNotice) and drawn (Draw of
// NoticeLine, which the chat log uses too), and the hit tests of the OK
// buttons of the job and character level-up popups and the server notice.
// The boxes themselves are drawn by the Panel (DrawJobLevel,
// DrawPlayerLevel, DrawNotice), which holds their art and texts.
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

  // The runs from (x, y) on at scale, blue runs in blue and the rest in
  // colour; underlined runs get a bar of the given thickness.
  void Draw(view::Batch& b, double x, double y, double scale, double thickness, view::Colour colour) const;
};

// A text's width at scale 1.
using Measure = std::function<double(std::string_view)>;

// Breaks the runs into lines no wider than width (a single character wider
// than width stays alone on its line); a line feed forces a break, carriage
// returns vanish and each byte of broken UTF-8 reads as U+FFFD. Always at
// least one line.
std::vector<NoticeLine> WrapNotice(std::span<const online::NoticeRun> runs, const Measure& regular, const Measure& bold,
                                   double width);

// The notice box's visible lines at most.
inline constexpr size_t noticeLines = 32;

// Whether the stage point (x, y) is on the OK button of a notice of n lines.
bool NoticeOK(double x, double y, size_t n);
// The same for the job and the character level-up popups.
bool JobLevelOK(double x, double y);
bool PlayerLevelOK(double x, double y);

}  // namespace panels
