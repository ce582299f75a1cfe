// Whitespace-separated tables: the text is read value by value, so rows and
// pairs may span lines.
#include "native/wear/tables.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/imaging/zlib.h"

namespace wear {
namespace {

// Bounds the file as read and, for a compressed table, the inflated text too: 268,435,456 bytes
// each.
constexpr uint64_t maxTableFile = uint64_t(1) << 28;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the values of a text one after the other.
class values {
 public:
  // Holds only a view: the text must outlive this object and stay unchanged while values are read,
  // since the returned pieces point into it.
  explicit values(std::string_view text) : text_(text) {}
  // The next value, empty at the end of the text.
  std::string_view next() {
    while (pos_ < text_.size() && blank(text_[pos_])) ++pos_;
    const size_t from = pos_;
    while (pos_ < text_.size() && !blank(text_[pos_])) ++pos_;
    // At the end of the text the piece is empty. A real value has at least one character, so
    // callers can take an empty one as the end.
    return text_.substr(from, pos_ - from);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

base::Result<int> toInt(std::string_view v) {
  TRY_ASSIGN(int32_t n, base::ParseInt32(v));
  return int(n);
}

// Collects ten more values after first before parsing any, so a row cut short reports the missing
// end even when an earlier value is malformed. The side stays text.
base::Result<row> parseRow(std::string_view first, values& in) {
  std::string_view f[11];
  f[0] = first;
  for (int k = 1; k < 11; ++k) {
    f[k] = in.next();
    if (f[k].empty()) return base::Fail("unexpected EOF");
  }
  row r;
  TRY_ASSIGN(r.p.walk, toInt(f[0]));
  TRY_ASSIGN(r.p.dir, toInt(f[1]));
  TRY_ASSIGN(r.p.index, toInt(f[2]));
  TRY_ASSIGN(r.at.slot, toInt(f[3]));
  r.at.side = std::string(f[4]);
  double* floats[] = {&r.at.a, &r.at.b, &r.at.c, &r.at.d, &r.at.x, &r.at.y};
  for (int k = 0; k < 6; ++k) {
    TRY_ASSIGN(*floats[k], base::ParseFloat(f[5 + k]));
  }
  return r;
}

}  // namespace

bool bareName(std::string_view name) {
  // The explicit length 4 keeps the NUL among the refused characters; a plain literal would end
  // before it. Two dots are refused anywhere, so "a..b" fails as well.
  return !name.empty() && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

base::Result<std::map<int64_t, std::string>> readItems(const std::filesystem::path& path) {
  TRY_ASSIGN(std::string text, base::ReadFile(path, maxTableFile));
  values in(text);
  std::map<int64_t, std::string> out;
  for (std::string_view id = in.next(); !id.empty(); id = in.next()) {
    auto n = base::ParseInt(id);
    if (!n) return base::Failf("%s: %w", base::PathToUTF8(path), n.error());
    const std::string_view name = in.next();
    if (name.empty()) return base::Failf("%s: unexpected EOF", base::PathToUTF8(path));
    out[*n] = std::string(name);
  }
  return out;
}

base::Result<std::vector<row>> readRows(const std::filesystem::path& path, bool compressed) {
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxTableFile));
  if (compressed) {
    imaging::Inflated text = imaging::InflateZlib(data, maxTableFile);
    if (text.err) return base::Failf("%s: %w", base::PathToUTF8(path), text.err);
    // Must happen before in is built, because in keeps a view of data.
    data = std::move(text.data);
  }
  values in(data);
  std::vector<row> out;
  for (std::string_view first = in.next(); !first.empty(); first = in.next()) {
    auto r = parseRow(first, in);
    if (!r) return base::Failf("%s: %w", base::PathToUTF8(path), r.error());
    out.push_back(std::move(*r));
  }
  return out;
}

}  // namespace wear
