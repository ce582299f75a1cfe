// Named mutexes between the processes of one user. A mutex is held for as
// long as its value lives (or until Close); the system lets it go when the
// holding process ends, however it ends. Each name leaves a file
// "<name>.lock" in a folder the caller chooses, so that the names in use
// there can be listed; the files stay: removing one while another process
// waits on it would split the lock.
//
// On Linux the file itself is the lock (an advisory lock on it), so the
// folder is part of the mutex's identity. On Windows the mutex is the
// system's named mutex "Local\<name>", one per name in the user's logon
// session whatever the folder; it is taken by the thread that creates it,
// and Close on that thread lets a waiter in at once (from another thread,
// waiters get it when the creating thread ends).
#pragma once

#include <cstdint>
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

  bool Held() const { return sys_ != -1; }
  void Close();

 private:
  explicit Mutex(intptr_t sys) : sys_(sys) {}
  // The lock file's descriptor, or the mutex's handle; -1 for none.
  intptr_t sys_ = -1;
};

// Blocks until nobody holds the mutex, without keeping it.
base::Result<> WaitReleased(const std::filesystem::path& dir, std::string_view name);

}  // namespace namedmutex
