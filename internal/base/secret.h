// A buffer for a secret text (a password as typed): its bytes never move
// without the old place being overwritten, and they are overwritten when
// the buffer is cleared, moved from or dropped, so no copy of the secret
// stays behind in freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace base {

// Overwrites n bytes at p in a way the compiler keeps.
void Wipe(void* p, size_t n);

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string_view text) { Append(text); }
  ~Secret() { Clear(); }
  Secret(Secret&& o) noexcept;
  Secret& operator=(Secret&& o) noexcept;
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;

  std::string_view View() const { return {data_.get(), size_}; }
  // The bytes, for a routine that writes the secret in place.
  char* Data() { return data_.get(); }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  void Append(std::string_view text);
  // Grows to n bytes with zeros, or keeps the first n.
  void Resize(size_t n);
  // Keeps the first n bytes; the rest is overwritten.
  void Truncate(size_t n);
  // Overwrites every byte and empties the buffer.
  void Clear() { Truncate(0); }

 private:
  void reserve(size_t n);

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace base
