// One strip of a body folder: its picture recoloured through the optional
// colour masks of the same name, and its cells cut into cropped frames.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "native/actors/frame.h"

namespace battleart {

// The file name of a strip split into BASE and COUNT ("hitR-4.png"); ok is
// false when the name has no hyphen or does not end in ".png".
struct stripName {
  bool ok = false;
  std::string base;
  std::string count;
};
stripName splitName(const std::string& name);

// Decodes <dir>/<name>, checks that its width divides into count cells and
// recolours it with the masks <dir>/color<k>/<name> of the colours that are
// not negative.
base::Result<imaging::Image> loadStrip(const std::filesystem::path& dir, const std::string& name, int count,
                                       const std::array<int32_t, 3>& colors);

// The frames of the strip's cells, left to right, and their mirrors.
struct cutStrip {
  std::vector<actors::Frame> frames;
  std::vector<actors::Frame> mirrored;
};
cutStrip split(const imaging::Image& strip, int count);

}  // namespace battleart
