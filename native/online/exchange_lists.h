// Module-private helpers of the NPC and exchange windows: the lists they
// keep by id, and the lock-held request helpers they share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/parse.h"
#include "native/online/items.h"

namespace online {

// The first entry whose id is id; null when none has.
template <class T, class Id>
const T* withID(const std::vector<T>& list, int64_t id, Id idOf) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return idOf(e) == id; });
  return it == list.end() ? nullptr : &*it;
}

inline int64_t itemID(const Item& i) { return i.ID; }

// A decimal field of at least least; nothing otherwise.
inline std::optional<int64_t> atLeast(std::string_view text, int64_t least) {
  auto v = base::ParseInt(text);
  if (!v || *v < least) return std::nullopt;
  return *v;
}

// The text before the first sep and the text after it; the whole text and
// an empty one when there is no sep.
inline std::pair<std::string_view, std::string_view> cutAt(std::string_view s, char sep) {
  size_t at = s.find(sep);
  if (at == std::string_view::npos) return {s, {}};
  return {s.substr(0, at), s.substr(at + 1)};
}

}  // namespace online
