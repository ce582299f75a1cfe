// The screen options applied to a real window under the test's display:
// the chosen window style resizes the client area, as SDL reports it, and
// the texture quality reaches the renderer on the CPU device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cmd/native/frame_picture.h"
#include "cmd/native/game.h"
#include "cmd/native/menu_host.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"
#include "native/window/window.h"
#include "native/world/actor_zoom.h"

namespace {

// One static error is the sentinel: the frame callback returns it to leave the window loop and the
// test recognises it with Is, so a real window failure is not taken for the planned end.
const base::Error& stop() {
  static const base::Error e = base::Error::New("stop");
  return e;
}

TEST(ScreenOptions, AStyleResizesTheWindowOnce) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  game g;
  g.menu.screen.Style = 2;
  int frames = 0, resizedAt = -1;
  int64_t w = 0, h = 0;
  auto r = window::Run("brenlo screen options test", 1200, 900,
                       [&](window::Handle win, const window::Input& in) -> base::Result<> {
                         g.menuSide.applyScreenOptions(win);
                         // Keeps only the first loop at which the style counts as applied; the
                         // start value -1 tells "never" from loop 0.
                         if (g.menu.screenUI.appliedStyle == 2 && resizedAt < 0) resizedAt = frames;
                         ++frames;
                         w = in.Width, h = in.Height;
                         // The size comes from the input, so it may change some loops after the
                         // style was applied. The count ends the run on the 401st call if 1024x768
                         // never arrives, and the size checks below then fail instead of the test
                         // hanging.
                         if ((w == 1024 && h == 768) || frames > 400) return base::Fail(stop());
                         return {};
                       });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(resizedAt, 0) << "applied on the first loop";
  EXPECT_EQ(g.menu.screen.Style, 2);
}

TEST(ScreenOptions, TheQualityChangesTheRenderersFiltering) {
  vulkan::testWindow win{742, 557};
  ASSERT_NE(win.handle(), 0u) << win.error();
  game g;
  // The renderer is built from the batch's atlas, so even this empty batch is packed first.
  ASSERT_TRUE(g.batch.Pack());
  auto r = gpu::Renderer::New(win.handle(), atlasOf(g.batch.Atlas));
  ASSERT_TRUE(r) << r.error().Message();
  g.renderer.emplace(std::move(*r));
  // No window handle: the style is left alone.
  g.menuSide.applyScreenOptions({});
  // Read after a first call, so the comparison below shows the effect of the quality alone.
  const auto medium = g.renderer->backend()->sampler;
  g.menu.screen.Quality = "low";  // "Faible"
  g.menuSide.applyScreenOptions({});
  const auto low = g.renderer->backend()->sampler;
  EXPECT_NE(low, medium) << "the atlas is sampled without filtering";
  g.menuSide.applyScreenOptions({});
  EXPECT_EQ(g.renderer->backend()->sampler, low) << "nothing changed, nothing made again";
}

TEST(ScreenOptions, ACharacterResolutionPublishesTheZoomAndDropsTheArtOnce) {
  game g;
  g.menu.screen.ActorZoom = 2;  // "x2"
  g.menuSide.applyScreenOptions({});
  EXPECT_EQ(g.looks.cache.zoom->Get(), 2);
  EXPECT_TRUE(g.menu.refreshCache) << "the next world frame rebuilds the atlas";
  // Cleared by hand so that the second call alone decides the flag; otherwise the check below
  // would still see the first call's request.
  g.menu.refreshCache = false;
  g.menuSide.applyScreenOptions({});
  EXPECT_FALSE(g.menu.refreshCache) << "an unchanged zoom rebuilds nothing";
}

}  // namespace
