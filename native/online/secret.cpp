// Overwriting secrets in memory.
#include "native/online/secret.h"

namespace online {

void wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t k = 0; k < s.size(); ++k) p[k] = 0;
  s.clear();
}

}  // namespace online
