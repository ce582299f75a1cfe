// Reading text files one line at a time without holding more than the
// current line: the opening of a file with a Go-like error text, and a line
// reader with a length limit. Shared by the dump scanner and the recipe
// tables of this module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "internal/base/limits.h"

namespace catalog {

struct fileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using filePtr = std::unique_ptr<std::FILE, fileCloser>;

// Opens a file for reading. The error names the path ("open <path>: <reason>")
// and has the kind NotFound when the file does not exist.
base::Result<filePtr> openFile(const std::filesystem::path& path);

// Splits a file into lines at "\n", dropping a "\r" before it (and at the
// very end) and a UTF-8 byte-order mark before the first line. A line with
// its line end may take at most maxLine bytes; a longer one is the error
// "token too long". A file of more than maxFile bytes is the error "file too
// large", found as it is read.
class lineReader {
 public:
  lineReader(std::FILE* f, size_t maxLine, uint64_t maxFile = base::MaxTextFile);

  // The next line, nothing at the end of the file. The view stays valid
  // until the next call.
  base::Result<std::optional<std::string_view>> next();
  // The 1-based number of the line last returned.
  size_t line() const { return line_; }

 private:
  std::string_view take(size_t end, size_t next);

  std::FILE* f_;
  size_t max_;
  uint64_t maxFile_;
  uint64_t read_ = 0;
  std::vector<char> buf_;
  size_t start_ = 0;    // first byte of the pending line
  size_t scanned_ = 0;  // bytes before this hold no line feed
  size_t end_ = 0;      // end of the bytes read
  bool eof_ = false;
  size_t line_ = 0;
};

}  // namespace catalog
