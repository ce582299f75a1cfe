// Files the updater reads and writes, and the atomic writer by which every
// file of a release comes into place: written under a temporary name beside
// the target, renamed onto it only when complete.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "internal/base/error.h"
#include "internal/base/line_reader.h"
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

  diskFile(diskFile&& o) noexcept = default;
  diskFile& operator=(diskFile&& o) noexcept = default;
  ~diskFile() override = default;

  base::Result<size_t> Read(std::span<uint8_t> buf) override;
  // Fills buf from offset; fewer bytes than asked is "unexpected EOF".
  base::Result<> readAt(std::span<uint8_t> buf, int64_t offset);
  // Appends at the end, whatever was read before.
  base::Result<> write(std::span<const uint8_t> bytes);
  base::Result<> close();

  const std::filesystem::path& path() const { return path_; }

 private:
  diskFile(std::FILE* f, std::filesystem::path path) : f_(f), path_(std::move(path)) {}

  base::FilePtr f_;
  std::filesystem::path path_;
  bool atEnd_ = true;
};

// The error of a result, empty on success: for joining the errors of a
// copy and of the close that must follow it whatever happened.
template <class T>
base::Error errorOf(const base::Result<T>& r) {
  return r ? base::Error() : r.error();
}

// Writes bytes to path, a new file with owner read and write permission.
base::Result<> writeNewFile(const std::filesystem::path& path, std::string_view bytes);

// A new folder, owner only; an existing entry is an error.
base::Result<> makeDir(const std::filesystem::path& path);

// Copies the rest of from to the end of to.
base::Result<> copyAll(diskFile& from, diskFile& to);

// "op <path>: <reason>" for an errno value.
base::Error pathError(std::string_view op, const std::filesystem::path& path, int err);

// Writes target through write(file) into a new ".patch-<n>" file in the
// same folder and renames it onto target. On any failure nothing is left
// under either name that was not there before.
base::Result<> writePatchFile(const std::filesystem::path& target,
                              const std::function<base::Result<>(diskFile& file)>& write);

}  // namespace clientpatch
