// The frames of an animated map object, read from props/ID/timeline.txt and
// its frame pictures. Keeps no state; safe from any task.
#pragma once

#include <filesystem>
#include <vector>

#include "internal/base/error.h"
#include "native/actors/frame.h"

namespace props {

// The most frame entries a timeline may hold, and the highest frame number.
inline constexpr size_t MaxTimelineFrames = 2048;
inline constexpr int MaxFrameNumber = 95;

// One frame per timeline entry, each placed at the registration; entries of
// the same frame number share one picture. A prop without timeline is not
// animated: an empty list and no error.
base::Result<std::vector<actors::Frame>> Load(const std::filesystem::path& art, int id);

}  // namespace props
