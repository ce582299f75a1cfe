// The shell's open call as the shell receives it, through a stand-in for
// ShellExecuteW, and once through the shell itself (under wine a web
// address answers 33 and opens nothing).
#include <windows.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shellopen/launch.h"
#include "platform/shellopen/shellopen.h"

namespace shellopen {
namespace {

struct call {
  void* window;
  bool verb, parameters, folder;
  std::wstring file;
  int show;
};
std::vector<call> calls;
intptr_t answer = 42;

intptr_t standIn(void* window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                 const wchar_t* folder, int show) {
  calls.push_back({window, verb != nullptr, parameters != nullptr, folder != nullptr, file, show});
  return answer;
}

class ShellCallTest : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    answer = 42;
    previous_ = SetShellExecute(standIn);
  }
  void TearDown() override { SetShellExecute(previous_); }
  ShellExecuteCall previous_ = nullptr;
};

TEST_F(ShellCallTest, TheAddressIsTheFileOfADefaultOpen) {
  const std::string link = "https://example.org/caf\xC3\xA9?b=1&c=\"x\" y";
  ASSERT_TRUE(Open(link));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].window, nullptr);
  EXPECT_FALSE(calls[0].verb);
  EXPECT_EQ(calls[0].file, L"https://example.org/caf\u00E9?b=1&c=\"x\" y");
  EXPECT_FALSE(calls[0].parameters);
  EXPECT_FALSE(calls[0].folder);
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
}

TEST_F(ShellCallTest, AnErrorOfTheShellIsReported) {
  answer = SE_ERR_NOASSOC;
  auto r = Open("http://example.org/");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "ShellExecuteW: error 31");
}

TEST_F(ShellCallTest, OtherAddressesReachNoShell) {
  for (std::string_view link : {"file:///C:/Windows/win.ini", "C:\\Windows\\notepad.exe", "-x", "javascript:alert(1)",
                                "mailto:a@example.org", "", "http", "\\\\server\\share"}) {
    EXPECT_FALSE(Open(link)) << link;
  }
  EXPECT_FALSE(Open(std::string_view("http://a\0b", 10)));
  EXPECT_TRUE(calls.empty());
}

TEST(ShellOpenWindows, TheShellTakesAWebAddress) {
  auto r = Open("https://example.org/news?id=7");
  EXPECT_TRUE(r) << r.error().Message();
}

}  // namespace
}  // namespace shellopen
