// Overwriting secrets in memory.
#include "native/online/secret.h"

#include "internal/base/secret.h"

namespace online {

void wipe(std::string& s) {
  base::Wipe(s.data(), s.size());
  s.clear();
}

}  // namespace online
