/*
 * Cuts a stream of bytes into lines inside one buffer. Next() searches the bytes read so far for a
 * line feed and refills from the source only when it finds none; take() then returns a view into
 * the buffer and moves past the line. Between calls start_ <= scanned_ <= end_ holds.
 */
#include "internal/base/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "internal/base/system.h"

namespace base {

Result<FilePtr> OpenRead(const std::filesystem::path& path) {
  std::FILE* f = sys::OpenFile(path, "rb");
  if (f == nullptr) return Fail(SysError("open " + PathToUTF8(path), errno));
  return FilePtr(f);
}

const Error& ErrTokenTooLong() {
  static const Error e = Error::New("token too long");
  return e;
}

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

LineReader::Source fileSource(std::FILE* f) {
  return [f](std::span<char> buf) -> Result<size_t> {
    const size_t got = std::fread(buf.data(), 1, buf.size(), f);
    if (got < buf.size() && std::ferror(f)) return Fail("read: " + ErrnoText(errno));
    return got;
  };
}

}  // namespace

LineReader::LineReader(std::FILE* f, size_t maxLine, uint64_t maxFile) : LineReader(fileSource(f), maxLine, maxFile) {}

LineReader::LineReader(Source source, size_t maxLine, uint64_t maxFile)
    : read_(std::move(source)),
      max_(std::max<size_t>(maxLine, 1)),
      maxFile_(maxFile),
      buf_(std::min<size_t>(max_, 64 * 1024)) {}

// At the end of the stream Next() passes end and next equal, as no line feed was consumed, and
// that makes ended_ false.
std::string_view LineReader::take(size_t end, size_t next) {
  std::string_view line(buf_.data() + start_, end - start_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ended_ = next > end;
  start_ = scanned_ = next;
  ++line_;
  return line;
}

Result<std::optional<std::string_view>> LineReader::Next() {
  for (;;) {
    const char* base = buf_.data();
    const void* nl = std::memchr(base + scanned_, '\n', end_ - scanned_);
    if (nl != nullptr) {
      size_t at = static_cast<const char*>(nl) - base;
      if (at + 1 - start_ > max_) return Fail(ErrTokenTooLong());
      return take(at, at + 1);
    }
    scanned_ = end_;
    if (eof_) {
      if (start_ == end_) return std::optional<std::string_view>();
      return take(end_, end_);
    }
    // With max_ 5, five bytes without a line feed are already too many, since the line end would
    // be the sixth.
    if (end_ - start_ >= max_) return Fail(ErrTokenTooLong());
    if (start_ > 0) {
      std::memmove(buf_.data(), buf_.data() + start_, end_ - start_);
      end_ -= start_;
      scanned_ -= start_;
      start_ = 0;
    }
    // end_ is below max_ here, so a full buffer can still grow and the span is never empty; a read
    // of 0 bytes would pass for the end of the stream.
    if (end_ == buf_.size()) buf_.resize(std::min(buf_.size() * 2, max_));
    // A source may return fewer bytes than asked before its end (a network
    // stream); only 0 ends the stream.
    TRY_ASSIGN(size_t got, read_(std::span<char>(buf_.data() + end_, buf_.size() - end_)));
    // end_ equals total_ only while nothing has been dropped from the front: once a first line
    // "\n" is gone they differ, and a later mark stays in the text.
    if (total_ < byteOrderMark.size() && start_ == 0 && end_ == total_) {
      // The mark counts only at the very start of the stream, which may
      // come in pieces.
      const std::string_view head(buf_.data(), end_ + got);
      if (head.size() >= byteOrderMark.size() && head.starts_with(byteOrderMark)) {
        start_ = scanned_ = byteOrderMark.size();
      }
    }
    end_ += got;
    total_ += got;
    if (total_ > maxFile_) return Fail("file too large");
    if (got == 0) eof_ = true;
  }
}

}  // namespace base
