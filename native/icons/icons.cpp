/*
 * Turns spell and monster ids into file paths and decodes the picture anew on each call, with a
 * second folder to fall back on for spells.
 */
#include "native/icons/icons.h"

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"

namespace icons {

base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t spell) {
  if (spell < 0) return base::Failf("invalid spell ID %d", spell);
  const std::string name = std::to_string(spell) + ".png";
  auto img = imaging::DecodeFile(base::PathToUTF8(art / "korvend" / "icons" / name));
  // Whatever the failure, a damaged file included, the plain folder is tried next.
  if (img) return img;
  return imaging::DecodeFile(base::PathToUTF8(art / "icons" / name));
}

base::Result<imaging::Image> Monster(const std::filesystem::path& art, int64_t monster) {
  return imaging::DecodeFile(base::PathToUTF8(art / "korvend" / "monsters" / (std::to_string(monster) + ".png")));
}

}  // namespace icons
