// Points HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME (and Windows's APPDATA and
// LOCALAPPDATA) at a temporary folder for the guard's lifetime, so no test reads or writes the real user folders.
// Every variable the guard touches is restored (or unset again) when it
// ends. Environment changes are process-wide: use it on the test's thread
// before starting other threads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "testkit/tempdir.h"

namespace testkit {

class UserDirsOverride {
 public:
  // HOME is <temp>/home; the XDG folders are its .config and .cache, created.
  UserDirsOverride();
  ~UserDirsOverride();
  UserDirsOverride(const UserDirsOverride&) = delete;
  UserDirsOverride& operator=(const UserDirsOverride&) = delete;

  std::filesystem::path Home() const { return dir_.path() / "home"; }
  std::filesystem::path ConfigDir() const { return Home() / ".config"; }
  std::filesystem::path CacheDir() const { return Home() / ".cache"; }

  // Sets or removes another variable (or one of the three) until the guard
  // ends, for tests of the fall-backs and of folders that cannot be found.
  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void remember(const std::string& name);

  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testkit
