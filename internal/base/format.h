// printf-style formatting with the verbs that the system's texts use.
//
//   %s %d %v %q %x %X %t %c %f %e %g %U %w %%   flags + - # 0 space, width, .precision
//
// %v prints a value in its plain form: numbers in decimal, true/false, texts
// as they are, errors as their message ("<nil>" for the empty error), points
// as "(148,147)", rectangles as "(-3,-5)-(600,200)", integer lists as
// "[-1 16711680 -1]", durations as "1.5s". %q quotes texts in double quotes
// with backslash escapes (printable Unicode kept) and runes in single quotes.
// %w prints an error like %v; Errorf keeps the first %w argument as the cause.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "internal/base/error.h"
#include "internal/base/geom.h"

namespace base {

// A rune argument: prints as a character with %c and %q, as a number with %d.
struct Rune {
  char32_t r;
};

// A value printed as given by %v and %s (for records: base::Struct(...)).
struct Text {
  std::string s;
};

class FormatArg {
 public:
  enum class Type { Int, Uint, Float, Bool, Str, Bytes, RuneT, Err, Pt, Rect, Dur, Txt };

  template <class T>
  requires(std::is_integral_v<T>&& std::is_signed_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      FormatArg(T v)
      : type_(Type::Int), i_(v) {}
  template <class T>
  requires(std::is_integral_v<T>&& std::is_unsigned_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char32_t> &&
           !std::is_same_v<T, char16_t>) FormatArg(T v)
      : type_(Type::Uint), u_(v) {}
  template <class T>
  requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
  FormatArg(char c) : type_(Type::Int), i_(static_cast<unsigned char>(c)) {}
  FormatArg(char32_t r) : type_(Type::RuneT), i_(r) {}
  FormatArg(Rune r) : type_(Type::RuneT), i_(r.r) {}
  FormatArg(double v) : type_(Type::Float), f_(v) {}
  FormatArg(float v) : type_(Type::Float), f_(v) {}
  FormatArg(bool v) : type_(Type::Bool), i_(v) {}
  FormatArg(const char* s) : type_(Type::Str), s_(s ? s : "") {}
  FormatArg(std::string_view s) : type_(Type::Str), s_(s) {}
  FormatArg(const std::string& s) : type_(Type::Str), s_(s) {}
  FormatArg(std::span<const uint8_t> b) : type_(Type::Bytes), s_(reinterpret_cast<const char*>(b.data()), b.size()) {}
  FormatArg(const std::vector<uint8_t>& b)
      : type_(Type::Bytes), s_(reinterpret_cast<const char*>(b.data()), b.size()) {}
  FormatArg(const Error& e) : type_(Type::Err), err_(&e) {}
  FormatArg(Point p) : type_(Type::Pt), pt_(p) {}
  FormatArg(const Rectangle& r) : type_(Type::Rect), rect_(r) {}
  template <class Rep, class Period>
  FormatArg(std::chrono::duration<Rep, Period> d)
      : type_(Type::Dur), i_(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) {}
  FormatArg(const Text& t) : type_(Type::Txt), s_(t.s) {}
  // Integer lists print as "[a b c]".
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, uint8_t>) FormatArg(const std::vector<T>& v)
      : type_(Type::Txt), owned_(listText(v)), s_(owned_) {}

  Type type() const { return type_; }
  int64_t i() const { return i_; }
  uint64_t u() const { return u_; }
  double f() const { return f_; }
  std::string_view s() const { return s_; }
  const Error* err() const { return err_; }
  Point pt() const { return pt_; }
  const Rectangle& rect() const { return rect_; }

  FormatArg(const FormatArg& o)
      : type_(o.type_),
        i_(o.i_),
        u_(o.u_),
        f_(o.f_),
        owned_(o.owned_),
        s_(o.owned_.empty() ? o.s_ : std::string_view(owned_)),
        err_(o.err_),
        pt_(o.pt_),
        rect_(o.rect_) {}

 private:
  template <class T>
  static std::string listText(const std::vector<T>& v) {
    std::string out = "[";
    for (size_t k = 0; k < v.size(); ++k) {
      if (k) out += ' ';
      out += std::to_string(v[k]);
    }
    out += ']';
    return out;
  }

  Type type_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double f_ = 0;
  std::string owned_;
  std::string_view s_;
  const Error* err_ = nullptr;
  Point pt_{};
  Rectangle rect_{};
};

std::string VSprintf(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Sprintf(std::string_view format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return VSprintf(format, std::span<const FormatArg>(list, sizeof...(A)));
}

Error VErrorf(std::string_view format, std::span<const FormatArg> args);

// An error with a formatted message; the first %w argument becomes its cause.
template <class... A>
Error Errorf(std::string_view format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return VErrorf(format, std::span<const FormatArg>(list, sizeof...(A)));
}

// Errorf as a failed Result.
template <class... A>
std::unexpected<Error> Failf(std::string_view format, const A&... args) {
  return std::unexpected<Error>(Errorf(format, args...));
}

// Double-quoted text with backslash escapes (\" \\ \n \t \xNN \uNNNN ...);
// printable Unicode is kept.
std::string Quote(std::string_view s);
// Single-quoted rune: 'a', '\n', '\x00'.
std::string QuoteRune(char32_t r);
// Lower-case hexadecimal of bytes.
std::string HexBytes(std::string_view b);
// A duration as "1.5s", "200ms", "1h2m3s", "0s".
std::string FormatDuration(std::chrono::nanoseconds d);
// The shortest decimal form of a float that reads back the same value
// ("%v" of a float: exponent form below 1e-4 and from 1e6 up, "1e+06").
std::string FormatFloat(double v);

// "{3 4 2}": a record's fields in their %v forms, separated by spaces.
template <class... A>
Text Struct(const A&... fields) {
  std::string out = "{";
  bool first = true;
  ((out += (first ? "" : " "), out += Sprintf("%v", fields), first = false), ...);
  out += '}';
  return Text{std::move(out)};
}

}  // namespace base
