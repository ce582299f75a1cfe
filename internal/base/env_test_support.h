// Sets or clears environment variables for one test and puts them back.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "internal/base/system.h"

namespace base {

class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.contains(name)) saved_[name] = sys::GetEnv(name);
    if (value) {
      sys::SetEnv(name, value);
    } else {
      sys::UnsetEnv(name);
    }
  }
  ~EnvGuard() { Restore(); }
  // Puts the variables back now.
  void Restore() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        sys::SetEnv(name.c_str(), *value);
      } else {
        sys::UnsetEnv(name.c_str());
      }
    }
    saved_.clear();
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace base
