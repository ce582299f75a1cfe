// The process-wide table from a window system's handle of a window to its
// state, shared by the backends: events or messages for a handle without an
// entry (a window being made or destroyed) find none.
#pragma once

#include <mutex>
#include <unordered_map>

#include "native/window/state.h"

namespace window {

template <class Key>
class stateTable {
 public:
  void enter(Key k, state* s) {
    std::lock_guard lock(mu_);
    states_[k] = s;
  }
  void remove(Key k) {
    std::lock_guard lock(mu_);
    states_.erase(k);
  }
  state* find(Key k) {
    std::lock_guard lock(mu_);
    auto it = states_.find(k);
    return it == states_.end() ? nullptr : it->second;
  }

 private:
  std::mutex mu_;
  std::unordered_map<Key, state*> states_;
};

}  // namespace window
