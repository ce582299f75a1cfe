// What is the same on every system among the file system helpers.
#include "testkit/system_files.h"

#include "testkit/tempdir.h"

namespace testkit {

bool FolderLinksWork() {
  static const bool works = [] {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "target");
    return LinkFolder(dir.path() / "target", dir.path() / "link");
  }();
  return works;
}

}  // namespace testkit
