// What the world tests share: a synthetic runtime folder made the working
// folder for the test's life, and the default world opened up for walks.
#pragma once

#include <filesystem>

#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace worldtest {

// The runtime folder under a temporary folder, made the working folder;
// the user folders point into the temporary folder too.
class runtimeFolder {
 public:
  explicit runtimeFolder(const testkit::Runtime& r = testkit::DefaultRuntime()) {
    testkit::WriteRuntime(root(), r);
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(root());
  }
  ~runtimeFolder() { std::filesystem::current_path(before_); }
  std::filesystem::path root() const { return dir_.path() / "runtime"; }
  testkit::UserDirsOverride& user() { return user_; }

 private:
  testkit::UserDirsOverride user_;
  testkit::TempDir dir_;
  std::filesystem::path before_;
};

// The default world with every tree taken out, so that any two cells are
// joined by the straight path.
inline testkit::Runtime openRuntime() {
  testkit::Runtime r = testkit::DefaultRuntime();
  for (testkit::RuntimeMap& m : r.maps) {
    for (maps::Cell& c : m.cells) {
      c.Object2 = 0;
      c.Walkable = true;
      c.Movement = 4;
    }
  }
  return r;
}

}  // namespace worldtest
