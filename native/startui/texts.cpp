#include "native/startui/texts.h"

#include <cstring>

#include "internal/base/utf8.h"

namespace startui {
namespace {

bool space(char32_t r) {
  return r == ' ' || r == '\t' || r == '\n' || r == '\v' || r == '\f' || r == '\r' || r == 0x85 || r == 0xA0 ||
         r == 0x1680 || (r >= 0x2000 && r <= 0x200A) || r == 0x2028 || r == 0x2029 || r == 0x202F ||
         r == 0x205F || r == 0x3000;
}

// The words of a paragraph: the runs between runs of white space.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < s.size();) {
    base::Decoded d = base::DecodeRune(s, i);
    const size_t n = d.size > 0 ? size_t(d.size) : 1;
    if (space(d.rune)) {
      if (start != std::string_view::npos) out.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = i;
    }
    i += n;
  }
  if (start != std::string_view::npos) out.push_back(s.substr(start));
  return out;
}

}  // namespace

std::vector<std::string> wrapText(const view::Batch& b, std::string_view s, double width, double scale) {
  std::vector<std::string> lines;
  if (s.empty()) return lines;
  std::string text;
  text.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r') {
      text += s[i];
    } else {
      // CR LF and a lone CR both end a line.
      text += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    }
  }
  size_t from = 0;
  while (true) {
    const size_t nl = text.find('\n', from);
    const std::string_view para =
        std::string_view(text).substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    std::string line;
    for (std::string_view word : words(para)) {
      if (!line.empty()) {
        std::string tried = line + " ";
        tried += word;
        if (b.Width(tried) * scale <= width) {
          line = std::move(tried);
          continue;
        }
        lines.push_back(std::move(line));
        line.clear();
      }
      // The word goes on fresh lines, cut between characters where it
      // does not fit.
      double used = 0;
      for (size_t i = 0; i < word.size();) {
        base::Decoded d = base::DecodeRune(word, i);
        const size_t n = d.size > 0 ? size_t(d.size) : 1;
        const std::string_view ch = word.substr(i, n);
        const double w = b.Width(ch) * scale;
        if (!line.empty() && used + w > width) {
          lines.push_back(std::move(line));
          line.clear();
          used = 0;
        }
        line += ch;
        used += w;
        i += n;
      }
    }
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return lines;
}

void textCache::check(const view::Batch& b) {
  if (b.Glyphs() != glyphs_) {
    glyphs_ = b.Glyphs();
    regular_.clear();
    bold_.clear();
    wrapped_.clear();
  }
}

double textCache::width(const view::Batch& b, std::string_view s, bool bold) {
  check(b);
  table& t = bold ? bold_ : regular_;
  if (auto it = t.find(s); it != t.end()) return it->second;
  if (t.size() > limit) t.clear();
  ++layouts_;
  const double w = bold ? b.BoldWidth(s) : b.Width(s);
  t.emplace(std::string(s), w);
  return w;
}

const std::vector<std::string>& textCache::wrap(const view::Batch& b, std::string_view s, double width, double scale) {
  check(b);
  // The key: the text, then the bytes of the width and the scale.
  key_.assign("w");
  key_ += s;
  key_.append(reinterpret_cast<const char*>(&width), sizeof width);
  key_.append(reinterpret_cast<const char*>(&scale), sizeof scale);
  if (auto it = wrapped_.find(key_); it != wrapped_.end()) return it->second;
  if (wrapped_.size() > limit) wrapped_.clear();
  ++layouts_;
  return wrapped_.emplace(key_, wrapText(b, s, width, scale)).first->second;
}

}  // namespace startui
