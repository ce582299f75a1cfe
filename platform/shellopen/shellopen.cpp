// The check of what may be opened, the same on every system.
#include "platform/shellopen/shellopen.h"

#include "internal/base/format.h"
#include "internal/base/unicode.h"
#include "platform/shellopen/launch.h"

namespace shellopen {
namespace {

bool startsWithScheme(std::string_view s, std::string_view scheme) {
  return s.size() >= scheme.size() && base::EqualFold(s.substr(0, scheme.size()), scheme);
}

}  // namespace

base::Result<> Open(std::string_view address) {
  if (address.find('\0') != std::string_view::npos) return base::Fail("open: address holds a NUL");
  if (!startsWithScheme(address, "http://") && !startsWithScheme(address, "https://")) {
    return base::Failf("open %q: not a web address", address);
  }
  return launch(address);
}

}  // namespace shellopen
