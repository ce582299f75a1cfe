// Offsets file, picture choice with fallback, PNG decoding.
#include "native/assets/frame.h"

#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

// Tests six ASCII characters directly, so the result does not depend on the C locale as
// std::isspace does.
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The first whitespace-separated token at or after pos, moving pos past it.
std::string_view token(std::string_view s, size_t& pos) {
  while (pos < s.size() && space(s[pos])) ++pos;
  size_t start = pos;
  while (pos < s.size() && !space(s[pos])) ++pos;
  // When only whitespace is left, start has reached the end and the view is empty; scanOffsets
  // takes that as the end of the text.
  return s.substr(start, pos - start);
}

// The two leading numbers of an offsets file; the rest is ignored.
base::Result<std::pair<double, double>> scanOffsets(std::string_view text) {
  size_t pos = 0;
  double v[2];
  for (int k = 0; k < 2; ++k) {
    std::string_view t = token(text, pos);
    if (t.empty()) return base::Fail(base::Error::New(k == 0 ? "EOF" : "unexpected EOF", base::ErrorKind::EndOfFile));
    TRY_ASSIGN(v[k], base::ParseFloat(t));
  }
  return std::pair{v[0], v[1]};
}

}  // namespace

base::Result<Placed> LoadFrame(const fs::path& art, std::string_view kind, int id, int frame) {
  // Checked before any path is built, because kind becomes a folder name below art.
  if (kind != "g" && kind != "o") return base::Failf("unknown artwork type %q", kind);
  fs::path stem = art / kind / std::to_string(id);
  TRY_ASSIGN(std::string offsets, base::ReadFile(base::PathToUTF8(stem) + ".txt"));
  auto xy = scanOffsets(offsets);
  if (!xy) return base::Failf("offsets for %s: %w", base::PathToUTF8(stem), xy.error());

  fs::path picture = stem;
  // A placeholder: every frame number is either above 1 or below 2, so one of the reads below
  // replaces it.
  base::Result<std::string> png = base::Fail("no picture");
  if (frame > 1) {
    picture = base::PathToUTF8(stem) + "-" + std::to_string(frame);
    png = base::ReadFile(base::PathToUTF8(picture) + ".png");
  }
  // Only a missing numbered picture falls back to the plain one. Another read error on
  // ID-FRAME.png is returned, so an unreadable picture is not hidden behind frame 1.
  if (frame < 2 || (!png && png.error().Is(base::ErrorKind::NotFound))) {
    picture = stem;
    png = base::ReadFile(base::PathToUTF8(picture) + ".png");
  }
  // With both pictures missing, the error is that of the plain one: frame 4 of id 12 reports
  // 12.png, not 12-4.png.
  if (!png) return base::Fail(png.error());
  auto img = imaging::DecodePNG(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png->data()), png->size()));
  // picture names the file that was really read, which after a fallback differs from what the
  // frame number suggests.
  if (!img) return base::Failf("decode %s frame %d: %w", base::PathToUTF8(picture), frame, img.error());
  return Placed{std::move(*img), xy->first, xy->second};
}

}  // namespace assets
