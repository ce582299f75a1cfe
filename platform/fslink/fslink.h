// File-system links and identity. Looks at an entry itself, never through a
// final link, tells whether two paths name one object, and makes hard
// links. Directory junctions are in junction.h.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"

namespace fslink {

enum class Kind {
  Directory,
  Regular,
  // A symbolic link or junction, whatever it points at.
  Link,
  // Devices, pipes, sockets.
  Other,
};

// What makes a file system object itself: two paths with equal identities
// name the same object (a hard link, or the same folder).
struct Identity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const Identity&, const Identity&) = default;
};

struct Entry {
  Kind kind = Kind::Other;
  Identity id;
};

// The entry at path, not following a final link. A missing entry is an
// error of kind NotFound ("lstat <path>: no such file or directory").
base::Result<Entry> Lstat(const std::filesystem::path& path);

// Makes link a new name of the existing file. Fails when link exists.
base::Result<> HardLink(const std::filesystem::path& existing, const std::filesystem::path& link);

}  // namespace fslink
