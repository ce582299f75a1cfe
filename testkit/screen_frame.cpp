/*
 * Builds interface frames for tests over fixtures that live as long as the ScreenFrame, and reads
 * what was drawn back from the batch's traced texts.
 */
#include "testkit/screen_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testkit {

ScreenFrame::ScreenFrame(int64_t width, int64_t height) {
  in.Width = width;
  in.Height = height;
  in.X = width / 2;
  in.Y = height / 2;
  auto packed = batch.Pack();
  EXPECT_TRUE(packed) << packed.error().Message();
  batch.TraceTexts();
}

ui::Frame& ScreenFrame::Frame() {
  owner = ui::Capture(in);
  // The previous frame is destroyed here, so a reference from an earlier call must not be relied
  // on after a new one.
  frame_.reset();
  frame_.emplace(ui::Frame{in, state, batch, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner});
  return *frame_;
}

std::vector<std::string> DrawnTexts(const view::Batch& b) {
  std::vector<std::string> out;
  for (const view::TextRun& r : b.Texts()) out.push_back(r.Text);
  return out;
}

bool Drew(const view::Batch& b, std::string_view text) {
  return std::ranges::any_of(b.Texts(), [&](const view::TextRun& r) { return r.Text == text; });
}

}  // namespace testkit
