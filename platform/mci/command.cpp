/*
 * Splits one command string into a verb, a device and further words, or returns the code of the
 * first problem met. parseCommand walks the text once and hands a quoted second word to quoted,
 * which decodes the escapes and moves the shared position past the closing quote. Whether a verb
 * or keyword exists is left to the caller.
 */
#include "platform/mci/command.h"

#include <cctype>

#include "internal/base/parse.h"
#include "internal/base/utf8.h"

namespace mci {

namespace {

// The set is fixed here, so the locale cannot change what separates words.
bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads n hexadecimal digits at s[pos].
std::expected<uint32_t, Code> hexDigits(std::string_view s, size_t pos, size_t n) {
  // substr would silently return fewer digits at the end of the text, so the length is checked
  // first.
  if (pos + n > s.size()) return std::unexpected(BadQuoting);
  auto v = base::ParseHexUint(s.substr(pos, n), 32);
  if (!v) return std::unexpected(BadQuoting);
  return uint32_t(*v);
}

// A quoted name starting at s[pos] (the opening quote); pos ends after the
// closing quote. The sender escapes quotes and backslashes, so an escaped
// quote is decoded here and the name is then refused by the caller.
std::expected<std::string, Code> quoted(std::string_view s, size_t& pos) {
  std::string out;
  size_t k = pos + 1;
  for (;;) {
    if (k >= s.size()) return std::unexpected(BadQuoting);
    const char c = s[k];
    if (c == '"') break;
    if (c != '\\') {
      out += c;
      ++k;
      continue;
    }
    if (k + 1 >= s.size()) return std::unexpected(BadQuoting);
    const char e = s[k + 1];
    k += 2;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      case 'x': {
        auto v = hexDigits(s, k, 2);
        if (!v) return std::unexpected(v.error());
        out += char(*v);
        k += 2;
        break;
      }
      case 'u':
      case 'U': {
        const size_t n = e == 'u' ? 4 : 8;
        auto v = hexDigits(s, k, n);
        if (!v) return std::unexpected(v.error());
        // Surrogates and values above MaxRune have no valid UTF-8 form.
        if (*v > base::MaxRune || (*v >= 0xD800 && *v <= 0xDFFF)) return std::unexpected(BadQuoting);
        base::AppendRune(out, char32_t(*v));
        k += n;
        break;
      }
      default: return std::unexpected(BadQuoting);
    }
  }
  // Without the check that follows, "a"b would be read as the name a and a separate word b.
  pos = k + 1;
  // The name must end at its closing quote.
  if (pos < s.size() && !space(s[pos])) return std::unexpected(BadQuoting);
  return out;
}

}  // namespace

std::expected<command, Code> parseCommand(std::string_view text) {
  std::vector<std::string> words;
  // A quoted second word keeps its case even when the verb is not open.
  bool nameQuoted = false;
  size_t pos = 0;
  while (pos < text.size()) {
    if (space(text[pos])) {
      ++pos;
      continue;
    }
    // Only the second word may be quoted. A quote anywhere else falls through to the plain word
    // below and is refused there.
    if (text[pos] == '"' && words.size() == 1) {
      auto name = quoted(text, pos);
      if (!name) return std::unexpected(name.error());
      if (name->find('"') != std::string::npos) return std::unexpected(QuoteInName);
      // A std::string can hold the zero byte that \x00 decodes to, but a C string would end at it.
      if (name->find('\0') != std::string::npos) return std::unexpected(BadQuoting);
      words.push_back(std::move(*name));
      nameQuoted = true;
      continue;
    }
    const size_t start = pos;
    while (pos < text.size() && !space(text[pos])) ++pos;
    const std::string_view word = text.substr(start, pos - start);
    if (word.find('"') != std::string_view::npos) return std::unexpected(BadQuoting);
    words.emplace_back(word);
  }
  if (words.empty()) return std::unexpected(UnknownCommand);
  command c;
  c.verb = lower(words[0]);
  // An empty quoted name still counts as a word, so open "" passes here while a lone open does
  // not.
  if (words.size() < 2) return std::unexpected(MissingParameter);
  // File names keep their case; aliases do not.
  c.device = c.verb == "open" || nameQuoted ? words[1] : lower(words[1]);
  for (size_t k = 2; k < words.size(); ++k) c.words.push_back(lower(words[k]));
  return c;
}

}  // namespace mci
