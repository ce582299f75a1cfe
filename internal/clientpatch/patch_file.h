// Files the updater reads and writes, and the atomic writer by which every
// file of a release comes into place: written under a temporary name beside
// the target, renamed onto it only when complete.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>

#include "internal/base/error.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

// An open file. Failures read "op <path>: <reason>"; a missing file has the
// NotFound kind.
class diskFile : public Reader {
 public:
  // For reading.
  static base::Result<diskFile> open(const std::filesystem::path& path);
  // A new file for writing and reading back, owner read and write only;
  // never an existing one (existed tells that case apart).
  static base::Result<diskFile> create(const std::filesystem::path& path, bool* existed = nullptr);

  diskFile(diskFile&& o) noexcept;
  diskFile& operator=(diskFile&& o) noexcept;
  ~diskFile() override;

  base::Result<size_t> Read(std::span<uint8_t> buf) override;
  // Fills buf from offset; fewer bytes than asked is "unexpected EOF".
  base::Result<> readAt(std::span<uint8_t> buf, int64_t offset);
  // Appends at the end, whatever was read before.
  base::Result<> write(std::span<const uint8_t> bytes);
  base::Result<> close();

  const std::filesystem::path& path() const { return path_; }

 private:
  diskFile(std::FILE* f, std::filesystem::path path) : f_(f), path_(std::move(path)) {}

  std::FILE* f_ = nullptr;
  std::filesystem::path path_;
  bool atEnd_ = true;
};

// "op <path>: <reason>" for an errno value.
base::Error pathError(std::string_view op, const std::filesystem::path& path, int err);

// Writes target through write(file) into a new ".patch-<n>" file in the
// same folder and renames it onto target. On any failure nothing is left
// under either name that was not there before.
base::Result<> writePatchFile(const std::filesystem::path& target,
                              const std::function<base::Result<>(diskFile& file)>& write);

}  // namespace clientpatch
