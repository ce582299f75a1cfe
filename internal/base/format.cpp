/*
 * Turns printf-like format strings and type-tagged arguments into text, and also quotes strings
 * and prints durations and floating-point numbers on their own. The central loop reads one
 * directive at a time into a Spec, takes the next argument and hands both to formatOne, which
 * picks a text builder by type and verb; pad then applies the width. A directive that does not fit
 * its argument does not fail: a marker beginning with "%!" is written into the result instead.
 * VSprintf and VErrorf share this loop, and VErrorf also keeps the first %w argument as the cause
 * of the new error.
 */
#include "internal/base/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace base {
namespace {

constexpr char hexLower[] = "0123456789abcdef";
constexpr char hexUpper[] = "0123456789ABCDEF";

// -1 means "not given" for width and prec. It must stay distinct from 0, since "%.0s" prints
// nothing while "%s" prints the whole string.
struct Spec {
  bool plus = false, minus = false, sharp = false, space = false, zero = false;
  int width = -1;
  int prec = -1;
};

// width is the number of input bytes the rune was decoded from and rawByte the first of them.
// QuoteRune, which has no input bytes, passes 0 for both.
void appendQuotedRune(std::string& out, char32_t r, size_t width, unsigned char rawByte, char quote) {
  // One byte that decodes to RuneError is invalid UTF-8, so the byte itself is shown, 0xFF as
  // \xff. A real U+FFFD in the input takes three bytes and does not come here.
  if (width == 1 && r == RuneError) {
    out += "\\x";
    out += hexLower[rawByte >> 4];
    out += hexLower[rawByte & 15];
    return;
  }
  // Only the quote in use is escaped: an apostrophe inside double quotes goes on to the checks
  // below.
  if (r == char32_t(quote) || r == '\\') {
    out += '\\';
    out += char(r);
    return;
  }
  if (IsPrint(r)) {
    AppendRune(out, r);
    return;
  }
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
    default: break;
  }
  if (r < ' ' || r == 0x7F) {
    out += "\\x";
    out += hexLower[(r >> 4) & 15];
    out += hexLower[r & 15];
  } else if (r > MaxRune || (r >= 0xD800 && r <= 0xDFFF)) {
    out += "\\ufffd";
  } else if (r < 0x10000) {
    out += "\\u";
    // Shifts of 12, 8, 4 and 0 give exactly four digits, leading zeros included; the \U form below
    // starts at 28 and gives eight.
    for (int s = 12; s >= 0; s -= 4) out += hexLower[(r >> s) & 15];
  } else {
    out += "\\U";
    for (int s = 28; s >= 0; s -= 4) out += hexLower[(r >> s) & 15];
  }
}

// Counts the width in runes, not bytes, so "é" at width 3 gets two spaces although it is two bytes
// long. Text wider than the width is never cut.
void pad(std::string& out, std::string_view body, const Spec& sp, bool numeric) {
  int len = int(RuneCount(body));
  if (sp.width <= len) {
    out += body;
    return;
  }
  int fill = sp.width - len;
  // Tested before zero, so left alignment wins when both flags are given, and the fill is then
  // spaces.
  if (sp.minus) {
    out += body;
    out.append(size_t(fill), ' ');
  } else if (sp.zero && numeric) {
    // Zeros go after the sign.
    size_t signLen = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
    // For -42 with "%06d" the fill is 3: the sign goes out first, then "000", then "42", giving
    // "-00042".
    out += body.substr(0, signLen);
    out.append(size_t(fill), '0');
    out += body.substr(signLen);
  } else {
    out.append(size_t(fill), ' ');
    out += body;
  }
}

