#include "internal/base/utf8.h"

namespace base {

Decoded DecodeRune(std::string_view s, size_t pos) {
  if (pos >= s.size()) return {RuneError, 0};
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  size_t n = s.size() - pos;
  unsigned char c0 = p[0];
  if (c0 < 0x80) return {c0, 1};
  auto cont = [&](size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    if (!cont(1)) return {RuneError, 1};
    return {char32_t((c0 & 0x1F) << 6 | (p[1] & 0x3F)), 2};
  }
  if (c0 >= 0xE0 && c0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return {RuneError, 1};
    char32_t r = char32_t((c0 & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    if (r < 0x800 || (r >= 0xD800 && r <= 0xDFFF)) return {RuneError, 1};
    return {r, 3};
  }
  if (c0 >= 0xF0 && c0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return {RuneError, 1};
    char32_t r = char32_t((c0 & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F));
    if (r < 0x10000 || r > MaxRune) return {RuneError, 1};
    return {r, 4};
  }
  return {RuneError, 1};
}

Decoded DecodeLastRune(std::string_view s, size_t end) {
  if (end == 0 || end > s.size()) return {RuneError, 0};
  size_t start = end - 1;
  // A rune is at most four bytes: step back over continuation bytes.
  size_t limit = end >= 4 ? end - 4 : 0;
  while (start > limit && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  Decoded d = DecodeRune(s, start);
  if (start + d.size != end) return {RuneError, 1};
  return d;
}

void AppendRune(std::string& out, char32_t r) {
  if (r > MaxRune || (r >= 0xD800 && r <= 0xDFFF)) r = RuneError;
  if (r < 0x80) {
    out += char(r);
  } else if (r < 0x800) {
    out += char(0xC0 | (r >> 6));
    out += char(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    out += char(0xE0 | (r >> 12));
    out += char(0x80 | ((r >> 6) & 0x3F));
    out += char(0x80 | (r & 0x3F));
  } else {
    out += char(0xF0 | (r >> 18));
    out += char(0x80 | ((r >> 12) & 0x3F));
    out += char(0x80 | ((r >> 6) & 0x3F));
    out += char(0x80 | (r & 0x3F));
  }
}

std::string EncodeRune(char32_t r) {
  std::string s;
  AppendRune(s, r);
  return s;
}

bool ValidUTF8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    Decoded d = DecodeRune(s, i);
    if (d.rune == RuneError && d.size == 1) return false;
    i += d.size;
  }
  return true;
}

size_t RuneCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += DecodeRune(s, i).size) ++n;
  return n;
}

size_t UTF16Len(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    Decoded d = DecodeRune(s, i);
    n += d.rune >= 0x10000 ? 2 : 1;
    i += d.size;
  }
  return n;
}

std::string ToValidUTF8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    Decoded d = DecodeRune(s, i);
    if (d.rune == RuneError && d.size == 1) {
      AppendRune(out, RuneError);
    } else {
      out.append(s.substr(i, d.size));
    }
    i += d.size;
  }
  return out;
}

std::string FromUTF16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = RuneError;
    }
    AppendRune(out, c);
  }
  return out;
}

std::u16string ToUTF16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (auto [r, at, size] : Runes(s)) {
    (void)at;
    (void)size;
    if (r >= 0x10000) {
      r -= 0x10000;
      out += char16_t(0xD800 + (r >> 10));
      out += char16_t(0xDC00 + (r & 0x3FF));
    } else {
      out += char16_t(r);
    }
  }
  return out;
}

}  // namespace base
