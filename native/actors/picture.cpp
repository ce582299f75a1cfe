// What pictures cost in memory.
#include "native/actors/picture.h"

namespace actors {

int64_t ImageBytes(const Picture& p) {
  if (p.None()) return 0;
  int64_t bytes = int64_t(4) * p.Width() * p.Height();
  if (const auto& d = p.AsDeferred()) bytes += int64_t(sizeof(Dye)) * int64_t(d->Pixels.capacity());
  return bytes;
}

}  // namespace actors
