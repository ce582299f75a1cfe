// One picture of a ground tile (kind "g") or a map object (kind "o") with
// the offsets of its top-left corner from the anchor where the scene places
// it. Keeps no state; safe from any task.
#pragma once

#include <filesystem>
#include <string_view>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace assets {

struct Placed {
  imaging::Image Image;
  // Screen pixels from the anchor to the picture's top-left corner.
  double X = 0;
  double Y = 0;
};

// The picture of the frame (KIND/ID-FRAME.png for frames 2 and up, else or
// when missing KIND/ID.png) with the offsets of KIND/ID.txt.
base::Result<Placed> LoadFrame(const std::filesystem::path& art, std::string_view kind, int id, int frame);

}  // namespace assets
