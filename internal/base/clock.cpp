// The process clock and the fake clock of tests.
#include "internal/base/clock.h"

#include <time.h>

#include <thread>

#include "internal/base/format.h"

namespace base {

namespace {

int64_t readClock(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

class systemClock final : public Clock {
 public:
  Time Now() const override { return Time(readClock(CLOCK_REALTIME), readClock(CLOCK_MONOTONIC)); }
  void Sleep(Duration d) override {
    if (d > Duration::zero()) std::this_thread::sleep_for(d);
  }
};

}  // namespace

Clock& SystemClock() {
  static systemClock clock;
  return clock;
}

FakeClock::FakeClock(Time start) : now_(start) {}

Time FakeClock::Now() const {
  std::lock_guard lock(mu_);
  return now_;
}

void FakeClock::Advance(Duration d) {
  std::lock_guard lock(mu_);
  now_ = now_.Add(d);
}

void FakeClock::Set(Time t) {
  std::lock_guard lock(mu_);
  now_ = t;
}

std::string LocalRFC3339(const Time& t) {
  const time_t secs = time_t(t.UnixNano() / 1'000'000'000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  long off = tm.tm_gmtoff;
  if (off == 0) return std::string(buf) + "Z";
  const char sign = off < 0 ? '-' : '+';
  off = off < 0 ? -off : off;
  return Sprintf("%s%c%02d:%02d", buf, sign, int(off / 3600), int(off / 60 % 60));
}

}  // namespace base
