// The session's record of the news, bug-report and report-review exchanges.
#pragma once

#include <string_view>

namespace online {

struct feedback {
  // Reads the packets of these exchanges; true when the packet was one.
  bool packet(std::string_view text);
};

}  // namespace online
