#include "testkit/art_writer.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "internal/base/bytes.h"
#include "internal/base/format.h"
#include "internal/imaging/zlib.h"

namespace testkit {
namespace {

void chunk(std::string& out, const char* type, const std::string& data) {
  base::AppendBE32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  base::AppendBE32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string num(double v) { return base::Sprintf("%v", v); }

}  // namespace

imaging::Image DotImage(int w, int h, const std::vector<Dot>& dots) {
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  for (const Dot& d : dots) {
    const imaging::RGBA c = d.color;
    m->Set(d.x, d.y,
           {imaging::Premultiply(c.R, c.A), imaging::Premultiply(c.G, c.A), imaging::Premultiply(c.B, c.A), c.A});
  }
  return m->Freeze();
}

imaging::Image StripImage(const std::vector<imaging::Image>& cells) {
  if (cells.empty()) throw std::runtime_error("a strip needs a cell");
  const int w = cells[0].Width(), h = cells[0].Height();
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w * int(cells.size()), h));
  if (!m) throw std::runtime_error(m.error().Message());
  for (size_t j = 0; j < cells.size(); ++j) {
    if (cells[j].Width() != w || cells[j].Height() != h) throw std::runtime_error("strip cells differ in size");
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        m->Set(int(j) * w + x, y, cells[j].At(cells[j].Bounds().Min.X + x, cells[j].Bounds().Min.Y + y));
      }
    }
  }
  return m->Freeze();
}

std::string StraightPNG(int w, int h, const std::vector<imaging::RGBA>& px) {
  if (px.size() != size_t(w) * size_t(h)) throw std::runtime_error("pixel count does not match the size");
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  base::AppendBE32(ihdr, uint32_t(w));
  base::AppendBE32(ihdr, uint32_t(h));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  chunk(out, "IHDR", ihdr);
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';  // filter: none
    for (int x = 0; x < w; ++x) {
      const imaging::RGBA& c = px[size_t(y) * size_t(w) + size_t(x)];
      raw += char(c.R);
      raw += char(c.G);
      raw += char(c.B);
      raw += char(c.A);
    }
  }
  chunk(out, "IDAT", imaging::DeflateZlib(raw));
  chunk(out, "IEND", "");
  return out;
}

std::string SolidMaskPNG(int w, int h, imaging::RGBA straight) {
  return StraightPNG(w, h, std::vector<imaging::RGBA>(size_t(w) * size_t(h), straight));
}

std::string GestureTable(const std::vector<Gesture>& lines) {
  std::string out;
  for (const Gesture& g : lines) out += g.base + " " + g.frames + " " + g.word + "\n";
  return out;
}

std::string ToolTable(const std::vector<std::pair<int64_t, int>>& lines) {
  std::string out;
  for (const auto& [id, anim] : lines) out += base::Sprintf("%d\t%d\n", id, anim);
  return out;
}

std::string WearItems(const std::vector<std::pair<int64_t, std::string>>& items) {
  std::string out;
  for (const auto& [id, name] : items) out += base::Sprintf("%d %s\n", id, name);
  return out;
}

std::string WearTable(const std::vector<WearRow>& rows) {
  std::string out;
  for (const WearRow& r : rows) {
    out += base::Sprintf("%d %d %d %d %s ", r.walk, r.dir, r.index, r.slot, r.side);
    out += num(r.a) + " " + num(r.b) + " " + num(r.c) + " " + num(r.d) + " " + num(r.x) + " " + num(r.y) + "\n";
  }
  return out;
}

std::string WearBattleTable(const std::vector<WearRow>& rows) { return imaging::DeflateZlib(WearTable(rows)); }

std::string LayerBytes(const std::vector<LayerRecord>& records) {
  std::string out;
  for (const LayerRecord& r : records) {
    out += char((r.walk & 63) | (r.extended ? 64 : 0) | (r.slot0 ? 128 : 0));
    out += char(r.dir);
    out += char(r.index);
    out += char((r.width >> 8) & 255);
    out += char(r.width & 255);
    out += char((r.height >> 8) & 255);
    out += char(r.height & 255);
    out += char(r.hasHead ? 1 : 0);
    if (r.hasHead) {
      for (const auto& [index, c] : r.head) {
        base::AppendBE32(out, uint32_t(index));
        out += char(c.A);
        out += char(c.R);
        out += char(c.G);
        out += char(c.B);
      }
      base::AppendBE32(out, 0xFFFFFFFFu);
    }
    for (int s = r.slot0 ? 0 : 1; s <= (r.extended ? 4 : 2); ++s) {
      const auto& m = r.masks[size_t(s)];
      out += char(m ? 1 : 0);
      if (m) out.append(reinterpret_cast<const char*>(m->data()), m->size());
    }
  }
  return out;
}

std::string LayerFile(const std::vector<LayerRecord>& records) { return imaging::DeflateZlib(LayerBytes(records)); }

std::string ZlibZeros(size_t n) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit");
  std::vector<Bytef> zeros(size_t(1) << 16), out(size_t(1) << 16);
  std::string stream;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && n > 0) {
      z.next_in = zeros.data();
      z.avail_in = uInt(std::min(n, zeros.size()));
      n -= z.avail_in;
    }
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    rc = deflate(&z, n == 0 ? Z_FINISH : Z_NO_FLUSH);
    stream.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
  }
  deflateEnd(&z);
  return stream;
}

}  // namespace testkit
