// Reading text one line at a time without holding more than the current
// line: the closer of a C file, the opening of a file for reading with the
// error texts of this project, and the one line reader, with its limits,
// over a file or any other source of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "internal/base/limits.h"

namespace base {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
// A C file closed when it goes; a writer that must know whether the close
// succeeded closes it itself: std::fclose(f.release()).
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading. The error names the path ("open <path>:
// <reason>") and has the kind NotFound when the file does not exist.
Result<FilePtr> OpenRead(const std::filesystem::path& path);

// The error of a line longer than the reader's limit ("token too long"),
// found with Is().
const Error& ErrTokenTooLong();

// Splits a stream into lines at "\n", dropping a "\r" before it (and at the
// very end) and a UTF-8 byte-order mark before the first line. A line with
// its line end may take at most maxLine bytes; a longer one is
// ErrTokenTooLong. A stream of more than maxFile bytes is the error "file
// too large", found as it is read.
class LineReader {
 public:
  // Fills the span with the next bytes; 0 at the end of the stream.
  using Source = std::function<Result<size_t>(std::span<char>)>;

  // Over a file open for reading, which the reader does not close.
  LineReader(std::FILE* f, size_t maxLine, uint64_t maxFile = MaxTextFile);
  LineReader(Source source, size_t maxLine, uint64_t maxFile = MaxTextFile);

  // The next line, nothing at the end of the stream. The view stays valid
  // until the next call.
  Result<std::optional<std::string_view>> Next();
  // The 1-based number of the line last returned.
  size_t Line() const { return line_; }
  // Whether the line last returned ended with a line feed, not with the
  // end of the stream (a stream cut off in the middle of a line).
  bool Ended() const { return ended_; }

 private:
  std::string_view take(size_t end, size_t next);

  Source read_;
  size_t max_;
  uint64_t maxFile_;
  uint64_t total_ = 0;
  std::vector<char> buf_;
  size_t start_ = 0;    // first byte of the pending line
  size_t scanned_ = 0;  // bytes before this hold no line feed
  size_t end_ = 0;      // end of the bytes read
  bool eof_ = false;
  size_t line_ = 0;
  bool ended_ = false;
};

}  // namespace base
