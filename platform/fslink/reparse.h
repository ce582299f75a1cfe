// The data of a Windows directory junction (a mount-point reparse point),
// built from the target's final path alone so that it can be checked
// anywhere. The Windows form of LinkDir sets it on the new empty folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace fslink {

// The reparse tag of a mount point (a directory junction).
inline constexpr uint32_t mountPointTag = 0xA0000003;

// The largest reparse data Windows accepts.
inline constexpr size_t maxReparseData = 16 * 1024;

// finalPath is the target's final path as Windows returns it, with or
// without its "\\?\" prefix; it must start with a drive letter and a colon
// ("junction target must be on a local drive"). The bytes: tag, lengths and
// offsets little-endian, then the substitute name "\??\<path>" and the print
// name "<path>", each ending in a zero unit. Longer than maxReparseData
// gives "The filename or extension is too long.".
base::Result<std::string> MountPointReparseData(std::u16string_view finalPath);

}  // namespace fslink
