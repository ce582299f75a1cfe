// The timeline: registration x and y, then frame numbers in playing order.
#include "native/props/props.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/imaging/codec.h"

namespace props {

namespace {

namespace fs = std::filesystem;

// A fixed ASCII set keeps the split independent of the locale; the carriage return lets CRLF files
// split like others.
bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into s, so the text must outlive them.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < s.size()) {
    while (pos < s.size() && space(s[pos])) ++pos;
    size_t start = pos;
    while (pos < s.size() && !space(s[pos])) ++pos;
    // Trailing blanks leave start at the end of the text, and no empty word is added.
    if (pos > start) out.push_back(s.substr(start, pos - start));
  }
  return out;
}

}  // namespace

base::Result<std::vector<actors::Frame>> Load(const fs::path& art, int id) {
  fs::path folder = art / "props" / std::to_string(id);
  auto text = base::ReadFile(folder / "timeline.txt");
  if (!text) {
    // Only a missing timeline means a prop that is not animated; other read errors are passed on.
    if (text.error().Is(base::ErrorKind::NotFound)) return std::vector<actors::Frame>{};
    return base::Fail(text.error());
  }
  std::vector<std::string_view> values = words(*text);
  // Two registration values and at least two frames make 4 words; the most is 2048 + 2 = 2050.
  // This also guards the indexing of values below.
  if (values.size() < 4 || values.size() > MaxTimelineFrames + 2) {
    return base::Failf("invalid prop %d timeline length", id);
  }
  auto x = base::ParseFloat(values[0], true);
  auto y = base::ParseFloat(values[1], true);
  // Testing the sum catches infinities and NaN in either value, and also two finite values whose
  // sum overflows.
  if (!x || !y || !std::isfinite(*x + *y)) return base::Failf("invalid prop %d registration", id);

  // Keyed by number, so a picture is read and decoded once however often the timeline repeats it.
  std::map<int, imaging::Image> pictures;
  std::vector<actors::Frame> frames;
  frames.reserve(values.size() - 2);
  for (size_t k = 2; k < values.size(); ++k) {
    auto n = base::ParseInt(values[k]);
    // The range is checked before the narrowing to int.
    if (!n || *n < 0 || *n > MaxFrameNumber) return base::Failf("invalid prop %d frame %q", id, values[k]);
    int number = int(*n);
    auto known = pictures.find(number);
    if (known == pictures.end()) {
      TRY_ASSIGN(std::string png, base::ReadFile(folder / (std::to_string(number) + ".png")));
      auto img = imaging::DecodePNG(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
      if (!img) return base::Failf("prop %d frame %d: %w", id, number, img.error());
      known = pictures.emplace(number, std::move(*img)).first;
    }
    frames.push_back(actors::Frame{known->second, *x, *y, 0});
  }
  return frames;
}

}  // namespace props
