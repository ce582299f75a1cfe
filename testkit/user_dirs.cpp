#include "testkit/user_dirs.h"

#include <cstdlib>
#include <stdexcept>

namespace testkit {

UserDirsOverride::UserDirsOverride() {
  std::filesystem::create_directories(ConfigDir());
  std::filesystem::create_directories(CacheDir());
  Set("HOME", Home().string());
  Set("XDG_CONFIG_HOME", ConfigDir().string());
  Set("XDG_CACHE_HOME", CacheDir().string());
}

UserDirsOverride::~UserDirsOverride() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void UserDirsOverride::remember(const std::string& name) {
  if (saved_.contains(name)) return;
  const char* v = std::getenv(name.c_str());
  saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
}

void UserDirsOverride::Set(const std::string& name, const std::string& value) {
  remember(name);
  if (setenv(name.c_str(), value.c_str(), 1) != 0) throw std::runtime_error("setenv " + name + " failed");
}

void UserDirsOverride::Unset(const std::string& name) {
  remember(name);
  unsetenv(name.c_str());
}

}  // namespace testkit
