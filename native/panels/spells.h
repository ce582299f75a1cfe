// Module-private: spell figures and effect lines.
#pragma once

#include <string>
#include <string_view>

#include "native/panels/panels.h"

namespace panels {

// The label of the first row an effect string describes to; empty when it
// describes to none.
std::string effectLabel(const Panel& p, std::string_view effects, bool dice);

}  // namespace panels
