// The tool table: which battle animation a held tool plays.
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "native/battleart/battleart.h"

namespace battleart {
namespace {

constexpr size_t maxLine = 64 * 1024;
constexpr uint64_t maxToolFile = uint64_t(1) << 24;

}  // namespace

// Each line is an id, a tab and an animation number. One bad line fails the whole table, and a
// repeated id keeps its last animation.
base::Result<std::map<int64_t, int>> ToolAnimations(const std::filesystem::path& art) {
  const std::string path = base::PathToUTF8(art / "battleart" / "tools.tsv");
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxToolFile));
  base::LineScanner lines(data, maxLine);
  std::map<int64_t, int> out;
  size_t count = 0;
  while (true) {
    auto line = lines.Next();
    if (!line) return base::Failf("%s: %w", path, line.error());
    if (!*line) break;
    ++count;
    const std::string_view text = **line;
    const size_t tab = text.find('\t');
    // Without a tab the whole line is parsed as the id, but the line is still refused because anim
    // then holds an error.
    auto id = base::ParseInt(text.substr(0, tab));
    auto anim = tab == std::string_view::npos ? base::Result<int32_t>(base::Fail("no tab"))
                                              : base::ParseInt32(text.substr(tab + 1));
    // Ids start at 1 while animation 0 is valid, hence the two different lower bounds.
    if (!id || *id < 1 || !anim || *anim < 0) {
      return base::Failf("%s:%d: invalid tool animation", path, lines.Line());
    }
    out[*id] = *anim;
  }
  // Bad lines have already returned, so a zero count means the file held no line.
  if (count == 0) return base::Failf("%s: empty tool animation table", path);
  return out;
}

}  // namespace battleart
