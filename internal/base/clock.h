// Time values and the injectable clock that timers, throttles and animations
// read, so that tests run them on fake time.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace base {

using Duration = std::chrono::nanoseconds;

// A moment: a wall-clock reading and a monotonic reading. The zero Time has
// neither; differences use the monotonic readings when both have them.
class Time {
 public:
  Time() = default;
  Time(int64_t wallUnixNanos, int64_t monoNanos) : wall_(wallUnixNanos), mono_(monoNanos), set_(true) {}
  bool IsZero() const { return !set_; }
  int64_t UnixNano() const { return wall_; }
  int64_t UnixMilli() const { return wall_ / 1000000; }
  int64_t Mono() const { return mono_; }
  Duration Sub(const Time& earlier) const { return Duration(mono_ - earlier.mono_); }
  Time Add(Duration d) const { return set_ ? Time(wall_ + d.count(), mono_ + d.count()) : *this; }
  bool Before(const Time& o) const { return mono_ < o.mono_; }
  bool After(const Time& o) const { return mono_ > o.mono_; }
  friend bool operator==(const Time&, const Time&) = default;

 private:
  int64_t wall_ = 0;
  int64_t mono_ = 0;
  bool set_ = false;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Time Now() const = 0;
  // Blocks the caller for d (a fake clock advances instead).
  virtual void Sleep(Duration d) = 0;
};

// The process clock.
Clock& SystemClock();

// A clock that moves only when told to; safe to share between threads.
class FakeClock : public Clock {
 public:
  explicit FakeClock(Time start = Time(1'700'000'000'000'000'000, 1'000'000'000));
  Time Now() const override;
  void Sleep(Duration d) override { Advance(d); }
  void Advance(Duration d);
  void Set(Time t);

 private:
  mutable std::mutex mu_;
  Time now_;
};

// The wall-clock reading of t as local time in RFC 3339 with seconds:
// "2024-05-01T14:03:09+02:00", or "...Z" where local time is UTC.
std::string LocalRFC3339(const Time& t);

}  // namespace base
