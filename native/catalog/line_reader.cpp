/*
 * Turns a stdio stream into line views over one growing buffer. next() searches the pending bytes
 * for a line feed and, when there is none, moves them to the front, reads more and searches again.
 * The indexes keep start_ <= scanned_ <= end_ <= buf_.size(). The stream is borrowed, so the
 * filePtr from openFile must outlive the reader.
 */
#include "native/catalog/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/system.h"

namespace catalog {

base::Result<filePtr> openFile(const std::filesystem::path& path) {
  std::FILE* f = base::sys::OpenFile(path, "rb");
  if (f == nullptr) {
    // Saved before the formatting calls below, which may change errno.
    int code = errno;
    std::string text = base::Sprintf("open %s: %s", base::PathToUTF8(path), std::strerror(code));
    return base::Fail(base::Error::New(std::move(text),
                                       code == ENOENT ? base::ErrorKind::NotFound : base::ErrorKind::Other));
  }
  return filePtr(f);
}

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

lineReader::lineReader(std::FILE* f, size_t maxLine, uint64_t maxFile)
    : f_(f), max_(std::max<size_t>(maxLine, 1)), maxFile_(maxFile), buf_(std::min<size_t>(max_, 64 * 1024)) {}

std::string_view lineReader::take(size_t end, size_t next) {
  std::string_view line(buf_.data() + start_, end - start_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  start_ = scanned_ = next;
  ++line_;
  return line;
}

base::Result<std::optional<std::string_view>> lineReader::next() {
  for (;;) {
    const char* base = buf_.data();
    const void* nl = std::memchr(base + scanned_, '\n', end_ - scanned_);
    if (nl != nullptr) {
      size_t at = static_cast<const char*>(nl) - base;
      if (at + 1 - start_ > max_) return base::Fail("token too long");
      return take(at, at + 1);
    }
    // After a refill the search covers just the new bytes, so a long line is not scanned again
    // from its start.
    scanned_ = end_;
    if (eof_) {
      // A file ending in a line feed gives no extra empty line; other leftover bytes are the last
      // line.
      if (start_ == end_) return std::optional<std::string_view>();
      return take(end_, end_);
    }
    if (end_ - start_ >= max_) return base::Fail("token too long");
    if (start_ > 0) {
      std::memmove(buf_.data(), buf_.data() + start_, end_ - start_);
      end_ -= start_;
      scanned_ -= start_;
      start_ = 0;
    }
    // Fewer than max_ bytes are pending here, so there is room to read; with want at 0 the loop
    // would never end.
    if (end_ == buf_.size()) buf_.resize(std::min(buf_.size() * 2, max_));
    size_t want = buf_.size() - end_;
    size_t got = std::fread(buf_.data() + end_, 1, want, f_);
    if (read_ == 0 && std::string_view(buf_.data(), got).starts_with(byteOrderMark)) {
      // fread fills the whole buffer unless the file ends, so the first read
      // holds the whole mark when there is one.
      start_ = scanned_ = byteOrderMark.size();
    }
    end_ += got;
    read_ += got;
    if (read_ > maxFile_) return base::Fail("file too large");
    if (got < want) {
      if (std::ferror(f_)) return base::Failf("read: %s", std::strerror(errno));
      eof_ = true;
    }
  }
}

}  // namespace catalog