// Builds the number backwards, lowest digit first, and reverses it at the end. That is why the
// base prefixes are spelled "x0" and "b0": -255 in base 16 with sharp collects "ff", "x0", "-" and
// comes out as "-0xff".
std::string intText(bool negative, uint64_t mag, int base, bool upper, const Spec& sp) {
  std::string digits;
  const char* table = upper ? hexUpper : hexLower;
  // The test comes after the body so that 0 still yields one digit.
  do {
    digits += table[mag % unsigned(base)];
    mag /= unsigned(base);
  } while (mag != 0);
  if (sp.prec >= 0) {
    while (int(digits.size()) < sp.prec) digits += '0';
    // An explicit precision of 0 prints the value zero as no digits at all.
    if (sp.prec == 0 && digits == "0") digits.clear();
  }
  if (sp.sharp) {
    if (base == 16) digits += upper ? "X0" : "x0";
    if (base == 8 && digits.back() != '0') digits += '0';
    if (base == 2) digits += "b0";
  }
  // A minus sign goes before the plus flag, and plus before space, so at most one sign character
  // is added.
  if (negative) {
    digits += '-';
  } else if (sp.plus) {
    digits += '+';
  } else if (sp.space) {
    digits += ' ';
  }
  return std::string(digits.rbegin(), digits.rend());
}

// prec limits the runes read from s, not the characters written: "a", a line feed and "b" with a
// limit of 2 give the quoted text "a\n", the escape counting as one.
std::string quoteText(std::string_view s, int prec) {
  std::string out = "\"";
  int runes = 0;
  for (size_t i = 0; i < s.size();) {
    if (prec >= 0 && runes == prec) break;
    Decoded d = DecodeRune(s, i);
    appendQuotedRune(out, d.rune, d.size, static_cast<unsigned char>(s[i]), '"');
    i += d.size;
    ++runes;
  }
  out += '"';
  return out;
}

// Cuts between runes, never inside one: "été" with prec 2 keeps "ét", which is three bytes. A
// negative prec keeps everything.
std::string truncRunes(std::string_view s, int prec) {
  if (prec < 0) return std::string(s);
  size_t i = 0;
  for (int n = 0; n < prec && i < s.size(); ++n) i += DecodeRune(s, i).size;
  return std::string(s.substr(0, i));
}

std::string hexText(std::string_view b, bool upper, const Spec& sp) {
  const char* table = upper ? hexUpper : hexLower;
  std::string out;
  size_t n = b.size();
  // The precision counts input bytes, not hex digits: "%.2x" of "abc" gives "6162", and with the
  // space flag "61 62".
  if (sp.prec >= 0 && size_t(sp.prec) < n) n = size_t(sp.prec);
  for (size_t k = 0; k < n; ++k) {
    if (sp.space && k) out += ' ';
    // Without the cast a byte from 0x80 up could be a negative char and index outside the table.
    auto c = static_cast<unsigned char>(b[k]);
    out += table[c >> 4];
    out += table[c & 15];
  }
  return out;
}

std::string floatText(double v, char verb, const Spec& sp) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? (sp.plus ? "+Inf" : "+Inf") : "-Inf";
  std::string body;
  // Without a precision, v and g print the shortest text that reads back as the same number. The
  // other verbs, and v or g with a precision, go through snprintf, where a missing precision means
  // 6.
  if ((verb == 'v' || verb == 'g') && sp.prec < 0) {
    body = FormatFloat(v);
  } else {
    char fmt[16];
    // snprintf knows no verb v, so it is printed as g.
    char conv = verb == 'v' ? 'g' : verb;
    int prec = sp.prec >= 0 ? sp.prec : 6;
    // Builds a format such as "%.*f" or "%#.*f". The precision stays a separate argument and the
    // width is left to pad, which counts runes.
    std::snprintf(fmt, sizeof fmt, "%%%s.*%c", sp.sharp ? "#" : "", conv);
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, fmt, prec, v);
    if (n < 0) return "%!(BADFLOAT)";
    // snprintf returns the full length without the terminator, so a result of 512 or more was cut
    // and is printed again at full size. 1e308 with "%.300f" needs 610 characters: 309 digits, the
    // point and 300 decimals.
    if (size_t(n) >= sizeof buf) {
      // One byte more for the terminator, which the resize below drops again.
      std::string big(size_t(n) + 1, '\0');
      std::snprintf(big.data(), big.size(), fmt, prec, v);
      big.resize(size_t(n));
      body = std::move(big);
    } else {
      body.assign(buf, size_t(n));
    }
  }
  if (!body.empty() && body[0] != '-') {
    if (sp.plus) body.insert(body.begin(), '+');
    else if (sp.space) body.insert(body.begin(), ' ');
  }
  return body;
}

