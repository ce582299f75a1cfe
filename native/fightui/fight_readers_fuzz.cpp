// libFuzzer target over the fight screen's readers of prepared files: the
// monster-levels row reader, fed line by line (a row adds only levels it
// holds, and an existing template's levels stay in front), and the
// challenge label table, fed whole (every kept entry has a positive id and
// non-empty texts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "native/fightui/fight_screen.h"
#include "testkit/fuzz_coverage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fightui::MonsterLevels levels = {{1, {10, 12}}};
  size_t start = 0;
  for (size_t k = 0; k <= input.size(); ++k) {
    if (k < input.size() && input[k] != '\n') continue;
    const std::string_view line = input.substr(start, k - start);
    fightui::monsterLevelRow(line, levels);
    size_t total = 0;
    for (const auto& [id, l] : levels) total += l.size();
    if (total > 2 + input.size()) std::abort();
    if (levels[1].size() < 2 || levels[1][0] != 10 || levels[1][1] != 12) std::abort();
    start = k + 1;
  }
  for (const auto& [id, texts] : fightui::readChallengeLabels(input)) {
    if (id <= 0 || texts.first.empty() || texts.second.empty()) std::abort();
  }
  return 0;
}
