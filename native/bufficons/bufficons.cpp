/*
 * Loads effect icons through a text index and draws a fighter's effects as a centred row. Prepare
 * parses each line with scanIndexLine, stages the named picture and fills the map from effect id
 * to tile that Icon and Draw look up. It must have succeeded before they can find an icon; until
 * then Icon gives null and Draw adds nothing.
 */
#include "native/bufficons/bufficons.h"

#include <cctype>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/scan.h"
#include "internal/imaging/codec.h"

namespace bufficons {
namespace {

constexpr uint64_t maxIndexFile = uint64_t(1) << 24;
constexpr size_t maxLine = 64 * 1024;
constexpr double iconSize = 20;

// Reads the line as the format "%d %d-%d" is read: each number may follow
// blanks, the space of the format matches any blanks, and text after the
// last number is not looked at.
class scanner {
 public:
  // Keeps a view, so the line must outlive the scanner.
  explicit scanner(std::string_view s) : s_(s) {}
  void blanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
  }
  base::Result<int64_t> number() {
    blanks();
    if (pos_ == s_.size()) return base::Fail("unexpected EOF");
    const size_t from = pos_;
    if (s_[pos_] == '+' || s_[pos_] == '-') ++pos_;
    const size_t digits = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    // A sign without digits ends here.
    if (pos_ == digits) return base::Fail("expected integer");
    int64_t v = 0;
    for (size_t i = digits; i < pos_; ++i) {
      // Checked before multiplying, since signed overflow is undefined. The sign is applied
      // afterwards, so the lowest int64_t value counts as an overflow too.
      if (v > (INT64_MAX - (s_[i] - '0')) / 10) return base::Fail("integer overflow");
      v = v * 10 + (s_[i] - '0');
    }
    return s_[from] == '-' ? -v : v;
  }
  // Skips no blanks, unlike number: "7 12- 3" is read, "7 12 -3" is not.
  base::Result<> literal(char c) {
    if (pos_ == s_.size()) return base::Fail("unexpected EOF");
    if (s_[pos_] != c) return base::Fail("input does not match format");
    ++pos_;
    return {};
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

// "7 12-3" gives 7, 12 and 3. In "712-3" the id takes 712 and the second number -3, so the dash is
// then missing and the line fails.
base::Result<std::tuple<int64_t, int64_t, int64_t>> scanIndexLine(std::string_view line) {
  scanner in(line);
  TRY_ASSIGN(int64_t id, in.number());
  TRY_ASSIGN(int64_t a, in.number());
  TRY(in.literal('-'));
  TRY_ASSIGN(int64_t b, in.number());
  return std::tuple{id, a, b};
}

base::Result<> Icons::Prepare(view::Batch& batch, const std::filesystem::path& art) {
  const std::filesystem::path dir = art / "bufficons";
  TRY_ASSIGN(std::string index, base::ReadFile(dir / "index.txt", maxIndexFile));
  base::LineScanner lines(index, maxLine);
  // Keyed by file name, so a picture named by several lines is read and staged once.
  std::map<std::string, view::TileRef> files;
  std::map<int64_t, view::TileRef> ids;
  while (true) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    auto fields = scanIndexLine(*line);
    if (!fields) return base::Failf("invalid buff icon index %q: %w", *line, fields.error());
    const auto [id, a, b] = *fields;
    // Built from the parsed numbers, so a line with 07-1 looks for 7-1.png.
    const std::string name = base::Sprintf("%d-%d.png", a, b);
    auto it = files.find(name);
    if (it == files.end()) {
      TRY_ASSIGN(std::string data, base::ReadFile(dir / name, uint64_t(1) << 30));
      auto img = imaging::Decode(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
      if (!img) return base::Failf("%s: %w", name, img.error());
      it = files.emplace(name, batch.Add(std::move(*img), 0, 0)).first;
    }
    // When an id is listed twice, the later line wins.
    ids[id] = it->second;
  }
  // Reached after the whole index has loaded; the early returns above leave the old icons
  // untouched.
  byID = std::move(ids);
  return {};
}

view::TileRef Icons::Icon(int64_t effect) const {
  auto it = byID.find(effect);
  return it == byID.end() ? nullptr : it->second;
}

// Works in two passes, because centring needs the number of distinct icons first. Icons keep the
// order in which their effects first appear, and effects without an icon take no place in the row.
void Icons::Draw(view::Batch& batch, const std::vector<online::CombatBuff>& buffs, double x, double y,
                 double scale) const {
  if (scale <= 0 || buffs.empty()) return;
  // The pointers refer to entries of byID, which does not change during the call.
  std::vector<std::pair<const view::TileRef*, int>> row;
  std::vector<int64_t> seen;
  for (const online::CombatBuff& b : buffs) {
    auto it = byID.find(b.ID);
    if (it == byID.end()) continue;
    // seen and row grow together, so k is the position in both.
    size_t k = 0;
    while (k < seen.size() && seen[k] != b.ID) ++k;
    if (k == seen.size()) {
      seen.push_back(b.ID);
      row.push_back({&it->second, 0});
    }
    ++row[k].second;
  }
  const double d = iconSize * scale;
  // Three icons at scale 2 are 40 wide each, so the row starts 60 to the left of x.
  x -= double(row.size()) * d / 2;
  for (const auto& [tile, count] : row) {
    // Drawn before the icon so that it lies behind, shifted right and down by 3 at scale 1. Two or
    // more of an effect give the same single copy.
    if (count > 1) batch.TintedPicture(*tile, 255, 255, 255, 255, x + 3 * scale, y - d + 3 * scale, d, d);
    batch.Picture(*tile, x, y - d, d, d);
    x += d;
  }
}

}  // namespace bufficons