// These names appear only in the "%!" markers for wrong verbs and for surplus arguments.
std::string typeName(const FormatArg& a) {
  switch (a.type()) {
    case FormatArg::Type::Int: return "int";
    case FormatArg::Type::Uint: return "uint";
    case FormatArg::Type::Float: return "float64";
    case FormatArg::Type::Bool: return "bool";
    case FormatArg::Type::Str: return "string";
    case FormatArg::Type::Bytes: return "[]uint8";
    case FormatArg::Type::RuneT: return "int32";
    case FormatArg::Type::Err: return "error";
    case FormatArg::Type::Pt: return "Point";
    case FormatArg::Type::Rect: return "Rectangle";
    case FormatArg::Type::Dur: return "Duration";
    case FormatArg::Type::Txt: return "value";
  }
  return "?";
}

// The value's text with no flags, width or precision applied. formatOne pads or quotes it for
// several types, and the markers show it as it is.
std::string plainValue(const FormatArg& a) {
  switch (a.type()) {
    case FormatArg::Type::Int: return std::to_string(a.i());
    case FormatArg::Type::Uint: return std::to_string(a.u());
    case FormatArg::Type::RuneT: return std::to_string(a.i());
    case FormatArg::Type::Float: return FormatFloat(a.f());
    case FormatArg::Type::Bool: return a.i() ? "true" : "false";
    case FormatArg::Type::Str: return std::string(a.s());
    case FormatArg::Type::Txt: return std::string(a.s());
    // Bytes are listed as decimal numbers: the two bytes "ab" give "[97 98]".
    case FormatArg::Type::Bytes: {
      std::string out = "[";
      for (size_t k = 0; k < a.s().size(); ++k) {
        if (k) out += ' ';
        out += std::to_string(static_cast<unsigned char>(a.s()[k]));
      }
      return out + "]";
    }
    // The pointer is followed without a test, so an Err argument must point to an Error; one that
    // holds no error prints as "<nil>".
    case FormatArg::Type::Err: return a.err()->ok() ? "<nil>" : a.err()->Message();
    case FormatArg::Type::Pt: return "(" + std::to_string(a.pt().X) + "," + std::to_string(a.pt().Y) + ")";
    case FormatArg::Type::Rect: {
      const Rectangle& r = a.rect();
      return "(" + std::to_string(r.Min.X) + "," + std::to_string(r.Min.Y) + ")-(" + std::to_string(r.Max.X) + "," +
             std::to_string(r.Max.Y) + ")";
    }
    case FormatArg::Type::Dur: return FormatDuration(std::chrono::nanoseconds(a.i()));
  }
  return "";
}

// For example the verb s with the integer 5 gives "%!s(int=5)".
std::string badVerb(char verb, const FormatArg& a) {
  return std::string("%!") + verb + "(" + typeName(a) + "=" + plainValue(a) + ")";
}

