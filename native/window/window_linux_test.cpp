// The real window under an X server (the test script runs them under Xvfb):
// input injected with xdotool must reach the record.
#include "native/window/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/format.h"
#include "native/window/input_test_support.h"
#include "native/window/surface_test_support.h"

// SDL's session-bus connection lives as long as the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace window {
namespace {

const base::Error& stop() {
  static const base::Error e = base::Error::New("test finished");
  return e;
}

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The xdotool words that find the window by its title and focus it; later
// words act on it.
std::string focus(const std::string& title) { return "search --sync --name '^" + title + "$' windowfocus --sync %1 "; }

// Runs xdotool beside the loop so that the loop keeps draining events.
class injector {
 public:
  ~injector() {
    if (t_.joinable()) t_.join();
  }
  void start(const std::string& args) {
    t_ = std::thread([this, args] {
      status_ = std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
      done_ = true;
    });
  }
  bool done() const { return done_; }
  int status() const { return status_; }

 private:
  std::thread t_;
  std::atomic<bool> done_{false};
  std::atomic<int> status_{-1};
};

// Ends the loop a little while after the injection finished, so that the
// last events have been drained.
struct deadline {
  std::chrono::steady_clock::time_point limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int afterDone = 0;
  bool over(const injector& inj) {
    if (inj.done()) ++afterDone;
    return afterDone > 10 || std::chrono::steady_clock::now() > limit;
  }
};

void pace() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

// The end of a frame of an injected test: a short pause, then the stop error
// once the deadline is over.
base::Result<> nextFrame(deadline& dl, const injector& inj) {
  pace();
  if (dl.over(inj)) return base::Fail(stop());
  return {};
}

// Run ended by the stop error after xdotool succeeded.
void expectFinished(const base::Result<>& r, const injector& inj) {
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_EQ(inj.status(), 0);
}

TEST(WindowTest, InjectedInputReachesTheRecord) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  injector inj;
  deadline dl;
  int frames = 0;
  bool pressedA = false, clicked = false, paste = false, heldShift = false;
  int64_t wheel = 0, x = 0, y = 0;
  std::string text;
  auto r = window::Run("brenlo window test", 320, 240, [&](Handle, const Input& in) -> base::Result<> {
    EXPECT_EQ(in.Width, 320);
    EXPECT_EQ(in.Height, 240);
    if (frames++ == 0)
      inj.start(focus("brenlo window test") +
                "mousemove --sync --window %1 100 50 sleep 0.2 click 1 click 4 click 4 "
                "key a keydown shift sleep 0.2 keyup shift key ctrl+v sleep 0.2 type Zz");
    pressedA = pressedA || in.Pressed.Has('A');
    heldShift = heldShift || in.Keys.Has(key::Shift);
    clicked = clicked || in.Clicked;
    paste = paste || bool(in.Paste);
    wheel += in.Wheel;
    text += in.Text;
    if (in.Clicked) x = in.X, y = in.Y;
    return nextFrame(dl, inj);
  });
  expectFinished(r, inj);
  EXPECT_TRUE(pressedA);
  EXPECT_TRUE(heldShift);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(wheel, 2);
  EXPECT_EQ(text, "aZz");
  EXPECT_TRUE(paste);
}

// Moves without a button held: SDL's desktop-wide pointer state is refreshed
// only by raw device events, which injected motion does not produce, so the
// record must follow the window's own motion events.
TEST(WindowTest, PointerFollowsMotionWithoutAButtonPress) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  injector inj;
  deadline dl;
  struct point {
    int64_t x, y;
  };
  const point stops[] = {{40, 30}, {250, 180}, {7, 210}};
  std::vector<bool> seen(std::size(stops), false);
  bool outside = false;
  int frames = 0;
  auto r = window::Run("brenlo pointer test", 320, 240, [&](Handle, const Input& in) -> base::Result<> {
    if (frames++ == 0) {
      std::string moves = focus("brenlo pointer test");
      for (const point& p : stops) moves += base::Sprintf("mousemove --sync --window %%1 %d %d sleep 0.3 ", p.x, p.y);
      // Far off the window: the record leaves the client area too.
      inj.start(moves + "mousemove --sync --window %1 900 700 sleep 0.3");
    }
    for (size_t k = 0; k < std::size(stops); ++k)
      if (in.X == stops[k].x && in.Y == stops[k].y) seen[k] = true;
    outside = in.X < 0 || in.Y < 0 || in.X >= in.Width || in.Y >= in.Height;
    return nextFrame(dl, inj);
  });
  expectFinished(r, inj);
  for (size_t k = 0; k < std::size(stops); ++k) EXPECT_TRUE(seen[k]) << stops[k].x << "," << stops[k].y;
  EXPECT_TRUE(outside) << "the pointer left the window";
}

