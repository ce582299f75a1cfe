// The pose cache file: after its header, 32 frame groups (direction 0 Idle,
// Walk, Run, Sit, then direction 1 and so on), each a 16-bit count and one
// 16-bit image index a frame; an index one past the images defined so far
// defines the next image in place (width, height, zoom, RGBA pixels as
// runs). The header gives the pixel bytes of all images, so that a read
// can place them in one block taken from the system in large pages:
// faulting in fresh memory 4 KiB at a time costs more than the rest of the
// read together.
#include "native/vector/pose_cache.h"

#include <sodium.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <map>
#include <random>
#include <system_error>
#include <tuple>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/hex.h"
#include "internal/base/line_reader.h"
#include "internal/base/system.h"

namespace vector {
namespace {

namespace fs = std::filesystem;

constexpr size_t maxFrames = 48;
constexpr int maxSide = 1024;
constexpr int maxZoom = 8;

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

// Little-endian fields of a file being written.
class bodyWriter {
 public:
  void u16(unsigned v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    bytes.insert(bytes.end(), b, b + 2);
  }
  void u32(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    bytes.insert(bytes.end(), b, b + 4);
  }
  void raw(const uint8_t* p, size_t n) { bytes.insert(bytes.end(), p, p + n); }

  std::vector<uint8_t> bytes;
};

// Reads the body from the file a piece at a time, so that no copy of the
// whole file is made, and hashes every byte read.
class bodyReader {
 public:
  explicit bodyReader(std::FILE* f)
      : f_(f), buf_(std::make_unique_for_overwrite<uint8_t[]>(piece)), hash_(XXH3_createState()) {
    if (hash_) XXH3_64bits_reset(hash_.get());
  }