void formatOne(std::string& out, char verb, const Spec& sp, const FormatArg& a) {
  using T = FormatArg::Type;
  switch (a.type()) {
    case T::Int:
    case T::Uint:
    case T::RuneT: {
      bool neg = a.type() != T::Uint && a.i() < 0;
      // Negates in unsigned arithmetic, because the smallest int64 has no positive counterpart: it
      // becomes 9223372036854775808, where a signed negation would overflow.
      uint64_t mag = a.type() == T::Uint ? a.u() : (neg ? uint64_t(0) - uint64_t(a.i()) : uint64_t(a.i()));
      switch (verb) {
        case 'v':
        case 'd': pad(out, intText(neg, mag, 10, false, sp), sp, true); return;
        case 'x': pad(out, intText(neg, mag, 16, false, sp), sp, true); return;
        case 'X': pad(out, intText(neg, mag, 16, true, sp), sp, true); return;
        case 'o': pad(out, intText(neg, mag, 8, false, sp), sp, true); return;
        case 'b': pad(out, intText(neg, mag, 2, false, sp), sp, true); return;
        // Negative values and those above MaxRune become RuneError before the narrowing to
        // char32_t, which could otherwise turn them into some unrelated character.
        case 'c': pad(out, EncodeRune(neg || mag > MaxRune ? RuneError : char32_t(mag)), sp, false); return;
        case 'q': pad(out, QuoteRune(neg || mag > MaxRune ? RuneError : char32_t(mag)), sp, false); return;
        case 'U': {
          std::string body = "U+";
          // Uses an empty Spec so that flags and precision do not reach the digits; the width is
          // applied to the whole text below. 0x41 becomes "41", is filled up to four digits and
          // prints as "U+0041".
          std::string hex = intText(false, mag, 16, true, Spec{});
          while (hex.size() < 4) hex.insert(hex.begin(), '0');
          pad(out, body + hex, sp, false);
          return;
        }
        case 'f':
        case 'e':
        case 'g':
        case 'F':
        case 'E':
        // Integers accept the floating-point verbs, so 5 with "%f" prints "5.000000". Magnitudes
        // above 2^53 may be rounded by the conversion to double.
        case 'G': pad(out, floatText(neg ? -double(mag) : double(mag), verb, sp), sp, true); return;
        default: out += badVerb(verb, a); return;
      }
    }
    case T::Float:
      switch (verb) {
        case 'v':
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': pad(out, floatText(a.f(), verb, sp), sp, true); return;
        default: out += badVerb(verb, a); return;
      }
    case T::Bool:
      if (verb == 'v' || verb == 't') {
        pad(out, a.i() ? "true" : "false", sp, false);
      } else {
        out += badVerb(verb, a);
      }
      return;
    case T::Str:
    case T::Txt:
    case T::Bytes:
      switch (verb) {
        case 'v':
          // With v, bytes print as a list of numbers; strings go on to the s case, where the
          // precision can shorten them.
          if (a.type() == T::Bytes) {
            pad(out, plainValue(a), sp, false);
            return;
          }
          [[fallthrough]];
        case 's': pad(out, truncRunes(a.s(), sp.prec), sp, false); return;
        case 'q': pad(out, quoteText(a.s(), sp.prec), sp, false); return;
        case 'x': pad(out, hexText(a.s(), false, sp), sp, false); return;
        case 'X': pad(out, hexText(a.s(), true, sp), sp, false); return;
        default: out += badVerb(verb, a); return;
      }
    case T::Err:
      switch (verb) {
        case 'v':
        case 's':
        // Here w is plain text like v and s; the link to the cause was already noted in run.
        case 'w': pad(out, truncRunes(plainValue(a), sp.prec), sp, false); return;
        case 'q': pad(out, quoteText(plainValue(a), sp.prec), sp, false); return;
        default: out += badVerb(verb, a); return;
      }
    case T::Pt:
    case T::Rect:
    case T::Dur:
      if (verb == 'v' || verb == 's') {
        // The precision has no effect on these types with v or s; only the width counts.
        pad(out, plainValue(a), sp, false);
      } else if (verb == 'd' && a.type() == T::Dur) {
        // With d a duration prints as its bare count of nanoseconds, so 1.5ms gives "1500000".
        pad(out, intText(a.i() < 0, a.i() < 0 ? uint64_t(0) - uint64_t(a.i()) : uint64_t(a.i()), 10, false, sp), sp,
            true);
      } else if (verb == 'q') {
        pad(out, quoteText(plainValue(a), sp.prec), sp, false);
      } else {
        out += badVerb(verb, a);
      }
      return;
  }
}

