// UTF-8 decoding and encoding with the replacement rule used across the
// project: each invalid byte decodes to one U+FFFD of width 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

inline constexpr char32_t RuneError = 0xFFFD;
inline constexpr char32_t MaxRune = 0x10FFFF;

struct Decoded {
  char32_t rune;
  size_t size;  // bytes consumed; 0 only at the end of the text
};

// Decodes the rune at s[pos]. Invalid or truncated sequences, surrogates and
// overlong forms give {RuneError, 1}.
Decoded DecodeRune(std::string_view s, size_t pos = 0);
// Decodes the rune that ends at s[end) (the last rune before end).
Decoded DecodeLastRune(std::string_view s, size_t end);

// Appends the UTF-8 form of r; invalid runes append U+FFFD.
void AppendRune(std::string& out, char32_t r);
std::string EncodeRune(char32_t r);

bool ValidUTF8(std::string_view s);
size_t RuneCount(std::string_view s);
// Number of UTF-16 code units of the decoded text (invalid bytes count 1).
size_t UTF16Len(std::string_view s);
// Replaces each invalid byte by U+FFFD.
std::string ToValidUTF8(std::string_view s);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string FromUTF16(std::u16string_view s);
std::u16string ToUTF16(std::string_view s);

// Iterates the runes of a text: for (auto [r, at, size] : Runes(s)).
class Runes {
 public:
  struct Item {
    char32_t rune;
    size_t at;
    size_t size;
  };
  class iterator {
   public:
    iterator(std::string_view s, size_t pos) : s_(s), pos_(pos) { load(); }
    Item operator*() const { return {d_.rune, pos_, d_.size}; }
    iterator& operator++() {
      pos_ += d_.size;
      load();
      return *this;
    }
    bool operator==(const iterator& o) const { return pos_ == o.pos_; }

   private:
    void load() { d_ = pos_ < s_.size() ? DecodeRune(s_, pos_) : Decoded{0, 0}; }
    std::string_view s_;
    size_t pos_;
    Decoded d_{};
  };
  explicit Runes(std::string_view s) : s_(s) {}
  iterator begin() const { return {s_, 0}; }
  iterator end() const { return {s_, s_.size()}; }

 private:
  std::string_view s_;
};

}  // namespace base
