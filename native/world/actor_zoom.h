// The actor zoom: the one process-wide resolution factor of actor art (1,
// 2, 4 or 8), set by the screen options, halved by the atlas rebuild when
// the atlas overflows, and read by the skin decoding from any task.
#pragma once

#include <cstdint>

namespace world {

// The factor; the initial 0 reads as 1.
int ActorZoom();
void SetActorZoom(int factor);

}  // namespace world
