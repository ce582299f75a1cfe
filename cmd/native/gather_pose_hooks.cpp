// Stand-ins until the gathering poses fill them: no figure shows a
// gathering frame, and a gathering actor faces its own direction.
#include "cmd/native/gather_pose_hooks.h"

view::TileRef gatherTile(const game&, const skin&, base::Time, const figure&) { return nullptr; }

int gatherDirection(int64_t, const online::Actor& a) { return int(a.Direction & 7); }
