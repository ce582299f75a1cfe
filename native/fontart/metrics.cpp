// Reading the eight numbers of a metrics line.
#include "native/fontart/metrics.h"

#include <array>

#include "internal/base/parse.h"

namespace fontart {
namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

}  // namespace

// The fields are views into line, so nothing is copied while splitting, and text after the eighth
// field is not looked at.
std::optional<MetricsLine> ParseMetricsLine(std::string_view line) {
  std::array<std::string_view, 8> f;
  size_t n = 0, at = 0;
  while (n < f.size()) {
    while (at < line.size() && space(line[at])) ++at;
    // Reached when the line ends before eight fields, which includes an empty or blank line.
    if (at == line.size()) return std::nullopt;
    const size_t start = at;
    while (at < line.size() && !space(line[at])) ++at;
    f[n++] = line.substr(start, at - start);
  }
  MetricsLine m;
  // The order of these pointers is the column order of the table; the three decimals follow from
  // field 5.
  int64_t* ints[] = {&m.Code, &m.X, &m.Y, &m.Width, &m.Height};
  for (size_t i = 0; i < 5; ++i) {
    auto v = base::ParseInt(f[i]);
    if (!v) return std::nullopt;
    *ints[i] = *v;
  }
  double* floats[] = {&m.OffsetX, &m.OffsetY, &m.Advance};
  for (size_t i = 0; i < 3; ++i) {
    auto v = base::ParseFloat(f[5 + i]);
    if (!v) return std::nullopt;
    *floats[i] = *v;
  }
  return m;
}

bool MetricsLine::InsideSheet(const base::Rectangle& sheet) const {
  // Width is known to be positive before it is subtracted, and X + Width is not formed, since it
  // could overflow for numbers read from a file.
  return Width > 0 && Height > 0 && X >= sheet.Min.X && Y >= sheet.Min.Y && X <= sheet.Max.X - Width &&
         Y <= sheet.Max.Y - Height;
}

base::Rectangle MetricsLine::Rect() const {
  return base::Rectangle::Rect(int(X), int(Y), int(X + Width), int(Y + Height));
}

}  // namespace fontart
