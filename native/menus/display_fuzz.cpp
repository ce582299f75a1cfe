// libFuzzer target over the display preferences decoder. Whatever the
// bytes, decoding returns a record or an error; a record it accepts keeps
// the file's rules (a heart mode 0 to 2, a known banner illustration) and
// survives being written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "native/menus/display.h"
#include "testkit/fuzz_coverage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto p = menus::DecodeDisplay(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!p) return 0;
  if (p->heart < 0 || p->heart > 2 || !menus::ValidCircle(p->bannerIllustration)) std::abort();
  menus::DisplayPrefs written = *p;
  written.opaqueCombatScenery = false;  // read but never written
  const auto back = menus::DecodeDisplay(menus::EncodeDisplay(written));
  if (!back || !(*back == written)) std::abort();
  return 0;
}
