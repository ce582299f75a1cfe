// Temporary folders for tests, removed with everything in them on destruction.
#pragma once

#include <filesystem>
#include <string>

#include "internal/base/path.h"

namespace testkit {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path() / rel, as a text.
  std::string file(const std::string& rel) const { return base::PathToUTF8(path_ / rel); }

 private:
  std::filesystem::path path_;
};

}  // namespace testkit
