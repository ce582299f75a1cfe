// The shared line reader.
#include "native/npcui/art_loader.h"

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"

namespace npcui {

base::Result<> scan(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                    size_t maxLine) {
  TRY_ASSIGN(const std::string data, base::ReadFile(file));
  base::LineScanner lines(data, maxLine);
  for (;;) {
    auto next = lines.Next();
    // Lines before an overlong one have already gone to the callback, so on this error the caller
    // may hold part of the file.
    if (!next) return base::FailWrap(base::PathToUTF8(file), next.error());
    if (!*next) return {};
    line(**next);
  }
}

base::Result<> scanIfPresent(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                             size_t maxLine) {
  auto r = scan(file, line, maxLine);
  // This works because scan hands on the open failure with its kind unchanged. The callback has
  // not run then; other errors still reach the caller.
  if (!r && r.error().Kind() == base::ErrorKind::NotFound) return {};
  return r;
}

}  // namespace npcui