  bool u16(int& v) {
    uint8_t b[2];
    if (!copy(b, 2)) return false;
    v = b[0] | b[1] << 8;
    return true;
  }
  bool u32(uint32_t& v) {
    uint8_t b[4];
    if (!copy(b, 4)) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
  // Exactly n bytes into to, or false.
  bool copy(uint8_t* to, size_t n) {
    while (n > 0) {
      if (at_ == have_ && !refill()) return false;
      const size_t k = std::min(n, have_ - at_);
      std::memcpy(to, buf_.get() + at_, k);
      at_ += k;
      to += k;
      n -= k;
    }
    return true;
  }
  // Whether the body ends here, and its hash is this.
  bool endsWith(uint64_t hash) {
    if (at_ != have_ || refill()) return false;
    return !std::ferror(f_) && hash_ && XXH3_64bits_digest(hash_.get()) == hash;
  }

 private:
  static constexpr size_t piece = size_t(256) << 10;

  bool refill() {
    have_ = std::fread(buf_.get(), 1, piece, f_);
    at_ = 0;
    if (hash_) XXH3_64bits_update(hash_.get(), buf_.get(), have_);
    return have_ > 0;
  }

  std::FILE* f_;
  std::unique_ptr<uint8_t[]> buf_;
  size_t at_ = 0;
  size_t have_ = 0;
  struct hashFreer {
    void operator()(XXH3_state_t* s) const { XXH3_freeState(s); }
  };
  std::unique_ptr<XXH3_state_t, hashFreer> hash_;
};

// The pixels of an image, top row first, as runs: a count of transparent
// pixels, a count of pixels that follow as they are, those pixels, and
// again until every pixel is covered. A character's pictures are mostly
// transparent, and copying the rest back is far cheaper than inflating.
// Transparent stretches shorter than this are kept within a copied run.
constexpr size_t minClearRun = 4;

void writePixels(bodyWriter& out, const imaging::Image& img) {
  const size_t w = size_t(img.Width());
  const size_t n = w * size_t(img.Height());
  auto pixel = [&](size_t i) { return img.Data() + (i / w) * size_t(img.Stride()) + (i % w) * 4; };
  auto clear = [&](size_t i) {
    uint32_t v;
    std::memcpy(&v, pixel(i), 4);
    return v == 0;
  };
  size_t i = 0;
  while (i < n) {
    const size_t from = i;
    while (i < n && clear(i)) ++i;
    const size_t zeros = i - from, copied = i;
    for (size_t run = 0; i < n; ++i) {
      run = clear(i) ? run + 1 : 0;
      if (run == minClearRun) {
        i -= minClearRun - 1;
        break;
      }
    }
    out.u32(uint32_t(zeros));
    out.u32(uint32_t(i - copied));
    // Copied runs may cross rows: the runs are written row by row.
    for (size_t k = copied; k < i;) {
      const size_t rowEnd = std::min(i, (k / w + 1) * w);
      out.raw(pixel(k), (rowEnd - k) * 4);
      k = rowEnd;
    }
  }
}

// n pixels into cleared memory at to, rows without gaps between them.
bool readPixels(bodyReader& in, uint8_t* to, size_t n) {
  for (size_t i = 0; i < n;) {
    uint32_t zeros, copied;
    if (!in.u32(zeros) || !in.u32(copied) || (zeros == 0 && copied == 0) || zeros > n - i || copied > n - i - zeros) {
      return false;
    }
    i += zeros;
    if (!in.copy(to + i * 4, size_t(copied) * 4)) return false;
    i += copied;
  }
  return true;
}

// The set's frames, and in pixels the bytes of its images.
bool writeSet(bodyWriter& z, const actors::Set& s, uint64_t& pixels) {
  using key = std::tuple<const uint8_t*, int, int, double, double, double>;
  std::map<key, int> seen;
  int64_t budget = maxCacheBytes;
  auto frame = [&](const actors::Frame& f) {
    const imaging::Image& img = f.Image.Base();
    const key k{img.Data(), img.Width(), img.Height(), f.X, f.Y, f.Zoom};
    if (auto it = seen.find(k); it != seen.end()) {
      z.u16(unsigned(it->second));
      return true;
    }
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
    z.u16(unsigned(index));
    z.u16(unsigned(img.Width()));
    z.u16(unsigned(img.Height()));
    z.u16(unsigned(zoom));
    writePixels(z, img);
    return true;
  };
  auto list = [&](const std::vector<actors::Frame>& l) {
    if (l.size() > maxFrames) return false;
    z.u16(unsigned(l.size()));
    return std::all_of(l.begin(), l.end(), frame);
  };
  for (size_t d = 0; d < 8; ++d) {
    z.u16(1);
    if (!frame(s.Idle[d]) || !list(s.Walk[d]) || !list(s.Run[d]) || !list(s.Sit[d])) return false;
  }
  pixels = uint64_t(maxCacheBytes - budget);
  return true;
}

// Sets of up to this many pixel bytes are read into one block of large
// pages. Larger ones are read image by image, into memory the process may
// have freed before: the kernel compacts memory for a hundred large pages
// or more at once while the reader waits, which was measured to outweigh
// the faults saved.
constexpr uint64_t maxBlockBytes = uint64_t(64) << 20;

// The images take the pixel bytes of block in turn, all of them; without a
// block, each image is allocated on its own.
std::optional<actors::Set> readSet(bodyReader& z, const std::shared_ptr<uint8_t[]>& block, uint64_t pixels) {
  std::vector<imaging::Image> images;
  std::vector<int> zooms;
  uint64_t used = 0;
  auto frame = [&](actors::Frame& out) {
    int index;
    if (!z.u16(index) || index > int(images.size())) return false;
    if (index == int(images.size())) {
      int w, h, zoom;
      if (!z.u16(w) || !z.u16(h) || !z.u16(zoom)) return false;
      if (w < 1 || w > maxSide || h < 1 || h > maxSide || zoom < 1 || zoom > maxZoom) return false;
      const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
      if (bytes > pixels - used) return false;
      if (block) {
        uint8_t* at = block.get() + used;
        if (!readPixels(z, at, size_t(w) * size_t(h))) return false;
        images.push_back(imaging::Image::InBlock(block, at, w, h, w * 4));
      } else {
        auto img = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
        if (!img || !readPixels(z, img->Data(), size_t(w) * size_t(h))) return false;
        images.push_back(img->Freeze());
      }
      used += bytes;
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
  if (used != pixels) return std::nullopt;
  return s;
}

// A file is the magic, the XXH3 hash of the body and the pixel bytes of
// its images (both 64 bits, little-endian), and the body; the largest body
// holds every pixel of maxCacheBytes copied, with the counts of its runs
// and frames.
constexpr char magic[4] = {'P', 'O', 'S', '3'};
constexpr size_t headerBytes = sizeof magic + 16;
constexpr uint64_t maxFileBytes = uint64_t(maxCacheBytes) * 3 + (uint64_t(1) << 20);

uint64_t bodyHash(std::span<const uint8_t> body) { return XXH3_64bits(body.data(), body.size()); }

}  // namespace

Digest sha256(const void* data, size_t size) {
  Digest d;
  crypto_hash_sha256(d.data(), static_cast<const unsigned char*>(data), size);
  return d;
}

fs::path compiledPath(const fs::path& folder, int gfx, int zoom, bool animated, const Digest& movie,
                      const raster::Colors& colors) {
  const std::vector<int32_t> cs(colors.begin(), colors.end());
  const std::string text = base::Sprintf("v3 %x %d %d %v %t", std::span<const uint8_t>(movie), gfx, zoom, cs, animated);
  const Digest name = sha256(text.data(), text.size());
  return folder /
         (base::HexEncode(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())) + ".poses");
}

std::optional<actors::Set> readCompiled(const fs::path& path) {
  base::FilePtr f(base::sys::OpenFile(path, "rb"));
  if (!f) return std::nullopt;
  std::error_code ec;
  const uint64_t size = fs::file_size(path, ec);
  uint8_t header[headerBytes];
  if (ec || size > maxFileBytes || std::fread(header, 1, headerBytes, f.get()) != headerBytes ||
      std::memcmp(header, magic, sizeof magic) != 0) {
    return std::nullopt;
  }
  auto le64 = [&](size_t at) {
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | header[at + size_t(k)];
    return v;
  };
  const uint64_t hash = le64(sizeof magic), pixels = le64(sizeof magic + 8);
  if (pixels == 0 || pixels > uint64_t(maxCacheBytes)) return std::nullopt;
  std::shared_ptr<uint8_t[]> block;
  if (pixels <= maxBlockBytes && !(block = base::sys::ClearedBlock(size_t(pixels)))) return std::nullopt;
  bodyReader z(f.get());
  std::optional<actors::Set> s = readSet(z, block, pixels);
  if (!s || !z.endsWith(hash)) return std::nullopt;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return s;
}

void writeCompiled(const fs::path& path, const actors::Set& set) {
  const fs::path folder = path.parent_path();
  if (!base::MakePrivateDir(folder)) return;
  bodyWriter z;
  z.raw(reinterpret_cast<const uint8_t*>(magic), sizeof magic);
  z.bytes.resize(headerBytes);
  uint64_t pixels = 0;
  if (!writeSet(z, set, pixels)) return;
  const uint64_t hash = bodyHash(std::span<const uint8_t>(z.bytes).subspan(headerBytes));
  for (size_t k = 0; k < 8; ++k) {
    z.bytes[sizeof magic + k] = uint8_t(hash >> (8 * k));
    z.bytes[sizeof magic + 8 + k] = uint8_t(pixels >> (8 * k));
  }
  fs::path tmp;
  base::FilePtr f(tempFile(folder, tmp));
  if (!f) return;
  std::error_code ec;
  fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, ec);
  const bool ok = std::fwrite(z.bytes.data(), 1, z.bytes.size(), f.get()) == z.bytes.size();
  const int closed = std::fclose(f.release());
  if (ok && closed == 0) fs::rename(tmp, path, ec);
  if (!ok || closed != 0 || ec) {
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
