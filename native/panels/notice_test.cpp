#include "native/panels/notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panels {
namespace {

using online::NoticeRun;

double tenEach(std::string_view) { return 10; }

std::vector<std::string> texts(const std::vector<NoticeLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.Text);
  return out;
}

TEST(WrapNotice, BreaksAtSpacesAndForcedBreaks) {
  using lines = std::vector<std::string>;
  struct {
    std::vector<NoticeRun> runs;
    lines want;
  } cases[] = {
      {{}, {""}},
      {{{""}}, {""}},
      {{{"abcd efghijk"}}, {"abcd", "efghijk"}},
      {{{"abcdefghijkl"}}, {"abcdefghij", "kl"}},
      {{{"abcdefghij klm"}}, {"abcdefghij", "klm"}},  // the space at the break is dropped
      {{{"ab cd\r\nef\n"}}, {"ab cd", "ef", ""}},
      {{{"abc defghijk"}}, {"abc", "defghijk"}},
      {{{"abc defghi jk"}}, {"abc defghi", "jk"}},  // exactly full, then a space
  };
  for (auto& c : cases) EXPECT_EQ(texts(WrapNotice(c.runs, tenEach, tenEach, 100)), c.want);
}

TEST(WrapNotice, MergesRunsOfOneStyle) {
  const std::vector<NoticeRun> runs = {{"ab", true}, {"cd", true}, {"ef", false, false, true}, {"g"}};
  auto out = WrapNotice(runs, tenEach, [](std::string_view) { return 12.0; }, 1000);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].Runs.size(), 3u);
  EXPECT_EQ(out[0].Runs[0], (NoticeRun{"abcd", true}));
  EXPECT_EQ(out[0].Runs[1], (NoticeRun{"ef", false, false, true}));
  EXPECT_DOUBLE_EQ(out[0].Width, 4 * 12 + 3 * 10);
}

TEST(NoticeOK, TheButtonMovesDownWithTheLinesUpTo32) {
  struct {
    size_t lines;
    double y;
    bool hit;
  } cases[] = {
      {1, 298, true}, {1, 315.9, true}, {1, 316, false}, {2, 298, false}, {2, 305, true},
      {40, 515, true}, {40, 532.9, true}, {40, 533, false}, {32, 515, true}, {0, 298, true},
  };
  for (auto& c : cases) EXPECT_EQ(NoticeOK(322, c.y, c.lines), c.hit) << c.lines << " " << c.y;
  EXPECT_FALSE(NoticeOK(321.9, 300, 1));
  EXPECT_FALSE(NoticeOK(422, 300, 1));
}

}  // namespace
}  // namespace panels
