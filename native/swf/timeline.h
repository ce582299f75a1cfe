// The timeline reader: walks the tags of the movie body or of a sprite,
// fills the movie's dictionary and exports, and snapshots the display list
// at each ShowFrame.
#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "internal/base/error.h"
#include "native/swf/limits.h"
#include "native/swf/movie.h"
#include "native/swf/reader.h"

namespace swf {

class timelineReader {
 public:
  timelineReader(Movie& m, budget& b) : m_(m), b_(b) {}
  // The timeline of the tags in data at nesting level (0 for the root).
  base::Result<Timeline> read(std::span<const uint8_t> data, int level);

 private:
  Movie& m_;
  budget& b_;
};

// PlaceObject2 (third false) and PlaceObject3 (third true) at frame f.
void place(std::span<const uint8_t> body, bool third, int f, std::map<uint16_t, Object>& list);
// Skips a PlaceObject3 filter list by the sizes of its filters.
void skipFilters(reader& r);

}  // namespace swf
