// The index beside a list: it follows puts and erases, notices a list
// replaced or changed by other code, and logs a cap once per burst.
#include "native/online/id_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace online {
namespace {

using testing::ElementsAre;

// Equality covers the text too, which lets a test tell a replaced entry from one left alone.
struct entry {
  int64_t id = 0;
  std::string text;
  friend bool operator==(const entry&, const entry&) = default;
};
int64_t idOf(const entry& e) { return e.id; }

// Returns what f wrote to standard error, where the log lines are expected. gtest allows one such
// capture at a time, so calls must not be nested.
std::string logged(const std::function<void()>& f) {
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}

TEST(IDIndex, FollowsPutsAndErases) {
  IDIndex index(10, "entries");
  std::vector<entry> list;
  for (int64_t id : {5, 3, 9, 1}) EXPECT_TRUE(index.put(list, {id, "a"}, idOf));
  // Id 3 is already held, so its entry is replaced at position 1 and nothing is appended.
  EXPECT_TRUE(index.put(list, {3, "b"}, idOf));
  EXPECT_THAT(list, ElementsAre(entry{5, "a"}, entry{3, "b"}, entry{9, "a"}, entry{1, "a"}));
  index.erase(list, 3, idOf);
  index.erase(list, 42, idOf);
  EXPECT_THAT(list, ElementsAre(entry{5, "a"}, entry{9, "a"}, entry{1, "a"}));
  EXPECT_EQ(index.find(list, 9, idOf), 1u) << "the later entries moved up";
  EXPECT_EQ(index.find(list, 1, idOf), 2u);
  EXPECT_EQ(index.find(list, 3, idOf), IDIndex::npos);
}

TEST(IDIndex, NoticesOtherCode) {
  IDIndex index(10, "entries");
  std::vector<entry> list;
  index.put(list, {1, "a"}, idOf);
  // The size goes from 1 to 3, which makes the next find rebuild the index; of two equal ids the
  // first position is kept.
  list = {{7, "x"}, {8, "y"}, {7, "z"}};
  EXPECT_EQ(index.find(list, 7, idOf), 0u) << "a list replaced whole; the first of two equal ids";
  index.eraseAt(list, 0, idOf);
  EXPECT_EQ(index.find(list, 7, idOf), 1u) << "the later entry of the id";
  EXPECT_EQ(index.find(list, 8, idOf), 0u);
  // Added behind the index's back; the changed size gives it away, and erase then removes both
  // entries of id 7, "z" and "w".
  list.push_back({7, "w"});
  index.erase(list, 7, idOf);
  EXPECT_THAT(list, ElementsAre(entry{8, "y"})) << "every entry of the id";
  list[0].id = 4;
  // The order of these two lookups matters. Neither size nor storage changed, so only asking for 8
  // finds the mismatch and rebuilds; asking for 4 first would give npos.
  EXPECT_EQ(index.find(list, 8, idOf), IDIndex::npos) << "an id changed in place, seen at its old id";
  EXPECT_EQ(index.find(list, 4, idOf), 0u);

  IDIndex copy = index;
  std::vector<entry> other = list;
  EXPECT_TRUE(copy.put(other, {4, "w"}, idOf));
  EXPECT_THAT(other, ElementsAre(entry{4, "w"})) << "a copy builds its own index";
}

TEST(IDIndex, TheCapLogsOncePerBurst) {
  IDIndex index(4, "entries");
  std::vector<entry> list;
  const std::string line = "game server: more than 4 entries, the new ones dropped";
  EXPECT_EQ(logged([&] {
              for (int64_t id = 1; id <= 4; ++id) EXPECT_TRUE(index.put(list, {id, ""}, idOf));
            }),
            "");
  EXPECT_THAT(logged([&] {
                EXPECT_FALSE(index.put(list, {5, ""}, idOf));
                EXPECT_FALSE(index.put(list, {6, ""}, idOf));
                // Id 2 is held, so the entry is replaced without asking the cap, even though the
                // list is full.
                EXPECT_TRUE(index.put(list, {2, "kept"}, idOf));
              }),
              testing::HasSubstr(line));
  // Removing one and adding two logs nothing new; the burst lasts until
  // the list is back to half its cap.
  EXPECT_EQ(logged([&] {
              index.erase(list, 1, idOf);
              EXPECT_TRUE(index.put(list, {7, ""}, idOf));
              EXPECT_FALSE(index.put(list, {8, ""}, idOf));
            }),
            "");
  // Leaves 4 and 7, two entries, which is half the cap and ends the burst. The put of 11 is then
  // refused at four entries and logged again.
  index.erase(list, 2, idOf);
  index.erase(list, 3, idOf);
  EXPECT_THAT(logged([&] {
                EXPECT_TRUE(index.put(list, {9, ""}, idOf));
                EXPECT_TRUE(index.put(list, {10, ""}, idOf));
                EXPECT_FALSE(index.put(list, {11, ""}, idOf));
              }),
              testing::HasSubstr(line));

  std::vector<entry> whole(6);
  for (size_t k = 0; k < whole.size(); ++k) whole[k].id = int64_t(k + 1);
  // A new index, since the warning of the old one has already been given and would keep the cut
  // quiet.
  IDIndex fresh(4, "entries");
  EXPECT_THAT(logged([&] { fresh.cut(whole); }), testing::HasSubstr(line));
  EXPECT_EQ(whole.size(), 4u) << "a list received whole is cut to the cap";
  EXPECT_EQ(whole.back().id, 4);
}

}  // namespace
}  // namespace online
