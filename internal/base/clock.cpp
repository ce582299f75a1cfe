// The process clock and the fake clock of tests.
#include "internal/base/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "internal/base/format.h"
#include "internal/base/system.h"

namespace base {

namespace {

template <typename C>
int64_t readClock() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(C::now().time_since_epoch()).count();
}

class systemClock final : public Clock {
 public:
  Time Now() const override {
    return Time(readClock<std::chrono::system_clock>(), readClock<std::chrono::steady_clock>());
  }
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
  const sys::LocalTm local = sys::LocalTime(t.UnixNano() / 1'000'000'000).value_or(sys::LocalTm{});
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local.tm);
  long off = local.offsetSeconds;
  if (off == 0) return std::string(buf) + "Z";
  const char sign = off < 0 ? '-' : '+';
  off = off < 0 ? -off : off;
  return Sprintf("%s%c%02d:%02d", buf, sign, int(off / 3600), int(off / 60 % 60));
}

}  // namespace base
