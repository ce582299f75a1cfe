// Which items the player may destroy (and so lay on the ground), by the
// item template and its super type.
#pragma once

#include <cstdint>

namespace itemrules {

// False for no template or no super type, for super types 14 to 17, 19
// and 20, and for super type 18 but the templates 7133 to 7135.
bool CanDestroy(int64_t itemTemplate, int64_t superType);

}  // namespace itemrules
