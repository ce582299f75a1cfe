#include "internal/base/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/env_test_support.h"

namespace base {
namespace {

using namespace std::chrono_literals;

TEST(Time, ZeroAndArithmetic) {
  const Time zero;
  EXPECT_TRUE(zero.IsZero());
  EXPECT_TRUE(zero.Add(5s).IsZero()) << "the zero time stays zero";

  const Time t(5'000'000'000, 100);
  const Time later = t.Add(1500ms);
  EXPECT_FALSE(later.IsZero());
  EXPECT_EQ(later.UnixMilli(), 6500);
  EXPECT_EQ(later.Mono(), 100 + 1'500'000'000);
  EXPECT_EQ(later.Sub(t), 1500ms);
  EXPECT_TRUE(t.Before(later));
  EXPECT_TRUE(later.After(t));
  EXPECT_NE(zero, Time(0, 0)) << "a set reading of 0 is not the zero time";
}

TEST(SystemClock, ReadsBothClocks) {
  Clock& c = SystemClock();
  const Time a = c.Now();
  c.Sleep(2ms);
  c.Sleep(-1s);  // returns at once
  const Time b = c.Now();
  EXPECT_FALSE(a.IsZero());
  EXPECT_GE(b.Sub(a), 2ms);
  EXPECT_LT(b.Sub(a), 10s);
  // The wall reading is Unix time: after 2020 and before 2100.
  EXPECT_GT(a.UnixNano(), int64_t(1'577'836'800) * 1'000'000'000);
  EXPECT_LT(a.UnixNano(), int64_t(4'102'444'800) * 1'000'000'000);
  EXPECT_EQ(&c, &SystemClock());
}

TEST(FakeClock, MovesOnlyWhenTold) {
  FakeClock c(Time(1'000, 2'000));
  EXPECT_EQ(c.Now(), Time(1'000, 2'000));
  EXPECT_EQ(c.Now(), c.Now());
  c.Advance(3ns);
  EXPECT_EQ(c.Now(), Time(1'003, 2'003));
  c.Sleep(1s);
  EXPECT_EQ(c.Now().Sub(Time(1'003, 2'003)), 1s);
  c.Set(Time(7, 8));
  EXPECT_EQ(c.Now(), Time(7, 8));
  EXPECT_FALSE(FakeClock().Now().IsZero());
}

TEST(FakeClock, AdvancesFromManyThreads) {
  FakeClock c;
  const Time start = c.Now();
  std::vector<std::jthread> threads;
  for (int i = 0; i < 8; i++) {
    threads.emplace_back([&] {
      for (int k = 0; k < 1000; k++) {
        c.Advance(1ms);
        (void)c.Now();
      }
    });
  }
  threads.clear();
  EXPECT_EQ(c.Now().Sub(start), 8000ms);
}

TEST(LocalRFC3339, WritesTheZoneOffset) {
  EnvGuard env;
  const Time t(1'700'000'000'123'000'000, 0);
  const struct {
    const char* tz;
    const char* want;
  } cases[] = {
      {"UTC0", "2023-11-14T22:13:20Z"},
      {"XST-2:30", "2023-11-15T00:43:20+02:30"},
      {"YST5", "2023-11-14T17:13:20-05:00"},
  };
  for (const auto& c : cases) {
    env.set("TZ", c.tz);
    tzset();
    EXPECT_EQ(LocalRFC3339(t), c.want) << c.tz;
  }
  env.Restore();
  tzset();
}

}  // namespace
}  // namespace base
