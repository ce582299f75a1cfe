#include "platform/fslink/reparse.h"

#include <cstdint>

namespace fslink {

namespace {

constexpr uint32_t mountPointTag = 0xA0000003;

void put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putUnits(std::string& out, std::u16string_view s) {
  for (char16_t u : s) put16(out, u);
  put16(out, 0);
}

bool driveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

base::Result<std::string> MountPointReparseData(std::u16string_view finalPath) {
  constexpr std::u16string_view longPrefix = u"\\\\?\\";
  if (finalPath.starts_with(longPrefix)) finalPath.remove_prefix(longPrefix.size());
  if (finalPath.size() < 2 || !driveLetter(finalPath[0]) || finalPath[1] != u':') {
    return base::Fail("junction target must be on a local drive");
  }
  // L: units of the substitute name "\??\<path>" with its zero unit.
  const size_t units = 4 + finalPath.size() + 1;
  const size_t total = 4 * units + 8;
  if (total > maxReparseData) return base::Fail("The filename or extension is too long.");
  const uint32_t L = uint32_t(units);
  std::string out;
  out.reserve(total);
  put32(out, mountPointTag);
  put16(out, 4 * L);
  put16(out, 0);
  put16(out, 0);
  put16(out, 2 * L - 2);
  put16(out, 2 * L);
  put16(out, 2 * L - 10);
  putUnits(out, std::u16string(u"\\??\\") + std::u16string(finalPath));
  putUnits(out, finalPath);
  return out;
}

}  // namespace fslink
