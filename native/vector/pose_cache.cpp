// The pose cache file: a gzip stream of 32 frame groups (direction 0 Idle,
// Walk, Run, Sit, then direction 1 and so on), each a 16-bit count and one
// 16-bit image index a frame; an index one past the images defined so far
// defines the next image in place (width, height, zoom, RGBA rows).
#include "native/vector/pose_cache.h"

#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <system_error>
#include <tuple>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/system.h"

namespace vector {
namespace {

namespace fs = std::filesystem;

constexpr size_t maxFrames = 48;
constexpr int maxSide = 1024;
constexpr int maxZoom = 8;
constexpr size_t chunk = 64 << 10;

class gzipWriter {
 public:
  explicit gzipWriter(std::FILE* f) : f_(f), out_(chunk) {
    ok_ = deflateInit2(&z_, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~gzipWriter() {
    if (ok_) deflateEnd(&z_);
  }
  gzipWriter(const gzipWriter&) = delete;
  gzipWriter& operator=(const gzipWriter&) = delete;

  bool write(const void* p, size_t n) {
    z_.next_in = static_cast<Bytef*>(const_cast<void*>(p));
    z_.avail_in = uInt(n);
    return pump(Z_NO_FLUSH);
  }
  bool u16(unsigned v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    return write(b, 2);
  }
  bool finish() {
    z_.next_in = nullptr;
    z_.avail_in = 0;
    return pump(Z_FINISH);
  }

 private:
  bool pump(int flush) {
    if (!ok_) return false;
    for (;;) {
      z_.next_out = out_.data();
      z_.avail_out = uInt(out_.size());
      const int r = deflate(&z_, flush);
      if (r == Z_STREAM_ERROR) return false;
      const size_t have = out_.size() - z_.avail_out;
      if (have && std::fwrite(out_.data(), 1, have, f_) != have) return false;
      if (flush == Z_FINISH ? r == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0) return true;
    }
  }

  std::FILE* f_;
  z_stream z_{};
  bool ok_ = false;
  std::vector<uint8_t> out_;
};

class gzipReader {
 public:
  explicit gzipReader(std::FILE* f) : f_(f), in_(chunk) { ok_ = inflateInit2(&z_, 15 + 16) == Z_OK; }
  ~gzipReader() {
    if (ok_) inflateEnd(&z_);
  }
  gzipReader(const gzipReader&) = delete;
  gzipReader& operator=(const gzipReader&) = delete;

  // Exactly n bytes, or false.
  bool read(void* p, size_t n) {
    if (!ok_ || ended_) return n == 0 && ok_;
    z_.next_out = static_cast<Bytef*>(p);
    z_.avail_out = uInt(n);
    while (z_.avail_out > 0) {
      if (z_.avail_in == 0 && !refill()) return false;
      const int r = inflate(&z_, Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        ended_ = true;
        return z_.avail_out == 0;
      }
      if (r != Z_OK) return false;
    }
    return true;
  }
  bool u16(int& v) {
    uint8_t b[2];
    if (!read(b, 2)) return false;
    v = b[0] | b[1] << 8;
    return true;
  }
  // Whether the stream ends here: no byte follows, the trailer checks out
  // and nothing comes after it.
  bool atEnd() {
    if (!ok_) return false;
    if (!ended_) {
      uint8_t extra;
      z_.next_out = &extra;
      z_.avail_out = 1;
      for (;;) {
        if (z_.avail_in == 0 && !refill()) return false;
        const int r = inflate(&z_, Z_NO_FLUSH);
        if (r == Z_STREAM_END && z_.avail_out == 1) break;
        if (r != Z_OK || z_.avail_out == 0) return false;
      }
      ended_ = true;
    }
    return z_.avail_in == 0 && std::fgetc(f_) == EOF && !std::ferror(f_);
  }

 private:
  bool refill() {
    const size_t n = std::fread(in_.data(), 1, in_.size(), f_);
    if (n == 0) return false;
    z_.next_in = in_.data();
    z_.avail_in = uInt(n);
    return true;
  }

  std::FILE* f_;
  z_stream z_{};
  bool ok_ = false;
  bool ended_ = false;
  std::vector<uint8_t> in_;
};

struct fileCloser {
  std::FILE* f = nullptr;
  ~fileCloser() {
    if (f) std::fclose(f);
  }
};

// A new temporary file in folder, created exclusively.
std::FILE* tempFile(const fs::path& folder, fs::path& path) {
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const uint64_t r = (uint64_t(rd()) << 32) ^ rd();
    path = folder / base::Sprintf("poses-%016x.tmp", r);
    if (std::FILE* f = base::sys::OpenFile(path, "wbx")) return f;
  }
  return nullptr;
}

bool writeSet(gzipWriter& z, const actors::Set& s) {
  using key = std::tuple<const uint8_t*, int, int, double, double, double>;
  std::map<key, int> seen;
  int64_t budget = maxCacheBytes;
  auto frame = [&](const actors::Frame& f) {
    const imaging::Image& img = f.Image.Base();
    const key k{img.Data(), img.Width(), img.Height(), f.X, f.Y, f.Zoom};
    if (auto it = seen.find(k); it != seen.end()) return z.u16(unsigned(it->second));
    const int index = int(seen.size());
    seen.emplace(k, index);
    const int zoom = int(f.Zoom);
    // An image the format cannot hold is not written at all: the file
    // would only ever read as missing.
    if (img.Width() < 1 || img.Width() > maxSide || img.Height() < 1 || img.Height() > maxSide || zoom < 1 ||
        zoom > maxZoom) {
      return false;
    }
    budget -= int64_t(img.Width()) * img.Height() * 4;
    if (budget < 0) return false;
    if (!z.u16(unsigned(index)) || !z.u16(unsigned(img.Width())) || !z.u16(unsigned(img.Height())) ||
        !z.u16(unsigned(zoom))) {
      return false;
    }
    for (int y = 0; y < img.Height(); ++y) {
      if (!z.write(img.Data() + size_t(y) * size_t(img.Stride()), size_t(img.Width()) * 4)) return false;
    }
    return true;
  };
  auto list = [&](const std::vector<actors::Frame>& l) {
    if (l.size() > maxFrames || !z.u16(unsigned(l.size()))) return false;
    return std::all_of(l.begin(), l.end(), frame);
  };
  for (size_t d = 0; d < 8; ++d) {
    if (!z.u16(1) || !frame(s.Idle[d]) || !list(s.Walk[d]) || !list(s.Run[d]) || !list(s.Sit[d])) return false;
  }
  return true;
}

std::optional<actors::Set> readSet(gzipReader& z) {
  std::vector<imaging::Image> images;
  std::vector<int> zooms;
  int64_t budget = maxCacheBytes;
  auto frame = [&](actors::Frame& out) {
    int index;
    if (!z.u16(index) || index > int(images.size())) return false;
    if (index == int(images.size())) {
      int w, h, zoom;
      if (!z.u16(w) || !z.u16(h) || !z.u16(zoom)) return false;
      if (w < 1 || w > maxSide || h < 1 || h > maxSide || zoom < 1 || zoom > maxZoom) return false;
      budget -= int64_t(w) * h * 4;
      if (budget < 0) return false;
      auto img = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
      if (!img || !z.read(img->Data(), size_t(w) * size_t(h) * 4)) return false;
      images.push_back(img->Freeze());
      zooms.push_back(zoom);
    }
    const imaging::Image& img = images[size_t(index)];
    const double zoom = zooms[size_t(index)];
    out = actors::Frame{img, -img.Width() * 0.5 / zoom, -img.Height() * 0.75 / zoom, zoom};
    return true;
  };
  // kind 0 Idle (exactly one frame), 1 Walk (at least one), 2 Run, 3 Sit.
  auto list = [&](std::vector<actors::Frame>& l, int kind) {
    int n;
    if (!z.u16(n) || n > int(maxFrames) || (kind == 1 && n == 0)) return false;
    l.resize(size_t(n));
    return std::all_of(l.begin(), l.end(), frame);
  };
  actors::Set s;
  for (size_t d = 0; d < 8; ++d) {
    int n;
    if (!z.u16(n) || n != 1 || !frame(s.Idle[d])) return std::nullopt;
    if (!list(s.Walk[d], 1) || !list(s.Run[d], 2) || !list(s.Sit[d], 3)) return std::nullopt;
  }
  if (!z.atEnd()) return std::nullopt;
  return s;
}

}  // namespace

Digest sha256(const void* data, size_t size) {
  Digest d;
  crypto_hash_sha256(d.data(), static_cast<const unsigned char*>(data), size);
  return d;
}

fs::path compiledPath(const fs::path& folder, int gfx, int zoom, bool animated, const Digest& movie,
                      const raster::Colors& colors) {
  const std::vector<int32_t> cs(colors.begin(), colors.end());
  const std::string text = base::Sprintf("v1 %x %d %d %v %t", std::span<const uint8_t>(movie), gfx, zoom, cs, animated);
  const Digest name = sha256(text.data(), text.size());
  return folder / (base::HexEncode(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())) + ".poses");
}

std::optional<actors::Set> readCompiled(const fs::path& path) {
  fileCloser f{base::sys::OpenFile(path, "rb")};
  if (!f.f) return std::nullopt;
  gzipReader z(f.f);
  std::optional<actors::Set> s = readSet(z);
  if (s) {
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  }
  return s;
}

void writeCompiled(const fs::path& path, const actors::Set& set) {
  const fs::path folder = path.parent_path();
  if (!base::MakePrivateDir(folder)) return;
  fs::path tmp;
  fileCloser f{tempFile(folder, tmp)};
  if (!f.f) return;
  std::error_code ec;
  fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, ec);
  bool ok;
  {
    gzipWriter z(f.f);
    ok = writeSet(z, set) && z.finish();
  }
  const int closed = std::fclose(f.f);
  f.f = nullptr;
  if (ok && closed == 0) {
    fs::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok || closed != 0) {
    fs::remove(tmp, ec);
    return;
  }
  pruneCompiled(folder, cacheLimit);
}

void pruneCompiled(const fs::path& folder, uint64_t limit) {
  struct entry {
    fs::path path;
    uint64_t size;
    fs::file_time_type time;
  };
  std::vector<entry> files;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (it->path().extension() != ".poses" || !it->is_regular_file(e) || e) continue;
    const uint64_t size = it->file_size(e);
    if (e) continue;
    const fs::file_time_type time = it->last_write_time(e);
    if (e) continue;
    files.push_back({it->path(), size, time});
    total += size;
  }
  if (total <= limit) return;
  std::sort(files.begin(), files.end(), [](const entry& a, const entry& b) { return a.time < b.time; });
  for (const entry& f : files) {
    if (total <= limit) break;
    std::error_code e;
    if (fs::remove(f.path, e)) total -= f.size;
  }
}

}  // namespace vector
