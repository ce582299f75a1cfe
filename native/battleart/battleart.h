// Fight and emote animations of a character or monster body, cut from the
// strips in battleart/<gfx>/ of the artwork folder, and the tool table
// battleart/tools.tsv. The loaders keep no state: any thread may call them,
// and a returned set belongs to the caller. Colours are 0xRRGGBB values; a
// negative colour leaves its rank uncoloured and its mask is not looked for.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "internal/base/error.h"
#include "native/battleart/set.h"

namespace battleart {

using Colors = std::array<int32_t, 3>;

// Every battle strip of the body: hit, death and battle animations 0 to 9.
base::Result<Set> LoadColored(const std::filesystem::path& art, int body, const Colors& colors);
// As LoadColored, plus battle animation toolAnimation when it is 10 to 18;
// Melee becomes the tool's animation when the body has it.
base::Result<Set> LoadColoredForTool(const std::filesystem::path& art, int body, int toolAnimation,
                                     const Colors& colors);
// Only the inventory pose (battle animation 2) in Poses.
base::Result<Set> LoadInventoryPose(const std::filesystem::path& art, int body, const Colors& colors);

// One emote's frames by direction (1 and 3 from the R strip, 5 and 7 from
// the L strip) and, by direction, whether it holds its last frame.
struct Emote {
  std::array<std::vector<actors::Frame>, 8> Frames;
  std::array<bool, 8> Hold{};
};
base::Result<Emote> LoadEmote(const std::filesystem::path& art, int body, int emote, const Colors& colors);

// Tool item id to the battle animation it plays.
base::Result<std::map<int64_t, int>> ToolAnimations(const std::filesystem::path& art);

// The common battle loader: inventory mode reads only the inventory pose.
base::Result<Set> loadColored(const std::filesystem::path& art, int body, int toolAnimation, bool inventory,
                              const Colors& colors);
// Fills the directions a body has no strip for from the ones it has.
void completeDirections(Directions& d);

}  // namespace battleart
