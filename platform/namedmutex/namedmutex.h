// Named mutexes between the processes of one user, as advisory locks on a
// file "<name>.lock" in a folder the caller chooses. A mutex is held for as
// long as its value lives (or until Close); the system lets it go when the
// holding process ends, however it ends. The lock files stay in the folder:
// removing one while another process waits on it would split the lock.
#pragma once

#include <filesystem>
#include <string_view>

#include "internal/base/error.h"

namespace namedmutex {

// The sentinel of a mutex that another holder already has; Create's errors
// wrap it, so callers test with Is(AlreadyExists()).
const base::Error& AlreadyExists();

class Mutex {
 public:
  Mutex() = default;
  ~Mutex();
  Mutex(Mutex&& o) noexcept;
  Mutex& operator=(Mutex&& o) noexcept;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Takes the mutex without waiting. When someone holds it already the
  // error wraps AlreadyExists(); other failures are the system's.
  static base::Result<Mutex> Create(const std::filesystem::path& dir, std::string_view name);

  bool Held() const { return fd_ >= 0; }
  void Close();

 private:
  explicit Mutex(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Blocks until nobody holds the mutex, without keeping it.
base::Result<> WaitReleased(const std::filesystem::path& dir, std::string_view name);

}  // namespace namedmutex
