// Folders and files that must not exist yet, owner-only, and the rename
// that puts a finished folder under its final name. Failures read like
// "op <path>: <reason>". Owner-only is mode 0700 or 0600 on Linux and, on
// Windows, an access list of one entry for the current user that takes
// nothing from the parent folder (a folder's entry passes to its contents).
#pragma once

#include <filesystem>
#include <string_view>

#include "internal/base/error.h"

namespace newfile {

// Makes the folder with owner-only permissions (0700). False, and nothing
// touched, when anything already exists at path; its parent must exist.
base::Result<bool> MakeFolder(const std::filesystem::path& path);

// A new owner-only (0600) file open for writing. Closes itself when it goes
// if Close was not called.
class File {
 public:
  // Fails when anything already exists at path.
  static base::Result<File> Create(const std::filesystem::path& path);

  File(File&& o) noexcept;
  File& operator=(File&& o) noexcept;
  ~File();

  // Writes all of data.
  base::Result<> Write(std::string_view data);
  // Closes the file; an error when the system reports one (a late write error).
  base::Result<> Close();

 private:
  File(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::filesystem::path path_;
};

// Renames from to to in one step. A folder replaces only an empty folder.
base::Result<> Rename(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace newfile
