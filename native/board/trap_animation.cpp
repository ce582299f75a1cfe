// Loading the trap animation: a small metadata file (frame count, rate and
// the frames' draw offset) and one PNG a frame.
#include "native/board/trap_animation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/board/draw.h"

namespace board {

namespace {

// Also bounds how many files Prepare opens, since the count is checked before the loop over the
// frames.
constexpr int64_t maxFrames = 256;
constexpr double maxRate = 120;
// The metadata holds four numbers; anything near this size is not it.
constexpr uint64_t maxMetadata = 64 * 1024;
// A frame is a small picture.
constexpr uint64_t maxFrameFile = 16 << 20;

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The first n white-space separated words of text; fewer when it has fewer.
std::vector<std::string_view> words(std::string_view text, size_t n) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (out.size() < n) {
    while (i < text.size() && space(text[i])) ++i;
    // Trailing white space ends here without adding an empty word.
    if (i == text.size()) break;
    const size_t from = i;
    while (i < text.size() && !space(text[i])) ++i;
    out.push_back(text.substr(from, i - from));
  }
  return out;
}

struct metadata {
  int64_t count = 0;
  double rate = 0, x = 0, y = 0;
};

// Line breaks count as plain separators: "3 12.5\n-2 -1.5\n" gives 3 frames at rate 12.5 with
// offset (-2, -1.5). Words after the fourth are ignored.
base::Result<metadata> parseMetadata(std::string_view text) {
  const base::Error invalid = base::Error::New("invalid trap animation metadata");
  const std::vector<std::string_view> w = words(text, 4);
  if (w.size() < 4) return base::Fail(invalid);
  auto count = base::ParseInt(w[0]);
  auto rate = base::ParseFloat(w[1]);
  auto x = base::ParseFloat(w[2]);
  auto y = base::ParseFloat(w[3]);
  if (!count || !rate || !x || !y) return base::Fail(invalid);
  // The form !(rate > 0) also turns away NaN, which a test for rate <= 0 would let through.
  if (*count < 1 || *count > maxFrames || !(*rate > 0) || *rate > maxRate) return base::Fail(invalid);
  return metadata{*count, *rate, *x, *y};
}

}  // namespace

// Elapsed time becomes a frame number by truncation, then is held to the valid range: with 3
// frames at rate 10, 250 ms gives 2.5 and so frame 2, while 300 ms gives 3 and is held at 2. A
// negative time gives frame 0. Clamping happens before the conversion to int, so a very long time
// cannot overflow it.
int trapFrame(const trapAnimation& a, base::Duration elapsed) {
  if (a.frames.empty()) return -1;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  const double k = std::trunc(seconds * a.rate);
  const double last = double(a.frames.size() - 1);
  return int(std::clamp(k, 0.0, last));
}

// The metadata decides whether there is an animation at all: when it is not found the result is
// empty and no error, while another read failure, bad numbers or a missing frame fail the whole
// load.
base::Result<trapAnimation> Prepare(view::Batch& b, const std::filesystem::path& artwork) {
  const std::filesystem::path folder = artwork / "trap";
  auto text = base::ReadFile(folder / "animation.txt", maxMetadata);
  if (!text) {
    if (text.error().Is(base::ErrorKind::NotFound)) return trapAnimation{};
    return base::Fail(text.error());
  }
  TRY_ASSIGN(metadata meta, parseMetadata(*text));
  trapAnimation loaded{.frames = {}, .rate = meta.rate};
  for (int64_t i = 0; i < meta.count; ++i) {
    // Frames are numbered from 0 without gaps, so a count of 3 needs 0.png, 1.png and 2.png.
    const std::filesystem::path path = folder / base::Sprintf("%d.png", i);
    TRY_ASSIGN(std::string data, base::ReadFile(path, maxFrameFile));
    auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    if (!img) return base::FailWrap(base::PathToUTF8(path), img.error());
    // Every frame gets the same draw offset, and the order of adding is the order that trapFrame's
    // index relies on.
    loaded.frames.push_back(b.Add(std::move(*img), meta.x, meta.y));
  }
  return loaded;
}

}  // namespace board
