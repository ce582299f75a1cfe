/*
 * Redirects the user folder variables into a temporary home and puts them back at the end. Set and
 * Unset both go through remember before they change anything, and the destructor replays what it
 * saved. Its body runs before the members are destroyed, so the variables are restored before the
 * folder is deleted.
 */
#include "testkit/user_dirs.h"

#include <stdexcept>

#include "internal/base/path.h"
#include "internal/base/system.h"

namespace testkit {

UserDirsOverride::UserDirsOverride() {
  std::filesystem::create_directories(ConfigDir());
  std::filesystem::create_directories(CacheDir());
  Set("HOME", base::PathToUTF8(Home()));
  Set("XDG_CONFIG_HOME", base::PathToUTF8(ConfigDir()));
  Set("XDG_CACHE_HOME", base::PathToUTF8(CacheDir()));
  // The same folders where Windows keeps them.
  Set("APPDATA", base::PathToUTF8(ConfigDir()));
  Set("LOCALAPPDATA", base::PathToUTF8(CacheDir()));
}

UserDirsOverride::~UserDirsOverride() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      base::sys::SetEnv(name.c_str(), value->c_str());
    } else {
      base::sys::UnsetEnv(name.c_str());
    }
  }
}

void UserDirsOverride::remember(const std::string& name) {
  // Only the first value is kept: on a second change the current value is already the guard's own.
  if (saved_.contains(name)) return;
  saved_[name] = base::sys::GetEnv(name.c_str());
}

void UserDirsOverride::Set(const std::string& name, const std::string& value) {
  remember(name);
  if (!base::sys::SetEnv(name.c_str(), value)) throw std::runtime_error("setenv " + name + " failed");
}

void UserDirsOverride::Unset(const std::string& name) {
  remember(name);
  base::sys::UnsetEnv(name.c_str());
}

}  // namespace testkit
