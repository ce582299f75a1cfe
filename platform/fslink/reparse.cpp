/*
 * Builds the bytes of a junction in memory from the target path alone. The path loses its long
 * prefix and must then begin with a drive letter and a colon. Its length fixes the size fields, so
 * they are written before the two names.
 */
#include "platform/fslink/reparse.h"

#include <cstdint>

#include "internal/base/bytes.h"

namespace fslink {

namespace {

void putUnits(std::string& out, std::u16string_view s) {
  for (char16_t u : s) base::AppendLE16(out, u);
  base::AppendLE16(out, 0);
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
  // This limit also keeps the 16-bit casts below exact, since 4 * L is at most 16376.
  if (total > maxReparseData) return base::Fail("The filename or extension is too long.");
  const uint32_t L = uint32_t(units);
  std::string out;
  out.reserve(total);
  base::AppendLE32(out, mountPointTag);
  base::AppendLE16(out, uint16_t(4 * L));
  base::AppendLE16(out, 0);
  base::AppendLE16(out, 0);
  // For C:\art\maps, 11 units, L is 16: the substitute name takes 30 bytes at offset 0, the print
  // name 22 bytes at offset 32.
  base::AppendLE16(out, uint16_t(2 * L - 2));
  base::AppendLE16(out, uint16_t(2 * L));
  base::AppendLE16(out, uint16_t(2 * L - 10));
  putUnits(out, std::u16string(u"\\??\\") + std::u16string(finalPath));
  putUnits(out, finalPath);
  return out;
}

}  // namespace fslink
