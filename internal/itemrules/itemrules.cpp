// The destroy rule.
#include "internal/itemrules/itemrules.h"

namespace itemrules {

bool CanDestroy(int64_t itemTemplate, int64_t superType) {
  if (itemTemplate <= 0 || superType <= 0) return false;
  switch (superType) {
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
    case 20: return false;
    case 18: return itemTemplate == 7133 || itemTemplate == 7134 || itemTemplate == 7135;
    // Only positive, unlisted super types get here, since the guard above has refused the rest: 21
    // passes, -1 does not.
    default: return true;
  }
}

}  // namespace itemrules