// argi moves forward through args and is shared by "*" widths, "*" precisions and verbs, so the
// arguments must stand in the order in which the format uses them. wrapped may be null when the
// caller has no use for a cause.
std::string run(std::string_view format, std::span<const FormatArg> args, const Error** wrapped) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  size_t argi = 0;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (c != '%') {
      // Copies the plain text up to the next "%" in one piece, and the loop goes on from there.
      size_t next = format.find('%', i);
      if (next == std::string_view::npos) next = format.size();
      out.append(format.substr(i, next - i));
      i = next;
      continue;
    }
    ++i;
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    Spec sp;
    // Flags may come in any order and repeat. A "0" read here is the flag and not part of the
    // width: "%05d" gives zero and a width of 5.
    for (; i < format.size(); ++i) {
      char f = format[i];
      if (f == '+') sp.plus = true;
      else if (f == '-') sp.minus = true;
      else if (f == '#') sp.sharp = true;
      else if (f == ' ') sp.space = true;
      else if (f == '0') sp.zero = true;
      else break;
    }
    auto number = [&](int& dst) {
      if (i < format.size() && format[i] == '*') {
        ++i;
        // An argument of another type is not consumed: the marker is written and the same argument
        // then serves the verb.
        if (argi < args.size() && args[argi].type() == FormatArg::Type::Int) {
          dst = int(args[argi++].i());
          // The address tells a width from a precision. A width of -8 means left-aligned in 8
          // columns.
          if (dst < 0 && &dst == &sp.width) {
            sp.minus = true;
            dst = -dst;
          }
        } else {
          out += "%!(BADWIDTH)";
        }
        return;
      }
      int v = -1;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        v = (v < 0 ? 0 : v) * 10 + (format[i] - '0');
        // The cap keeps the next multiplication by 10 well inside int, however many digits follow.
        if (v > 1000000) v = 1000000;
        ++i;
      }
      dst = v;
    };
    number(sp.width);
    if (i < format.size() && format[i] == '.') {
      ++i;
      number(sp.prec);
      // A point without digits means precision 0, as in "%.f", and so does a negative precision
      // taken from "*".
      if (sp.prec < 0) sp.prec = 0;
    }
    if (i >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    char verb = format[i++];
    // "%%" takes no argument, and any flags or width read before the second "%" are dropped.
    if (verb == '%') {
      out += '%';
      continue;
    }
    // The format asks for more than was passed: "%d" without an argument gives "%!d(MISSING)".
    if (argi >= args.size()) {
      out += "%!";
      out += verb;
      out += "(MISSING)";
      continue;
    }
    const FormatArg& a = args[argi++];
    if (verb == 'w') {
      if (a.type() != FormatArg::Type::Err) {
        out += badVerb(verb, a);
        continue;
      }
      // Only the first %w becomes the cause; later ones still print their text.
      if (wrapped && !*wrapped) *wrapped = a.err();
    }
    formatOne(out, verb, sp, a);
  }
  // Arguments that no directive used are listed at the end: "%d" with 1 and 2 gives "1%!(EXTRA
  // int=2)".
  if (argi < args.size()) {
    out += "%!(EXTRA ";
    for (size_t k = argi; k < args.size(); ++k) {
      if (k > argi) out += ", ";
      out += typeName(args[k]) + "=" + plainValue(args[k]);
    }
    out += ")";
  }
  return out;
}

}  // namespace

std::string VSprintf(std::string_view format, std::span<const FormatArg> args) { return run(format, args, nullptr); }

Error VErrorf(std::string_view format, std::span<const FormatArg> args) {
  const Error* wrapped = nullptr;
  std::string text = run(format, args, &wrapped);
  // An argument that holds no error still prints as "<nil>" but does not become a cause. wrapped
  // points at the caller's error, so it must be used before this call returns.
  if (wrapped && !wrapped->ok()) return Error::WithCause(std::move(text), *wrapped);
  return Error::New(std::move(text));
}

std::string Quote(std::string_view s) { return quoteText(s, -1); }

std::string QuoteRune(char32_t r) {
  std::string out = "'";
  // Surrogates and values beyond MaxRune are no characters, so they are replaced before quoting.
  if (r > MaxRune || (r >= 0xD800 && r <= 0xDFFF)) r = RuneError;
  appendQuotedRune(out, r, 0, 0, '\'');
  out += '\'';
  return out;
}

