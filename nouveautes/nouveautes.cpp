// Note dates through one expression compiled at start-up, and the field
// escaping in one pass over the bytes.
#include "nouveautes/nouveautes.h"

#include <array>

#include "internal/base/regex.h"

namespace nouveautes {

namespace {

// The time group is tried before the slug, so a time-shaped segment right
// after the date is read as the time even when its numbers are out of
// range; the range is checked afterwards.
const base::Regex noteID = base::Regex::Must(R"(^(\d{4})-(\d{2})-(\d{2})(?:-(\d{2})h(\d{2}))?(-[a-z0-9-]+)?\.md$)");

constexpr std::array<std::string_view, 12> months = {"janvier",   "février", "mars",     "avril",
                                                     "mai",       "juin",    "juillet",  "août",
                                                     "septembre", "octobre", "novembre", "décembre"};

int twoDigits(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

std::string_view withoutOneZero(std::string_view s) { return s.starts_with('0') ? s.substr(1) : s; }

}  // namespace

std::string Date(std::string_view id) {
  auto m = noteID.FindFull(std::string(id) + ".md");
  if (!m) return "";
  const auto& g = *m;
  const int month = twoDigits(g[2]);
  if (month < 1 || month > 12) return "";
  std::string out = std::string(withoutOneZero(g[3])) + " " + std::string(months[size_t(month - 1)]) + " " + g[1];
  if (!g[4].empty()) {
    if (twoDigits(g[4]) > 23 || twoDigits(g[5]) > 59) return "";
    out += " à " + std::string(withoutOneZero(g[4])) + " h " + g[5];
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case '|': out += "%7C"; break;
      case '\n': out += "%0A"; break;
      case '\r':
      case '\0': break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("%25")) {
      out += '%';
    } else if (rest.starts_with("%7C") || rest.starts_with("%7c")) {
      out += '|';
    } else if (rest.starts_with("%0A") || rest.starts_with("%0a")) {
      out += '\n';
    } else {
      out += text[i++];
      continue;
    }
    i += 3;
  }
  return out;
}

}  // namespace nouveautes
