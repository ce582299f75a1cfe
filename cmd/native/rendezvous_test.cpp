#include "cmd/native/rendezvous.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls as the window thread does, once a "frame", until a value comes or
// ten seconds pass: a deadline rather than a count of polls, since a sleep
// this short may return at once (on Windows it is a yield) while the task
// is still starting.
template <class T>
std::optional<T> pollUntil(rendezvous<T>& r) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < until) {
    if (auto v = r.TryTake()) return v;
    std::this_thread::sleep_for(100us);
  }
  return std::nullopt;
}

TEST(Rendezvous, TheReaderTakesTheValue) {
  rendezvous<std::unique_ptr<int>> r;
  std::optional<std::unique_ptr<int>> back;
  std::thread task([&] { back = r.Offer(std::make_unique<int>(7)); });
  auto got = pollUntil(r);
  task.join();
  ASSERT_TRUE(got && *got);
  EXPECT_EQ(**got, 7);
  EXPECT_FALSE(back);  // the task knows it was taken
  EXPECT_FALSE(r.TryTake());
}

TEST(Rendezvous, ClosedBeforeTheOfferHandsTheValueBack) {
  rendezvous<std::unique_ptr<int>> r;
  r.Close();
  auto back = r.Offer(std::make_unique<int>(3));
  ASSERT_TRUE(back && *back);
  EXPECT_EQ(**back, 3);
  EXPECT_FALSE(r.TryTake());
}

TEST(Rendezvous, ClosingWhileATaskWaitsReleasesIt) {
  rendezvous<std::unique_ptr<int>> r;
  std::atomic<bool> offering = false;
  std::optional<std::unique_ptr<int>> back;
  std::thread task([&] {
    offering = true;
    back = r.Offer(std::make_unique<int>(5));
  });
  while (!offering) std::this_thread::yield();
  std::this_thread::sleep_for(5ms);  // let it block in the offer
  r.Close();
  task.join();
  ASSERT_TRUE(back && *back);
  EXPECT_EQ(**back, 5);
  EXPECT_FALSE(r.TryTake());
}

TEST(Rendezvous, OneValueAtATimeAndEachTaskLearnsItsOwnFate) {
  rendezvous<int> r;
  std::optional<int> backA, backB;
  std::thread a([&] { backA = r.Offer(1); });
  std::thread b([&] { backB = r.Offer(2); });
  auto first = pollUntil(r);
  if (!first) {
    r.Close();  // releases both tasks, so that they can be joined
    a.join();
    b.join();
    FAIL() << "no offer came";
  }
  // The other offer comes only once the first is taken; closing now gives
  // the second task its own value back, or lets the reader take it.
  std::optional<int> second;
  for (int i = 0; i < 50 && !second; ++i) {
    second = r.TryTake();
    std::this_thread::sleep_for(1ms);
  }
  r.Close();
  a.join();
  b.join();
  const int other = *first == 1 ? 2 : 1;
  std::optional<int>& otherBack = other == 1 ? backA : backB;
  std::optional<int>& firstBack = *first == 1 ? backA : backB;
  EXPECT_FALSE(firstBack);
  if (second) {
    EXPECT_EQ(*second, other);
    EXPECT_FALSE(otherBack);
  } else {
    ASSERT_TRUE(otherBack);
    EXPECT_EQ(*otherBack, other);
  }
}

}  // namespace
