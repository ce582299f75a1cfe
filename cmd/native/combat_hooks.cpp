// Stand-in until the combat animation fills it: fight skins get no battle
// clips.
#include "cmd/native/combat_hooks.h"

#include "cmd/native/game.h"

void addClips(skin&, const std::filesystem::path&, int64_t, const tileMaker&, int64_t, const std::array<int64_t, 3>&,
              const std::array<int64_t, 5>&) {}
