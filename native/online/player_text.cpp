// What a player's chat line shows: talking-item lines and the word filter.
#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/online/catalogue.h"

namespace online {

namespace {

bool letterOrMark(char32_t r) {
  auto c = base::CategoryOf(r);
  return c == base::Category::Letter || c == base::Category::Mark;
}

// Splits the text into runs of letters and marks and looks each run up whole, so a listed word
// inside a longer one is left alone. What lies between runs is copied as it stands, undecodable
// bytes included.
std::string starFiltered(std::string_view text, const messageTable& table) {
  std::string out;
  size_t k = 0;
  while (k < text.size()) {
    auto d = base::DecodeRune(text, k);
    if (!letterOrMark(d.rune) || (d.rune == base::RuneError && d.size == 1)) {
      out.append(text.substr(k, d.size));
      k += d.size;
      continue;
    }
    size_t end = k, runes = 0;
    while (end < text.size()) {
      auto e = base::DecodeRune(text, end);
      if (!letterOrMark(e.rune) || (e.rune == base::RuneError && e.size == 1)) break;
      end += e.size;
      ++runes;
    }
    std::string_view word = text.substr(k, end - k);
    if (!table.lookup("filter:" + base::ToLower(word)).empty()) {
      // One star per rune, not per byte: a two-byte "é" gives a single star.
      out.append(runes, '*');
    } else {
      out.append(word);
    }
    k = end;
  }
  return out;
}

}  // namespace

std::string PlayerText(std::string_view text, int64_t speaker, bool filter, bool speaking) {
  auto table = messages();
  // Five bytes leave at least one between the two markers; "****" is ordinary text.
  if (text.size() >= 5 && text.starts_with("**") && text.ends_with("**")) {
    if (auto n = base::ParseInt(text.substr(2, text.size() - 4))) {
      int64_t line;
      // The speaker is subtracted from the number: "**12**" from speaker 5 looks up "speaking:7".
      // An overflowing difference gives an empty line.
      if (!speaking || !table || __builtin_sub_overflow(*n, speaker, &line)) return "";
      return std::string(table->lookup("speaking:" + std::to_string(line)));
    }
  }
  if (!filter || !table) return std::string(text);
  return starFiltered(text, *table);
}

}  // namespace online
