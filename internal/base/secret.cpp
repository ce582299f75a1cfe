#include "internal/base/secret.h"

#include <cstring>
#include <utility>

#include "internal/base/system.h"

namespace base {

void Wipe(void* p, size_t n) {
  if (p && n) sys::SecureZero(p, n);
}

Secret::Secret(Secret&& o) noexcept
    : data_(std::move(o.data_)), size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, 0)) {}

Secret& Secret::operator=(Secret&& o) noexcept {
  if (this != &o) {
    Wipe(data_.get(), capacity_);
    data_ = std::move(o.data_);
    size_ = std::exchange(o.size_, 0);
    capacity_ = std::exchange(o.capacity_, 0);
  }
  return *this;
}

void Secret::reserve(size_t n) {
  if (n <= capacity_) return;
  // Grows in one step to a size that fits a typed password, so that it
  // rarely moves; the old place is overwritten before it is freed.
  size_t cap = capacity_ ? capacity_ : 128;
  while (cap < n) cap *= 2;
  auto grown = std::make_unique<char[]>(cap);
  if (size_) std::memcpy(grown.get(), data_.get(), size_);
  Wipe(data_.get(), capacity_);
  data_ = std::move(grown);
  capacity_ = cap;
}

void Secret::Append(std::string_view text) {
  if (text.empty()) return;
  reserve(size_ + text.size());
  std::memcpy(data_.get() + size_, text.data(), text.size());
  size_ += text.size();
}

void Secret::Resize(size_t n) {
  if (n <= size_) return Truncate(n);
  reserve(n);
  std::memset(data_.get() + size_, 0, n - size_);
  size_ = n;
}

void Secret::Truncate(size_t n) {
  if (n >= size_) return;
  Wipe(data_.get() + n, size_ - n);
  size_ = n;
}

}  // namespace base
