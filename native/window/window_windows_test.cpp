// The Win32 window under wine on a virtual display: messages posted to the
// window go through the real queue, TranslateMessage and the window
// procedure, and must reach the record; capture, clipboard, size, place on
// the screen and the Vulkan surface are read back from the system.
#include "native/window/window.h"
// Before <windows.h>, whose macros carry the names of its message codes.
#include "native/window/state.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "native/window/input_test_support.h"
#include "native/window/surface_test_support.h"

namespace window {
namespace {

// Drives window::Run with frame callbacks that work as small scripts: a callback counts its
// frames, posts messages or calls the system in one frame, and reads the effect in a later one,
// because Run drains the message queue between frames. What a callback sees goes into locals
// captured by reference, which are checked once Run has returned. A callback ends the loop by
// returning the shared stop() error, so a finished script leaves a result without a value; in the
// close test it is the reverse, and Run must end by itself with success. Several scripts also cap
// their frames, so that an event that does not arrive fails the test instead of hanging it.
const base::Error& stop() {
  static const base::Error e = base::Error::New("test finished");
  return e;
}

HWND hwnd(Handle h) { return static_cast<HWND>(h.system); }

// Key messages as the keyboard sends them: the scan code in bits 16-23,
// and for a release the previous-state and transition bits.
void postKey(HWND h, UINT vk, bool down) {
  // The low 1 is the repeat count. For a release, 3LL << 30 sets bits 30 and 31 (0xC0000000); the
  // long long literal keeps that shift out of the sign bit of a 32-bit int.
  const LPARAM scan = LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  // Posted, not sent: a sent message would go straight to the window procedure, past the queue and
  // TranslateMessage, and make no character.
  PostMessageW(h, down ? WM_KEYDOWN : WM_KEYUP, vk, down ? (scan | 1) : (scan | 1 | (3LL << 30)));
}

// Leaves the clipboard holding the text as CF_UNICODETEXT, or holding nothing at all when the text
// is empty.
void setClipboard(const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (!text.empty()) {
    // Bytes, with the terminator: the five units of "ab\0cd" take (5 + 1) * 2 = 12. The whole
    // length is copied, so a NUL inside the text does not cut it here.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    ASSERT_NE(mem, nullptr);
    memcpy(GlobalLock(mem), text.c_str(), (text.size() + 1) * 2);
    GlobalUnlock(mem);
    // Once this succeeds the system owns the memory, so it is not freed here.
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, mem), nullptr);
  }
  CloseClipboard();
}

TEST(WindowsWindow, PostedMessagesReachTheRecord) {
  int frames = 0;
  bool pressedA = false, heldA = false, clicked = false, capturedOnPress = false, releasedAfter = false;
  int64_t wheel = 0;
  std::string text;
  auto r = window::Run("brenlo window test", 320, 240, [&](Handle win, const Input& in) -> base::Result<> {
    EXPECT_EQ(in.Width, 320);
    EXPECT_EQ(in.Height, 240);
    HWND h = hwnd(win);
    // Each case sees the effect of what the case before it posted. The return in case 3 skips the
    // sums below, so they cover frames 0 to 2.
    switch (frames++) {
      case 0:
        // TranslateMessage makes the key's character.
        postKey(h, 'A', true);
        PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        // The high word holds the distance: 3 * 40 = 120 units, one whole notch. The 200 of the
        // next frame make one more and leave 80, which must not count.
        PostMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 3 * 40), 0);
        break;
      case 1:
        heldA = in.Keys.Has('A');
        // GetCapture answers for the calling thread, which works here because Run calls the frame
        // on the thread that owns the window.
        capturedOnPress = GetCapture() == h;
        postKey(h, 'A', false);
        PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        PostMessageW(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 200), 0);
        // An emoji as a surrogate pair, then Enter's control character.
        PostMessageW(h, WM_CHAR, 0xD83D, 0);
        PostMessageW(h, WM_CHAR, 0xDE00, 0);
        PostMessageW(h, WM_CHAR, L'\r', 0);
        break;
      case 2: releasedAfter = GetCapture() == nullptr; break;
      case 3: return base::Fail(stop());
    }
    pressedA = pressedA || in.Pressed.Has('A');
    clicked = clicked || in.Clicked;
    // The wheel and text totals come out right only if each record carries just what arrived since
    // the last frame; an "a" still there in frame 2 would be added twice.
    wheel += in.Wheel;
    text += in.Text;
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_TRUE(pressedA);
  EXPECT_TRUE(heldA);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(capturedOnPress) << "a button press captures the mouse";
  EXPECT_TRUE(releasedAfter) << "the release of the last button ends the capture";
  EXPECT_EQ(wheel, 2) << "120 units, then 200 more: two whole notches";
  // The pair D83D DE00 is U+1F600, four bytes in UTF-8. The "a" is small because no Shift is held,
  // and Enter's control character must leave nothing.
  EXPECT_EQ(text, "a\xF0\x9F\x98\x80");
}

