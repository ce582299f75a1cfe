// The static text window over SDL: the content is drawn once into a
// buffer, in the colours of a plain system dialog, and copied to the window
// surface whenever the system has lost it.
#include <SDL.h>

#include <string>
#include <vector>

#include "internal/base/format.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/text_line.h"

namespace dialog {

namespace {

constexpr uint32_t background = 0xFFF0F0F0;
constexpr uint32_t borderColour = 0xFF646464;
constexpr int textPixels = 13;

std::vector<uint32_t> drawContent(std::string_view text, int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h), background);
  for (int x = 0; x < w; ++x) px[size_t(x)] = px[size_t(h - 1) * size_t(w) + size_t(x)] = borderColour;
  for (int y = 0; y < h; ++y) px[size_t(y) * size_t(w)] = px[size_t(y) * size_t(w) + size_t(w - 1)] = borderColour;
  // A missing font leaves the window blank: it still says that work goes on.
  auto line = rasteriseLine(BRENLO_DIALOG_TTF, text, textPixels);
  if (!line) return px;
  int x0 = (w - line->width) / 2, y0 = (h - line->height) / 2;
  for (int y = 0; y < line->height; ++y) {
    for (int x = 0; x < line->width; ++x) {
      int dx = x0 + x, dy = y0 + y;
      if (dx < 1 || dy < 1 || dx >= w - 1 || dy >= h - 1) continue;
      uint32_t a = line->alpha[size_t(y) * size_t(line->width) + size_t(x)];
      uint32_t v = (0xF0 * (255 - a) + 127) / 255;  // black text over the background
      px[size_t(dy) * size_t(w) + size_t(dx)] = 0xFF000000 | v << 16 | v << 8 | v;
    }
  }
  return px;
}

}  // namespace

struct StaticWindow::state {
  SDL_Window* window = nullptr;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool dirty = true;

  ~state() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void present() {
    SDL_Surface* dst = SDL_GetWindowSurface(window);
    if (!dst) return;
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    SDL_FreeSurface(src);
    if (SDL_UpdateWindowSurface(window) == 0) dirty = false;
  }
};

StaticWindow::StaticWindow() = default;
StaticWindow::~StaticWindow() = default;
StaticWindow::StaticWindow(StaticWindow&&) noexcept = default;
StaticWindow& StaticWindow::operator=(StaticWindow&&) noexcept = default;

base::Result<StaticWindow> StaticWindow::Open(std::string_view text, int width, int height) {
  if (width < 3 || height < 3) return base::Failf("window size %dx%d too small", width, height);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return base::Failf("SDL_InitSubSystem: %s", SDL_GetError());
  auto s = std::make_unique<state>();  // from here the destructor quits the subsystem
  // SDL falls back to drawing off screen when there is no display: a
  // window nobody can see is no window, unless that driver was asked for.
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    return base::Fail("no display");
  }
  // The window surface is a plain system framebuffer: the accelerated one
  // would load and probe a whole GL driver for one line of text.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return base::Failf("display mode: %s", SDL_GetError());
  int x = (mode.w - width) / 2, y = (mode.h - height) / 2;
  std::string title(text);
  s->window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!s->window) return base::Failf("SDL_CreateWindow: %s", SDL_GetError());
  s->width = width;
  s->height = height;
  s->pixels = drawContent(text, width, height);
  s->present();
  StaticWindow w;
  w.s_ = std::move(s);
  return w;
}

void StaticWindow::Pump() {
  if (!s_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Closing is not the player's choice: the window goes when the work is done.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e.window.event == SDL_WINDOWEVENT_SHOWN)) {
      s_->dirty = true;
    }
  }
  if (s_->dirty) s_->present();
}

base::Rectangle StaticWindow::Bounds() const {
  if (!s_) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(s_->window, &x, &y);
  SDL_GetWindowSize(s_->window, &w, &h);
  return base::Rectangle::Rect(x, y, x + w, y + h);
}

const uint32_t* StaticWindow::Pixels() const { return s_ ? s_->pixels.data() : nullptr; }

}  // namespace dialog
