// The launcher program: the release settings it was built with, and the run.
#include "cmd/quillane/launch.h"

#if defined(__SANITIZE_ADDRESS__)
// The display libraries behind the preparation window keep per-process
// state that they never free; sanitized builds must not fail on it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }
#endif

#ifndef QUILLANE_RELEASE_KEYS
#error "the build defines the release settings"
#endif

int main(int argc, char** argv) {
  const quillane::Settings settings{
      .keys = QUILLANE_RELEASE_KEYS,
      .sequence = QUILLANE_RELEASE_SEQUENCE,
      .version = QUILLANE_RUNTIME_VERSION,
      .feedBase = QUILLANE_FEED_BASE,
  };
  return quillane::Main(settings, argc, argv);
}
