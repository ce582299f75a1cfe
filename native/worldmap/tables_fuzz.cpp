// libFuzzer target over the world map's table readers, from memory: the
// input's first byte picks the table (places, areas, hints, hint bounds,
// dungeons, a region file name), the rest is its text. What a reader keeps
// must hold its rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "native/worldmap/world_map.h"
#include "testkit/fuzz_coverage.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const catalog::Catalog cat = [] {
    catalog::Catalog c;
    c.Subareas = {{1, "//Plaine"}, {2, "Forêt"}};
    return c;
  }();
  switch (data[0] % 6) {
    case 0:
      if (auto t = worldmap::readPlaces(text, &cat)) {
        for (const auto& [at, label] : t->labels) require(!label.empty() && !label.starts_with("//"));
      }
      break;
    case 1:
      if (auto rows = worldmap::readAreas(text, int64_t(data[0] / 6 % 3))) {
        for (const worldmap::areaRow& r : *rows) require(!r.mask || r.world == data[0] / 6 % 3);
      }
      break;
    case 2:
      if (auto rows = worldmap::readHints(text)) {
        for (const worldmap::hintRow& r : *rows) require(r.category >= 1 && r.category <= 6);
      }
      break;
    case 3: (void)worldmap::readHintBounds(text); break;
    case 4: {
      worldmap::dungeonTable t;
      if (worldmap::readDungeons(text, t)) require(t.viewW > 0 && t.viewH > 0 && t.paperW > 0 && t.paperH > 0);
      break;
    }
    default: (void)worldmap::regionName(text);
  }
  return 0;
}
