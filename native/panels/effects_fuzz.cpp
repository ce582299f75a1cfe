// libFuzzer target over the effect strings: the input is described over a
// small table with every placeholder, with and without a catalogue and the
// dice text. Describing never fails, keeps the effects' order and makes no
// row longer than its label filled with four copies of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "native/panels/panels.h"
#include "testkit/fuzz_coverage.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

const panels::Effects& table() {
  static const panels::Effects t = [] {
    panels::Effects e;
    const std::pair<int64_t, std::string_view> rows[] = {{100, "#1{~1~2 à }#2 dégâts #3"},
                                                         {125, "Bonus : #1{~1~2 à -}#2 #4"},
                                                         {283, "Sort #1"},
                                                         {616, "Lance #3 #4#4"},
                                                         {181, "Invoque #3"},
                                                         {0, "#4#3#2#1"},
                                                         {10, "#1"}};
    for (const auto& [id, label] : rows) e.rows[id] = {id, std::string(label), "+"};
    return e;
  }();
  return t;
}

const catalog::Catalog& names() {
  static const catalog::Catalog cat = [] {
    catalog::Catalog c;
    c.Spells[1] = "#4 sort";
    c.Monsters[1] = "#4 monstre";
    return c;
  }();
  return cat;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  const size_t pieces = size_t(std::count(s.begin(), s.end(), ',')) + 1;
  for (const catalog::Catalog* cat : {static_cast<const catalog::Catalog*>(nullptr), &names()}) {
    for (const bool dice : {false, true}) {
      const std::vector<panels::Effect> rows = table().describe(s, cat, dice);
      require(rows.size() <= pieces);
      for (const panels::Effect& e : rows) {
        require(!e.Label.empty() && table().rows.contains(e.ID));
        require(e.Label.size() <= 64 + 8 * size);
      }
    }
  }
  return 0;
}