TEST(WindowTest, PasteReadsTheClipboardWithItsLimit) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  std::string pasted = "unset";
  bool sawPaste = false;
  injector inj;
  deadline dl;
  int frames = 0;
  auto r = window::Run("brenlo paste test", 200, 100, [&](Handle, const Input& in) -> base::Result<> {
    if (frames++ == 0) {
      EXPECT_EQ(SDL_SetClipboardText((std::string(300, 'k') + "tail").c_str()), 0);
      inj.start(focus("brenlo paste test") + "key ctrl+v sleep 0.2");
    }
    if (in.Paste) {
      sawPaste = true;
      pasted = in.Paste();
    }
    return nextFrame(dl, inj);
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(sawPaste);
  EXPECT_EQ(pasted, std::string(256, 'k'));
}

// Events that arrive in one pass of the loop reach the frame in the order
// SDL gave them: keys, text and the click interleaved.
TEST(WindowTest, OnePassKeepsTheOrderOfItsEvents) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  int frames = 0;
  std::vector<std::string> walked;
  auto r = window::Run("brenlo order test", 200, 100, [&](Handle h, const Input& in) -> base::Result<> {
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window*>(h.system));
    auto text = [&](const char* s) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.windowID = id;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", s);
      SDL_PushEvent(&e);
    };
    auto key = [&](SDL_Keycode k) {
      for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
      }
    };
    auto click = [&] {
      for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
      }
    };
    if (frames == 0) {
      text("use");
      key(SDLK_TAB);
      text("r");
      click();
      key(SDLK_RETURN);
      text("x");
    }
    if (!in.Events.empty()) walked = testing::Walked(in);
    if (++frames > 5) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(walked, (std::vector<std::string>{"use", "<9>", "r", "*", "<13>", "x"}));
}

TEST(WindowTest, CloseRequestEndsRunWithoutAnotherFrame) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  int frames = 0;
  auto r = window::Run("brenlo close test", 200, 100, [&](Handle h, const Input&) -> base::Result<> {
    if (++frames == 3) {
      // What the title-bar button delivers.
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(h.system));
      SDL_PushEvent(&e);
    }
    if (frames > 100) return base::Fail(stop());
    return {};
  });
  EXPECT_TRUE(r.has_value()) << r.error().Message();
  EXPECT_EQ(frames, 3);
}

TEST(WindowTest, ResizeClientChangesTheRecordedSize) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  int frames = 0;
  int64_t w = 0, h = 0;
  auto r = window::Run("brenlo resize test", 300, 200, [&](Handle win, const Input& in) -> base::Result<> {
    if (frames++ == 0) {
      TRY(ResizeClient(win, 420, 260));
      EXPECT_FALSE(ResizeClient(win, 0, 260).has_value());
    }
    w = in.Width, h = in.Height;
    pace();
    if ((w == 420 && h == 260) || frames > 400) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 260);
}

TEST(WindowTest, SetupErrors) {
  auto r = window::Run(std::string_view("bad\0title", 9), 100, 100,
                       [](Handle, const Input&) -> base::Result<> { return {}; });
  ASSERT_FALSE(r.has_value());
  if (!haveDisplay()) return;
  r = window::Run("brenlo", 0, 100, [](Handle, const Input&) -> base::Result<> { return {}; });
  EXPECT_FALSE(r.has_value());
}

TEST(WindowTest, VulkanSurfaceForTheWindow) {
  if (!haveDisplay()) GTEST_SKIP() << "no display";
  auto r = window::Run("brenlo surface test", 200, 100, [&](Handle win, const Input&) -> base::Result<> {
    expectVulkanSurface(win);
    return base::Fail(stop());
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
}

// The screen of SmallScreen's child: the window asked for at 1200 x 900
// must come out 800 x 600, centred, with its top on the screen.
constexpr const char* smallScreenChild = "BRENLO_WINDOW_SMALL_SCREEN";

// Runs in a copy of this program on a display of its own (below): there is
// no window manager, so the borders are none and the geometry is exact.
TEST(WindowFit, SmallScreenChild) {
  if (!std::getenv(smallScreenChild)) GTEST_SKIP() << "run by WindowFit.ATallWindowFitsASmallScreen";
  std::atomic<bool> read{false};
  std::string geometry;
  std::thread reader;
  int frames = 0;
  int64_t w = 0, h = 0;
  auto r = window::Run("brenlo fit test", 1200, 900, [&](Handle, const Input& in) -> base::Result<> {
    if (frames++ == 0) {
      reader = std::thread([&] {
        FILE* p = ::popen(
            "xdotool search --sync --onlyvisible --name '^brenlo fit test$' getwindowgeometry --shell %1 2>&1", "r");
        if (p) {
          char buf[256];
          while (std::fgets(buf, sizeof buf, p)) geometry += buf;
          ::pclose(p);
        }
        read = true;
      });
    }
    w = in.Width, h = in.Height;
    pace();
    if (read || frames > 4000) return base::Fail(stop());
    return {};
  });
  if (reader.joinable()) reader.join();
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_NE(geometry.find("X=112\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Y=0\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("WIDTH=800\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("HEIGHT=600\n"), std::string::npos) << geometry;
}

// A virtual display of 1024 x 600 of the test's own, and this program run
// again on it for the child above.
TEST(WindowFit, ATallWindowFitsASmallScreen) {
  if (std::getenv(smallScreenChild)) GTEST_SKIP() << "the child";
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << "no " << tool;
    }
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t server = ::fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    ::close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  struct stopServer {
    pid_t pid;
    ~stopServer() {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  } const stopping{server};
  ASSERT_FALSE(number.empty()) << "the virtual display did not start";

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv(smallScreenChild, "1", 1);
    ::execl("/proc/self/exe", "window_test", "--gtest_filter=WindowFit.SmallScreenChild", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the window on the small screen: see the child's output above";
}

}  // namespace
}  // namespace window
