// Directory junctions: a folder name that leads to another folder. On
// Linux a junction is a directory symbolic link to the target's final path;
// on Windows it is a mount-point reparse point set on a new empty folder
// (reparse.h holds its data). Because the final path is used, a junction
// made from a junction leads straight to the real folder.
#pragma once

#include <filesystem>

#include "internal/base/error.h"

namespace fslink {

// The path every link and junction on the way resolved: absolute, no "." or
// "..". A missing entry is an error of kind NotFound.
base::Result<std::filesystem::path> FinalPath(const std::filesystem::path& path);

// Makes link a junction to the folder target. A target that is not a folder
// gives "<target>: " and the system's text for it (Linux "not a
// directory", Windows "The directory name is invalid."), one on a network
// file system "junction target must be on a local drive"; link must not
// exist yet. When the junction cannot be set, the folder made for it on
// Windows is removed again.
base::Result<> LinkDir(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace fslink
