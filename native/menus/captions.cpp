/*
 * Looks each key up once and keeps the text, emptying the map when the catalogue's table pointer
 * differs from the one held.
 */
#include "native/menus/captions.h"

namespace menus {

const std::string& Captions::operator()(std::string_view key, std::string_view def) {
  if (std::shared_ptr<const online::messageTable> now = online::messages(); now != table_) {
    table_ = std::move(now);
    texts_.clear();
  }
  auto it = texts_.find(key);
  if (it == texts_.end()) it = texts_.emplace(std::string(key), online::Text(key, def)).first;
  return it->second;
}

}  // namespace menus
