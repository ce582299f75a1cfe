// The widget kit's skins written as solid PNG slices.
#include "testkit/kit_skins.h"

#include <string>

#include "testkit/fixture_tree.h"
#include "testkit/png.h"

namespace testkit {
namespace {

// The order of this list fixes every colour: the writer counts through it and KitSkinColour works
// out the same count from a skin's place, so both have to walk this one array.
constexpr std::string_view slices[] = {"skin/ButtonCraftUp",
                                       "skin/ButtonCraftDown",
                                       "skin/ButtonCloseUp",
                                       "skin/ButtonCloseDown",
                                       "skin/ComboBoxNormal",
                                       "options/NormalUp",
                                       "options/NormalDown",
                                       "options/NormalWhiteUp",
                                       "options/NormalWhiteDown",
                                       "options/TabUp",
                                       "options/TabDown",
                                       "options/CheckUp",
                                       "options/CheckDown",
                                       "options/MuteMusicUp",
                                       "options/MuteMusicDown",
                                       "options/MuteSoundsUp",
                                       "options/MuteSoundsDown",
                                       "options/MuteEnvironmentUp",
                                       "options/MuteEnvironmentDown"};
constexpr std::string_view parts[] = {".l", ".m", ".r"};
constexpr std::string_view singles[] = {"ScrollBarUpArrow", "ScrollBarDownArrow", "ComboBoxButtonNormalIcon"};
constexpr imaging::RGBA single{0, 0, 200, 255};

// Slice k of the list (three a skin) gets a colour of its own.
imaging::RGBA sliceColour(size_t k) {
  // The product wraps at 256, and as 37 is odd no value comes back within 256 slices; the list
  // makes 57. Slice 0 gets 37 and 218, slice 6 gets 259 - 256 = 3 and 252.
  const uint8_t n = uint8_t(37 * (k + 1));
  return {n, uint8_t(255 - n), 128, 255};
}

}  // namespace

void WriteKitSkins(const std::filesystem::path& art) {
  size_t k = 0;
  for (std::string_view s : slices) {
    // Skins under skin/ go below npc/, so the first file is npc/skin/ButtonCraftUp.l.png, while
    // the options/ skins keep their path directly under art.
    const std::string rel = s.starts_with("skin/") ? "npc/" + std::string(s) : std::string(s);
    for (std::string_view part : parts) {
      // k runs on across skins and has to grow by one for each part, or the files no longer match
      // the 3 * i + j of KitSkinColour.
      WriteFile(art / (rel + std::string(part) + ".png"), PNG(SolidImage(32, 72, sliceColour(k++))));
    }
  }
  for (std::string_view s : singles) {
    WriteFile(art / "npc/skin" / (std::string(s) + ".png"), PNG(SolidImage(48, 48, single)));
  }
}

imaging::RGBA KitSkinColour(std::string_view name, std::string_view part) {
  // An empty part looks among the singles only, so a sliced skin named without its part comes out
  // black.
  if (part.empty()) {
    for (std::string_view s : singles) {
      if (s == name) return single;
    }
    return {0, 0, 0, 255};
  }
  for (size_t i = 0; i < std::size(slices); ++i) {
    // Compares the whole name after the last slash, so "NormalUp" does not match "NormalWhiteUp".
    if (slices[i].substr(slices[i].rfind('/') + 1) != name) continue;
    for (size_t j = 0; j < std::size(parts); ++j) {
      // "NormalUp" with ".m" is i = 5, j = 1, slice 16: 37 * 17 = 629 wraps to 117, giving {117,
      // 138, 128, 255}.
      if (parts[j] == part) return sliceColour(3 * i + j);
    }
  }
  return {0, 0, 0, 255};
}

}  // namespace testkit
