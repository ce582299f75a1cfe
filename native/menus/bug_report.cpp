#include "native/menus/bug_report.h"

#include <string_view>

#include "internal/base/utf8.h"
#include "native/ui/keys.h"

namespace menus {

namespace {

// Appends the text's code points by the typing rule: tabs as blanks,
// control characters but the line feed left out, nothing past the limit.
// Carriage-return-line-feed pairs count as one line feed.
void append(std::vector<char32_t>& text, size_t limit, std::string_view s) {
  for (size_t at = 0; at < s.size();) {
    if (text.size() >= limit) return;
    if (s[at] == '\r' && at + 1 < s.size() && s[at + 1] == '\n') {
      ++at;
      continue;
    }
    const base::Decoded d = base::DecodeRune(s, at);
    at += d.size > 0 ? d.size : 1;
    char32_t r = d.rune;
    if (r == '\t') r = ' ';
    if (r != '\n' && (r <= 0x1F || (r >= 0x7F && r <= 0x9F))) continue;
    text.push_back(r);
  }
}

}  // namespace

std::vector<char32_t> typeInto(std::vector<char32_t> text, size_t limit, const window::Input& in) {
  window::Walk(in, [&](const window::Step& st) {
    switch (st.kind) {
      case window::Event::Typed: append(text, limit, st.text); break;
      case window::Event::Paste: append(text, limit, in.Paste()); break;
      case window::Event::Key:
        if (st.key == ui::key::Enter) append(text, limit, "\n");
        if (st.key == ui::key::Backspace && !text.empty()) text.pop_back();
        break;
      case window::Event::Click: break;
    }
  });
  return text;
}

}  // namespace menus
