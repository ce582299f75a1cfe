// A file open for reading and closed with its record: a program checked
// through the open file and then started from it (Options::programFd), so
// that what runs is what was read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <utility>

#include "internal/base/error.h"

namespace process {

class OpenFile {
 public:
  OpenFile() = default;
  static base::Result<OpenFile> Open(const std::filesystem::path& path);
  OpenFile(OpenFile&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  OpenFile& operator=(OpenFile&& o) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  // The descriptor; -1 when none is open.
  int Fd() const { return fd_; }
  // Reads the file from its start to its end, a piece at a time.
  base::Result<> ReadAll(const std::function<void(std::span<const uint8_t>)>& piece) const;

 private:
  explicit OpenFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace process
