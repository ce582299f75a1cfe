// libFuzzer target over the items dump reader and its SQL value lists: the
// input is written as a dump file and read, and cut into value lists. A
// line of any shape is skipped or read; no value list holds more values
// than asked or a value longer than its text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "native/panels/items.h"
#include "testkit/fuzz_coverage.h"

namespace {

namespace fs = std::filesystem;

void require(bool ok) {
  if (!ok) std::abort();
}

const fs::path& file() {
  static const fs::path f = fs::temp_directory_path() / ("panels-dump-fuzz-" + std::to_string(getpid()) + ".sql");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view s(reinterpret_cast<const char*>(data), size);
  for (size_t n : {0, 1, 5}) {
    const std::vector<std::string> values = panels::sqlValues(s, n);
    require(values.size() <= n);
    for (const std::string& v : values) require(v.size() <= size);
  }
  {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(s.data(), std::streamsize(s.size()));
  }
  const panels::templateTable t = panels::readItemDump(file());
  require(t.size() <= size / 40 + 1);
  return 0;
}
