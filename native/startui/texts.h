// Texts of the start screens kept between frames: widths by text, wrapped
// lines by text, width and scale, and composed texts by their parts, all
// for the glyph tables they were measured with. An idle frame finds every
// text here and measures, wraps and allocates nothing; a frame after a
// change measures the new text once. The store empties itself when the
// glyph tables change or it has grown past its bound, so texts typed one
// rune at a time cannot make it grow without end.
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

#include "native/view/batch.h"

namespace startui {

class textCache {
 public:
  // Width at scale 1 in the regular or the bold glyphs.
  double width(const view::Batch& b, std::string_view s, bool bold = false);
  // The lines of s wrapped to width stage pixels at scale.
  const std::vector<std::string>& wrap(const view::Batch& b, std::string_view s, double width, double scale);
  // A text composed of parts (a format and its values): kept under a key
  // made of them by the caller; build runs only when the key is new.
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
  size_t Layouts() const { return layouts_; }

 private:
  struct hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using table = std::unordered_map<std::string, double, hash, std::equal_to<>>;

  // Entries a table holds before it starts again.
  static constexpr size_t limit = 2048;

  void check(const view::Batch& b);

  std::pair<const view::GlyphMap*, const view::GlyphMap*> glyphs_{};
  table regular_, bold_;
  std::unordered_map<std::string, std::vector<std::string>, hash, std::equal_to<>> wrapped_;
  std::unordered_map<std::string, std::string, hash, std::equal_to<>> composed_;
  std::string key_;
  std::string scratch_;
  std::string stars_;
  size_t layouts_ = 0;
};

// The lines of a text wrapped to a width at a scale, measured with the
// batch's regular glyphs.
std::vector<std::string> wrapText(const view::Batch& b, std::string_view s, double width, double scale);

}  // namespace startui
