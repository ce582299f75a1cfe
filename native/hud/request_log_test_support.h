// Tests only: the log a recording request set keeps, with a refusal every
// request answers while it is set.
#pragma once

#include <string>
#include <vector>

#include "internal/base/error.h"

namespace hud {

struct requestLog {
  std::vector<std::string> sent;
  std::string refuse;
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    if (!refuse.empty()) return base::Fail(refuse);
    return {};
  }
};

}  // namespace hud
