// The window and the message box on a real X server (the test script runs
// the tests under Xvfb); without one, the no-display behaviour is checked.
#include "platform/dialog/dialog.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/dialog/text_line.h"

// SDL's session bus connection is kept for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace dialog {
namespace {

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// Hides the display for the scope.
class noDisplay {
 public:
  noDisplay() {
    // The windows of earlier tests keep the subsystem up on the display.
    while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* old = std::getenv(v);
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(v);
    }
  }
  ~noDisplay() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Keeps the video subsystem up for the rest of the test program: SDL's X11
// driver does not always come back after a full shut-down in one process,
// and then falls back to drawing off screen.
SDL_DisplayMode desktop() {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_DisplayMode m{};
  SDL_GetDesktopDisplayMode(0, &m);
  return m;
}

TEST(TextLine, DrawsGlyphsAndRefusesAMissingFont) {
  auto line = rasteriseLine(BRENLO_DIALOG_TTF, "Vantrell — Préparation…", 13);
  ASSERT_TRUE(line) << line.error().Message();
  EXPECT_GT(line->width, 100);
  EXPECT_GE(line->height, 13);
  int inked = 0;
  for (uint8_t a : line->alpha) inked += a > 128;
  EXPECT_GT(inked, 50);

  auto blank = rasteriseLine(BRENLO_DIALOG_TTF, "", 13);
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->alpha.size(), size_t(blank->width) * size_t(blank->height));

  EXPECT_FALSE(rasteriseLine("/nonexistent/font.ttf", "x", 13));
}

TEST(StaticWindow, OpensCentredWithItsText) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  SDL_DisplayMode m = desktop();
  auto w = StaticWindow::Open("Préparation des fichiers du jeu en cours…", 520, 90);
  ASSERT_TRUE(w) << w.error().Message();
  w->Pump();
  base::Rectangle b = w->Bounds();
  EXPECT_EQ(b, base::Rectangle::Rect((m.w - 520) / 2, (m.h - 90) / 2, (m.w - 520) / 2 + 520, (m.h - 90) / 2 + 90));

  const uint32_t* px = w->Pixels();
  ASSERT_NE(px, nullptr);
  EXPECT_NE(px[0], px[521]);  // border against background
  EXPECT_EQ(px[5 * 520 + 5], 0xFFF0F0F0u);
  // Dark text in the middle band, none near the left and right edges.
  int middle = 0, edges = 0;
  for (int y = 30; y < 60; ++y) {
    for (int x = 1; x < 519; ++x) {
      bool dark = (px[y * 520 + x] & 0xFF) < 0x60;
      (x < 60 || x >= 460 ? edges : middle) += dark;
    }
  }
  EXPECT_GT(middle, 50);
  EXPECT_EQ(edges, 0);
}

TEST(StaticWindow, LargerThanTheScreenGetsANegativePosition) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  SDL_DisplayMode m = desktop();
  auto w = StaticWindow::Open("x", m.w + 200, m.h + 100);
  ASSERT_TRUE(w) << w.error().Message();
  w->Pump();
  EXPECT_EQ(w->Bounds().Min, (base::Point{-100, -50}));
}

TEST(Dialog, WithoutADisplayNothingWaits) {
  noDisplay hidden;
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ShowMessage("Vantrell", "texte", Icon::Error));
  EXPECT_FALSE(StaticWindow::Open("texte", 520, 90));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Dialog, MessageBoxReturnsWhenClosed) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  // xdotool waits for the box to appear and presses its default button.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execlp("timeout", "timeout", "20", "xdotool", "search", "--sync", "--name", "^dialog-test-box$", "key",
             "--window", "%1", "Return", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  auto r = ShowMessage("dialog-test-box", "Préparation en cours. Le jeu s’ouvrira automatiquement.", Icon::Information);
  if (!r) ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A display server without the fonts of the X11 box cannot show one.
  if (!r) GTEST_SKIP() << "this display shows no message box: " << r.error().Message();
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace dialog
