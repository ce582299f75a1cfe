/*
 * Makes a fresh folder under the system's temporary folder, or throws, and deletes the whole tree
 * when the object ends.
 */
#include "testkit/tempdir.h"

#include <stdexcept>

#include "internal/base/files.h"

namespace testkit {

TempDir::TempDir() {
  auto made = base::MakeTempDir(std::filesystem::temp_directory_path(), "brenlo-test-");
  if (!made) throw std::runtime_error(made.error().Message());
  path_ = *made;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testkit