// Messages handled in one pass of the loop reach the frame in the order
// they were posted: characters, keys and the click interleaved.
TEST(WindowsWindow, OnePassKeepsTheOrderOfItsMessages) {
  int frames = 0;
  std::vector<std::string> walked;
  auto r = window::Run("brenlo order test", 200, 100, [&](Handle win, const Input& in) -> base::Result<> {
    HWND h = hwnd(win);
    if (frames == 0) {
      // The letters go in as finished characters without a key press, while Tab and Enter go in as
      // key presses.
      for (wchar_t c : std::wstring(L"use")) PostMessageW(h, WM_CHAR, c, 1);
      postKey(h, VK_TAB, true);
      postKey(h, VK_TAB, false);
      PostMessageW(h, WM_CHAR, L'r', 1);
      PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
      PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
      postKey(h, VK_RETURN, true);
      postKey(h, VK_RETURN, false);
      PostMessageW(h, WM_CHAR, L'x', 1);
    }
    // Later frames without events leave the list alone. A record with events replaces it, so
    // messages split over two passes would fail the comparison.
    if (!in.Events.empty()) walked = testing::Walked(in);
    if (++frames > 5) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  // Neighbouring characters join into one run, so u, s, e give "use", and the Tab splits them from
  // "r". 9 and 13 are VK_TAB and VK_RETURN; press and release of the button give a single "*", and
  // key releases give no entry.
  EXPECT_EQ(walked, (std::vector<std::string>{"use", "<9>", "r", "*", "<13>", "x"}));
}

// The focus going to another window clears what was held and ends the
// capture.
TEST(WindowsWindow, FocusLossClearsHeldKeysAndButtons) {
  int frames = 0;
  // Each flag starts at the value that fails its check, so a run that ends before the frame that
  // sets it cannot pass.
  bool heldBefore = false, heldAfter = true, leftAfter = true, captured = true;
  HWND other = nullptr;
  auto r = window::Run("brenlo focus test", 200, 100, [&](Handle win, const Input& in) -> base::Result<> {
    HWND h = hwnd(win);
    switch (frames++) {
      case 0:
        // The window must hold the focus first, or there would be no loss to report in the next
        // frame.
        SetFocus(h);
        postKey(h, 'W', true);
        PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        break;
      case 1:
        heldBefore = in.Keys.Has('W') && in.Left && GetCapture() == h;
        other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        SetFocus(other);
        break;
      case 2:
        heldAfter = in.Keys.Has('W');
        leftAfter = in.Left;
        captured = GetCapture() == h;
        return base::Fail(stop());
    }
    return {};
  });
  // The second window belongs to the test, not to Run; it is null if frame 1 was not reached.
  if (other) DestroyWindow(other);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_TRUE(heldBefore);
  EXPECT_FALSE(heldAfter);
  EXPECT_FALSE(leftAfter);
  EXPECT_FALSE(captured);
}

// A key message goes through TranslateMessage, which makes its character.
TEST(WindowsWindow, KeyMessagesAreTranslatedIntoText) {
  int frames = 0;
  std::string text;
  auto r = window::Run("brenlo text test", 200, 100, [&](Handle win, const Input& in) -> base::Result<> {
    text += in.Text;
    if (frames++ == 0) {
      postKey(hwnd(win), 'Q', true);
      postKey(hwnd(win), 'Q', false);
    }
    if (frames > 3) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  // One character for the press and none for the release.
  EXPECT_EQ(text, "q");
}

TEST(WindowsWindow, PointerIsReadInClientCoordinates) {
  struct point {
    int x, y;
  };
  // The last place lies left of and below the 320 x 240 client area, so the record must follow the
  // pointer outside without clamping it.
  const point stops[] = {{40, 30}, {250, 180}, {-20, 300}};
  size_t next = 0, seen = 0;
  int frames = 0;
  auto r = window::Run("brenlo pointer test", 320, 240, [&](Handle win, const Input& in) -> base::Result<> {
    // next is already one past the place last set, hence next - 1. The check comes before the
    // move, as this record was read before the pointer moves again.
    if (next > 0 && in.X == stops[next - 1].x && in.Y == stops[next - 1].y) ++seen;
    // Moves in frames 0, 3 and 6, which leaves each place standing for several frames.
    if (next < std::size(stops) && (frames % 3) == 0) {
      POINT p{stops[next].x, stops[next].y};
      ClientToScreen(hwnd(win), &p);
      SetCursorPos(p.x, p.y);
      ++next;
    }
    if (++frames > 12) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_GE(seen, std::size(stops)) << "every place the pointer was put, the outside one too";
}

TEST(WindowsWindow, PasteReadsTheClipboardWithItsLimit) {
  struct testCase {
    const char* name;
    std::u16string clipboard;
    std::string pasted;
  } cases[] = {
      {"longer than the limit", std::u16string(300, u'k') + u"tail", std::string(256, 'k')},
      {"text with a NUL inside", std::u16string(u"ab\0cd", 5), "ab"},
      {"an unpaired surrogate", u"x\xD800y", "x\xEF\xBF\xBDy"},
      {"empty clipboard", u"", ""},
  };
  // The limit cuts 304 characters to 256, which drops the tail; a NUL ends the text; the lone
  // surrogate D800 becomes U+FFFD, EF BF BD in UTF-8.
  for (const testCase& c : cases) {
    setClipboard(c.clipboard);
    // Differs from every expected text, so an empty paste can be told from no paste.
    std::string pasted = "unset";
    int frames = 0;
    auto r = window::Run("brenlo paste test", 200, 100, [&](Handle win, const Input& in) -> base::Result<> {
      if (frames++ == 0) {
        postKey(hwnd(win), VK_CONTROL, true);
        // No releases are posted: the input state is local to Run, so the next case starts with a
        // new one.
        postKey(hwnd(win), 'V', true);
      }
      // Paste is empty in a frame without a paste request, so it is tested before it is called.
      if (in.Paste) pasted = in.Paste();
      if (frames > 3) return base::Fail(stop());
      return {};
    });
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(pasted, c.pasted) << c.name;
  }
}

TEST(WindowsWindow, CloseRequestEndsRunWithoutAnotherFrame) {
  // For Alt+F4, bit 29 of lParam says that Alt is down; DefWindowProcW then turns the key into a
  // close command, so the window procedure must pass the message on.
  for (UINT msg : {UINT(WM_CLOSE), UINT(WM_SYSKEYDOWN)}) {
    int frames = 0;
    auto r = window::Run("brenlo close test", 200, 100, [&](Handle win, const Input&) -> base::Result<> {
      if (++frames == 3) {
        // The title-bar button's message, or Alt+F4 left to the system.
        if (msg == WM_CLOSE) PostMessageW(hwnd(win), WM_CLOSE, 0, 0);
        else PostMessageW(hwnd(win), WM_SYSKEYDOWN, VK_F4, LPARAM(1) | (LPARAM(1) << 29));
      }
      if (frames > 100) return base::Fail(stop());
      return {};
    });
    EXPECT_TRUE(r.has_value()) << r.error().Message();
    // The close is handled in the drain after frame 3, before a fourth frame could start.
    EXPECT_EQ(frames, 3) << msg;
  }
}

// No frame runs while the window is minimised; the first one after comes
// once it is restored.
TEST(WindowsWindow, MinimisedWindowGetsNoFrames) {
  int frames = 0;
  bool framedWhileIconic = false;
  std::chrono::steady_clock::time_point restored{};
  std::thread restorer;
  auto r = window::Run("brenlo minimise test", 200, 100, [&](Handle win, const Input&) -> base::Result<> {
    HWND h = hwnd(win);
    framedWhileIconic = framedWhileIconic || IsIconic(h);
    if (frames++ == 0) {
      ShowWindow(h, SW_MINIMIZE);
      // Another thread has to restore the window: while it is minimised Run waits for messages and
      // calls no frame that could do it.
      restorer = std::thread([h, &restored] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Taken before the restore, so a frame that the restore lets through cannot end earlier
        // than this time.
        restored = std::chrono::steady_clock::now();
        ShowWindow(h, SW_RESTORE);
      });
      return {};
    }
    return base::Fail(stop());
  });
  const auto ended = std::chrono::steady_clock::now();
  // Joined before restored is read, since the other thread writes it; ended is taken first, so the
  // join does not delay it.
  restorer.join();
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_FALSE(framedWhileIconic);
  EXPECT_EQ(frames, 2);
  EXPECT_GE(ended, restored);
}

TEST(WindowsWindow, ResizeClientRestoresAndKeepsThePlace) {
  int frames = 0;
  int64_t w = 0, h = 0;
  RECT before{}, after{};
  bool zoomed = true;
  auto r = window::Run("brenlo resize test", 300, 200, [&](Handle win, const Input& in) -> base::Result<> {
    if (frames++ == 0) {
      GetWindowRect(hwnd(win), &before);
      ShowWindow(hwnd(win), SW_MAXIMIZE);
      ShowWindow(hwnd(win), SW_RESTORE);
      ShowWindow(hwnd(win), SW_MAXIMIZE);
      // The window is maximised at this point, so the resize has to restore it first. A failure
      // returned by TRY ends Run with an error other than stop().
      TRY(ResizeClient(win, 420, 260));
      zoomed = IsZoomed(hwnd(win));
      GetWindowRect(hwnd(win), &after);
      EXPECT_FALSE(ResizeClient(win, 0, 260).has_value());
    }
    w = in.Width, h = in.Height;
    // Run reads the size before it calls the frame, so frame 0 still records 300 x 200 and the new
    // size shows in a later one.
    if ((w == 420 && h == 260) || frames > 100) return base::Fail(stop());
    return {};
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 260);
  EXPECT_FALSE(zoomed);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_FALSE(ResizeClient(Handle{}, 100, 100).has_value());
}

// A window asked bigger than the screen comes out smaller, with its whole
// frame, title bar included, inside the usable area.
TEST(WindowsWindow, WindowOpensInsideTheWorkArea) {
  RECT area{};
  // The same area Run fits its window into.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  struct testCase {
    int width, height;
    bool shrinks;
  } cases[] = {{200, 100, false}, {4000, 3000, true}, {3000, 5000, true}};
  for (const testCase& c : cases) {
    RECT outer{};
    int64_t w = 0, h = 0;
    auto r = window::Run("brenlo fit test", c.width, c.height, [&](Handle win, const Input& in) -> base::Result<> {
      GetWindowRect(hwnd(win), &outer);
      w = in.Width, h = in.Height;
      return base::Fail(stop());
    });
    ASSERT_FALSE(r.has_value());
    EXPECT_GE(outer.left, area.left) << c.width;
    EXPECT_GE(outer.top, area.top) << c.width;
    EXPECT_LE(outer.right, area.right) << c.width;
    EXPECT_LE(outer.bottom, area.bottom) << c.width;
    if (c.shrinks) {
      // The ratio may be off by one percent: for 4000 x 3000 it must lie within about 1.320 and
      // 1.347.
      EXPECT_LT(w, c.width);
      // The proportions stay, to the pixel the rounding down takes.
      EXPECT_NEAR(double(w) / double(h), double(c.width) / c.height, 0.01 * c.width / c.height);
    } else {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
  }
}

TEST(WindowsWindow, SetupErrors) {
  // A result holding stop() would mean that a frame ran in spite of the bad arguments.
  const auto never = [](Handle, const Input&) -> base::Result<> { return base::Fail(stop()); };
  // The length 9 is given because a string_view made from the bare literal would end at the NUL
  // and be the valid title "bad".
  auto r = window::Run(std::string_view("bad\0title", 9), 100, 100, never);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().Message(), "window title holds a NUL character");
  r = window::Run("brenlo", 0, 100, never);
  ASSERT_FALSE(r.has_value());
  EXPECT_FALSE(r.error().Is(stop()));
}

// The surface is made inside the frame because Run destroys the window on its way out.
TEST(WindowsWindow, VulkanSurfaceForTheWindow) {
  auto r = window::Run("brenlo surface test", 200, 100, [&](Handle win, const Input&) -> base::Result<> {
    expectVulkanSurface(win);
    return base::Fail(stop());
  });
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().Is(stop())) << r.error().Message();
}

}  // namespace
}  // namespace window
