/*
 * Decodes an item's icon by id and, for a short list of ids known to have no file, supplies a tiny
 * blank picture instead of the error.
 */
#include "native/itemicons/itemicons.h"

#include <algorithm>
#include <array>

#include "internal/base/path.h"
#include "internal/imaging/codec.h"

namespace itemicons {
namespace {

// Items the artwork never had an icon for.
constexpr std::array<int64_t, 4> withoutIcon{6657, 7057, 7753, 9037};

}  // namespace

base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t id) {
  auto img = imaging::DecodeFile(base::PathToUTF8(art / "itemicons" / (std::to_string(id) + ".png")));
  // Both conditions are needed: a damaged file of a listed item and a missing file of any other
  // item still return their error.
  if (!img && img.error().Is(base::ErrorKind::NotFound) && std::ranges::find(withoutIcon, id) != withoutIcon.end()) {
    return imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 1, 1))->Freeze();
  }
  return img;
}

}  // namespace itemicons
