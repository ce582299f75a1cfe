// Stand-in until the gathering poses fill it: skins get no gathering frames.
#include "cmd/native/gather_hooks.h"

void addGather(game&, skin&, const tileMaker&, const appearance&) {}
