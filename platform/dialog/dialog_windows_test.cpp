// The static window as the system made it (its class, styles, text and
// place), and the message box through its call: a real box would wait for
// a click.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "internal/base/utf8.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_seam.h"

namespace dialog {
namespace {

const char* const windowText = "Vantrell — Préparation des fichiers du jeu en cours…";

std::wstring wide(std::string_view s) {
  const std::u16string u = base::ToUTF16(s);
  return std::wstring(u.begin(), u.end());
}

// The thread's window showing text.
HWND findWindow(std::string_view text) { return FindWindowW(L"Static", wide(text).c_str()); }

// First of the window tests: under wine without a window manager, a
// window larger than the screen made after another window was destroyed
// sometimes ends the process with an X error of wine's own.
TEST(StaticWindow, LargerThanTheScreenGetsANegativePosition) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  auto w = StaticWindow::Open("x", sw + 200, sh + 100);
  ASSERT_TRUE(w) << w.error().Message();
  w->Pump();
  EXPECT_EQ(w->Bounds().Min, (base::Point{-100, -50}));
}

TEST(StaticWindow, OpensCentredWithItsText) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(sw, 520);
  ASSERT_GT(sh, 90);
  auto w = StaticWindow::Open(windowText, 520, 90);
  ASSERT_TRUE(w) << w.error().Message();
  w->Pump();
  HWND h = findWindow(windowText);
  ASSERT_NE(h, nullptr);

  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  EXPECT_EQ(CompareStringOrdinal(cls, -1, L"STATIC", -1, TRUE), CSTR_EQUAL);
  wchar_t text[128] = {};
  const int n = GetWindowTextW(h, text, 128);
  EXPECT_EQ(std::wstring(text, size_t(n)), wide(windowText));

  const DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  EXPECT_EQ(style & 0x90800201u, 0x90800201u);
  EXPECT_EQ(style & (WS_CAPTION & ~WS_BORDER), 0u);  // no caption, so no close button
  EXPECT_EQ(style & WS_SYSMENU, 0u);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetParent(h), nullptr);
  EXPECT_TRUE(IsWindowVisible(h));

  const int x = (sw - 520) / 2, y = (sh - 90) / 2;
  EXPECT_EQ(w->Bounds(), base::Rectangle::Rect(x, y, x + 520, y + 90));
  EXPECT_EQ(w->Pixels(), nullptr);

  // Closed with its value.
  *w = StaticWindow();
  EXPECT_FALSE(IsWindow(h));
}

TEST(StaticWindow, PumpEmptiesTheThreadsQueue) {
  auto w = StaticWindow::Open("pump", 200, 40);
  ASSERT_TRUE(w) << w.error().Message();
  HWND h = findWindow("pump");
  ASSERT_NE(h, nullptr);
  for (int k = 0; k < 5; ++k) PostMessageW(h, WM_NULL, 0, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  w->Pump();
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

struct boxCall {
  int calls = 0;
  HWND owner = reinterpret_cast<HWND>(1);
  std::wstring text, caption;
  UINT type = 0;
  int answer = IDOK;
};
boxCall* box = nullptr;

int WINAPI recordingBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  ++box->calls;
  box->owner = owner;
  box->text = text;
  box->caption = caption;
  box->type = type;
  if (box->answer == 0) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return box->answer;
}

TEST(ShowMessage, CallsTheSystemsBox) {
  const MessageCalls saved = messageCalls();
  messageCalls().messageBox = &recordingBox;
  const struct {
    Icon icon;
    UINT type;
  } cases[] = {{Icon::Error, MB_OK | 0x10}, {Icon::Information, MB_OK | 0x40}};
  for (const auto& c : cases) {
    boxCall seen;
    box = &seen;
    auto r = ShowMessage("Vantrell", "Préparation en cours. Le jeu s’ouvrira automatiquement.", c.icon);
    EXPECT_TRUE(r) << r.error().Message();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_EQ(seen.caption, L"Vantrell");
    EXPECT_EQ(seen.text, wide("Préparation en cours. Le jeu s’ouvrira automatiquement."));
    EXPECT_EQ(seen.type, c.type);
  }
  // A box the system could not show is an error, with the system's text.
  boxCall refused;
  refused.answer = 0;
  box = &refused;
  auto r = ShowMessage("Vantrell", "x", Icon::Error);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with("MessageBoxW: ")) << r.error().Message();
  messageCalls() = saved;
  box = nullptr;
}

}  // namespace
}  // namespace dialog