std::string HexBytes(std::string_view b) { return hexText(b, false, Spec{}); }

std::string FormatDuration(std::chrono::nanoseconds d) {
  int64_t ns = d.count();
  if (ns == 0) return "0s";
  bool neg = ns < 0;
  // Unsigned, so that the most negative count has a magnitude too; the sign is put back at the
  // very end.
  uint64_t u = neg ? uint64_t(0) - uint64_t(ns) : uint64_t(ns);
  std::string out;
  // The fraction of a unit without trailing zeros: 1500 with 3 digits -> "1.5".
  auto fixed = [](uint64_t v, int digits) {
    uint64_t div = 1;
    for (int k = 0; k < digits; ++k) div *= 10;
    std::string s = std::to_string(v / div);
    uint64_t frac = v % div;
    if (frac) {
      std::string f = std::to_string(frac);
      // Restores the zeros lost by to_string: 1050 with 3 digits leaves the fraction 50, which
      // becomes "050" and then "05", giving "1.05".
      f.insert(f.begin(), size_t(digits) - f.size(), '0');
      while (!f.empty() && f.back() == '0') f.pop_back();
      s += "." + f;
    }
    return s;
  };
  if (u < 1000) {
    out = std::to_string(u) + "ns";
  } else if (u < 1000000) {
    out = fixed(u, 3) + "\u00b5s";
  } else if (u < 1000000000) {
    out = fixed(u, 6) + "ms";
  } else {
    // Splits off whole minutes and keeps the seconds with their fraction. Lower units stay even
    // when zero: 5400 seconds is 90 minutes, printed as "1h30m0s".
    uint64_t secNs = u % 60000000000ULL;
    uint64_t mins = u / 60000000000ULL;
    out = fixed(secNs, 9) + "s";
    if (mins > 0) {
      uint64_t h = mins / 60;
      out = std::to_string(mins % 60) + "m" + out;
      if (h > 0) out = std::to_string(h) + "h" + out;
    }
  }
  return neg ? "-" + out : out;
}

std::string FormatFloat(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same double. The
  // longest such text has about 24 characters, so buf cannot run out.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, size_t(res.ptr - buf));
  // sci is "[-]d[.ddd]e[+-]XX": split into digits and decimal exponent.
  bool neg = sci[0] == '-';
  if (neg) sci.remove_prefix(1);
  size_t e = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e)) {
    if (ch != '.') digits += ch;
  }
  int exp = std::stoi(std::string(sci.substr(e + 1)));
  std::string out = neg ? "-" : "";
  // The shortest form switches to the exponent form from exponent 6 up.
  int eprec = 6;
  // From 0.0001 up to, but not including, 1000000 the plain form is used: 123456 stays as it is,
  // while 1234567 becomes "1.234567e+06" and 0.00001 becomes "1e-05".
  if (exp < -4 || exp >= eprec) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += exp < 0 ? '-' : '+';
    int ae = exp < 0 ? -exp : exp;
    // The exponent has at least two digits.
    if (ae < 10) out += '0';
    out += std::to_string(ae);
    return out;
  }
  if (exp < 0) {
    out += "0.";
    // 0.0012 has the digits "12" and exponent -3, so two zeros go between the point and the
    // digits.
    out.append(size_t(-exp - 1), '0');
    out += digits;
  } else if (size_t(exp) + 1 >= digits.size()) {
    out += digits;
    // All digits lie before the point: 320 has the digits "32" and exponent 2, so one zero is
    // added.
    out.append(size_t(exp) + 1 - digits.size(), '0');
  } else {
    // The point falls inside the digits: 12.5 has "125" and exponent 1, so it comes after the
    // second digit.
    out += digits.substr(0, size_t(exp) + 1);
    out += '.';
    out += digits.substr(size_t(exp) + 1);
  }
  return out;
}

}  // namespace base
