// Draws a character's visible equipment (the accessory items of its look)
// onto the frames of its poses, in place. The tables and pictures live in
// wear/ of the artwork folder. Nothing is kept between calls: calls for
// different sets may run at the same time, and the caller must not use a
// set while a call changes it. Every operation returns the first error met;
// frames composed before it keep their overlays. Pictures are read with the
// colours they carry (a pending recolouring is not applied).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "internal/base/error.h"
#include "native/actors/frame.h"
#include "native/battleart/set.h"

namespace wear {

// The five accessory ids of a look, in the order of its accessory field.
using Accessories = std::array<int64_t, 5>;

// Dresses the standing, walking, running and sit poses of a playable-class
// body (10 to 121, last digit 0 or 1) when one of ids 1 to 4 is set.
base::Result<> Apply(const std::filesystem::path& art, int body, actors::Set& set, const Accessories& ids);
// Dresses a battle set; the three ids fill slots 0, 1 and 2. A null set or
// three zero ids do nothing.
base::Result<> ApplyBattle(const std::filesystem::path& art, int body, battleart::Set* set,
                           const std::array<int64_t, 3>& ids);
// Dresses the frames of one emote (2 to 16, 19 or 21), by direction.
base::Result<> ApplyEmote(const std::filesystem::path& art, int body, int emote, const Accessories& ids,
                          std::array<std::vector<actors::Frame>, 8>& frames);

}  // namespace wear
