#include "native/startui/texts.h"

#include <cstring>

#include "internal/base/strings.h"
#include "internal/base/utf8.h"

namespace startui {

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
    for (std::string_view word : base::Fields(para)) {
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
