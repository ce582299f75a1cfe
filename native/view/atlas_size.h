// The height of the atlas a run packed, kept in a small file of the user's
// so that the next run can have the memory of its first pack made ready
// (PrepareAtlasMemory) while it loads the map. The file is replaced whole
// or not at all; a missing, damaged or foreign file prepares nothing.
#pragma once

#include <filesystem>

#include "internal/base/error.h"

namespace view {

// The name of the file beside the user's other files.
inline constexpr const char* AtlasSizeFileName = "atlas-rows";

class AtlasSizes {
 public:
  explicit AtlasSizes(std::filesystem::path file) : file_(std::move(file)) {}

  // The rows kept by the last run; 0 when there is no usable file.
  int Last() const;
  // Once: makes memory ready for the rows of the last run, on a thread.
  void Prepare();
  // Keeps the rows of an atlas just packed: the first of the run when it
  // differs from the file, later ones when they are taller than what this
  // run kept (the memory of the tallest is what the first pack reuses).
  base::Result<> Keep(int rows);

 private:
  std::filesystem::path file_;
  bool prepared_ = false;
  int last_ = -1;  // the file's rows once read
  int kept_ = 0;   // written by this run
};

// The sizes of this process's runs, kept in the folder of the file given
// on first use (an empty path keeps nothing).
AtlasSizes& RunAtlasSizes(const std::filesystem::path& besideFile);

}  // namespace view
