// libFuzzer target over WrapNotice: notices come from the server. The input
// is cut into runs at byte 0x01; the byte after each cut gives the run's
// bold, underline and blue bits. Characters measure by their byte length.
// Every line must fit the width unless it holds a single character, the
// runs of a line must differ from their neighbours, and no text is made up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "internal/base/utf8.h"
#include "native/panels/notice.h"
#include "testkit/fuzz_coverage.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<online::NoticeRun> runs;
  size_t from = 0;
  while (from <= in.size()) {
    size_t cut = in.find('\x01', from);
    if (cut == std::string_view::npos) cut = in.size();
    const std::string_view piece = in.substr(from, cut - from);
    const uint8_t style = piece.empty() ? 0 : uint8_t(piece[0]);
    runs.push_back(
        {std::string(piece.substr(piece.empty() ? 0 : 1)), (style & 1) != 0, (style & 2) != 0, (style & 4) != 0});
    from = cut + 1;
  }
  auto regular = [](std::string_view c) { return double(c.size()); };
  auto bold = [](std::string_view c) { return double(c.size()) * 1.5; };
  const double width = 20;
  const std::vector<panels::NoticeLine> lines = panels::WrapNotice(runs, regular, bold, width);
  require(!lines.empty());
  size_t inputRunes = 0;
  for (const auto& r : runs) inputRunes += r.Text.size();
  size_t outputRunes = 0;
  for (const panels::NoticeLine& l : lines) {
    const size_t n = base::RuneCount(l.Text);
    outputRunes += n;
    require(n <= 1 || l.Width <= width);
    for (size_t k = 1; k < l.Runs.size(); ++k) {
      const auto& a = l.Runs[k - 1];
      const auto& b = l.Runs[k];
      require(a.Bold != b.Bold || a.Underline != b.Underline || a.Blue != b.Blue);
    }
  }
  require(outputRunes <= inputRunes);
  return 0;
}
