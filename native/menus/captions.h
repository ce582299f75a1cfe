// Interface captions taken from the message catalogue and kept: a page
// drawn every frame looks each key up once, and again only after a new
// catalogue is published, so an idle frame builds no caption text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "native/online/catalogue.h"

namespace menus {

class Captions {
 public:
  // The catalogue text of key, or def; the reference stays valid until the
  // next call that finds a new catalogue.
  const std::string& operator()(std::string_view key, std::string_view def);

 private:
  // The catalogue the kept texts came from (none: the built-in defaults).
  std::shared_ptr<const online::messageTable> table_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace menus
