// Reading layer records. Each record:
//   byte 0   bits 0-5 walk (0 to 22), bit 6 extended (slots 3 and 4 and
//            indices to 127), bit 7 a slot-0 mask may follow
//   byte 1   dir, byte 2 index
//   3-4, 5-6 width and height, big-endian
//   7        head flag; then head entries (index: signed 32-bit big-endian,
//            colour A R G B) ended by the index FF FF FF FF
//   masks    one presence byte per slot (0 or 1 up to 2 or 4), each
//            followed by width x height bytes when non-zero
#include "native/wear/layers.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/path.h"
#include "internal/imaging/zlib.h"

namespace wear {
namespace {

// A stream that inflates to at most base::MaxLayerBytes never takes much
// more room than that; the slack covers deflate's worst case.
constexpr uint64_t maxLayerFile = base::MaxLayerBytes + base::MaxLayerBytes / 8 + 4096;

class reader {
 public:
  // Short reads name the file: path.
  reader(std::string_view data, std::string path) : data_(data), path_(std::move(path)) {}
  bool done() const { return pos_ == data_.size(); }
  base::Result<std::string_view> take(size_t n) {
    if (data_.size() - pos_ < n) return base::Failf("%s: unexpected EOF", path_);
    std::string_view out = data_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  base::Result<uint8_t> byte() {
    TRY_ASSIGN(std::string_view b, take(1));
    return uint8_t(b[0]);
  }

 private:
  std::string_view data_;
  std::string path_;
  size_t pos_ = 0;
};

uint32_t be32(std::string_view b) {
  return uint32_t(uint8_t(b[0])) << 24 | uint32_t(uint8_t(b[1])) << 16 | uint32_t(uint8_t(b[2])) << 8 |
         uint32_t(uint8_t(b[3]));
}

// A record's mirrored pose, when it serves one.
std::optional<pose> mirror(pose p) {
  if (p.dir == 0 || p.dir == 1 || p.dir == 5) return pose{p.walk, p.dir == 0 ? 4 : p.dir + 2, p.index};
  return std::nullopt;
}

// Reads the head list and masks that follow a record's header h into l,
// whose size is set.
base::Result<> readBody(reader& in, std::string_view h, layers& l) {
  const int64_t cells = int64_t(l.width) * l.height;
  if (h[7] != 0) {
    while (true) {
      TRY_ASSIGN(std::string_view ix, in.take(4));
      if (be32(ix) == 0xFFFFFFFFu) break;
      const int32_t k = int32_t(be32(ix));
      TRY_ASSIGN(std::string_view argb, in.take(4));
      if (k < 0 || k >= cells) return base::Failf("invalid head pixel %d", k);
      l.head.push_back({k, {uint8_t(argb[1]), uint8_t(argb[2]), uint8_t(argb[3]), uint8_t(argb[0])}});
    }
  }
  const uint8_t flags = uint8_t(h[0]);
  const int first = (flags & 0x80) ? 0 : 1, last = (flags & 0x40) ? 4 : 2;
  for (int s = first; s <= last; ++s) {
    TRY_ASSIGN(uint8_t present, in.byte());
    if (present == 0) continue;
    TRY_ASSIGN(std::string_view m, in.take(size_t(cells)));
    l.front[size_t(s)] = std::vector<uint8_t>(m.begin(), m.end());
  }
  return {};
}

}  // namespace

base::Result<layerMap> readLayers(const std::filesystem::path& path) {
  auto data = base::ReadFile(path, maxLayerFile);
  if (!data) {
    if (data.error().Is(base::ErrorKind::NotFound)) return layerMap{};
    return base::Fail(data.error());
  }
  // The records copy what they read, so they take no more than this either.
  imaging::Inflated raw = imaging::InflateZlib(*data, base::MaxLayerBytes);
  if (raw.err) return base::Failf("%s: %w", base::PathToUTF8(path), raw.err);

  layerMap out;
  reader in(raw.data, base::PathToUTF8(path));
  while (!in.done()) {
    auto h = in.take(8);
    if (!h) return base::Fail(h.error());
    const uint8_t flags = uint8_t((*h)[0]);
    const pose p{flags & 0x3F, uint8_t((*h)[1]), uint8_t((*h)[2])};
    layers l;
    l.width = int(uint8_t((*h)[3])) << 8 | uint8_t((*h)[4]);
    l.height = int(uint8_t((*h)[5])) << 8 | uint8_t((*h)[6]);
    const int indices = (flags & 0x40) ? 128 : 48;
    if (l.width < 1 || l.width > maxLayerWidth || l.height < 1 || l.height > maxLayerHeight || p.walk > 22 ||
        p.dir >= 8 || p.index >= indices || out.contains(p)) {
      return base::Failf("invalid equipment mask %v", base::Struct(p.walk, p.dir, p.index));
    }
    TRY(readBody(in, *h, l));
    auto shared = std::make_shared<const layers>(std::move(l));
    out[p] = shared;
    if (auto m = mirror(p)) out[*m] = shared;
  }
  return out;
}

}  // namespace wear
