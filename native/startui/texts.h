// Texts of the start screens kept between frames: widths and wrapped lines
// in native/ui's text store, which the screens' kit canvas draws with, and
// composed texts by their parts. An idle
// frame finds every text here and measures, wraps and allocates nothing; a
// frame after a change measures the new text once. The composed texts
// start again once they have grown past their bound, so texts typed one
// rune at a time cannot make them grow without end.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "native/ui/text.h"
#include "native/view/batch.h"

namespace startui {

class textCache {
 public:
  // The widths and wrapped lines the screens' canvas keeps.
  ui::TextCache& laid() { return laid_; }
  // A text composed of parts (a format and its values), kept under the
  // caller's tag and the values that vary; build runs only for new ones.
  template <class Build>
  const std::string& composed(std::string_view tag, std::string_view part, Build&& build) {
    key_.assign(tag);
    key_ += '\0';
    key_ += part;
    if (auto it = composed_.find(key_); it != composed_.end()) return it->second;
    if (composed_.size() > limit) composed_.clear();
    return composed_.emplace(key_, build()).first->second;
  }
  template <class Build>
  const std::string& composed(std::string_view tag, int64_t part, Build&& build) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, part).ptr;
    return composed(tag, std::string_view(digits, size_t(end - digits)), std::forward<Build>(build));
  }

  // A buffer for a text composed this frame only (a field with its caret).
  std::string& scratch() { return scratch_; }
  // The stars shown for a password.
  std::string& stars() { return stars_; }

  // How many texts were measured or wrapped since the store began; tests
  // and benchmarks read it to see that an idle frame lays out nothing.
  size_t Layouts() const { return laid_.Layouts(); }

 private:
  struct hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Composed texts held before the table starts again.
  static constexpr size_t limit = 2048;

  ui::TextCache laid_;
  std::unordered_map<std::string, std::string, hash, std::equal_to<>> composed_;
  std::string key_;
  std::string scratch_;
  std::string stars_;
};

}  // namespace startui
