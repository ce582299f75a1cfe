// Emote animations: the emote<N>R and emote<N>L strips of a body, shortened
// and marked as holding by the body's gesture table.
#include <optional>
#include <sstream>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "native/battleart/battleart.h"
#include "native/battleart/strip.h"

namespace battleart {
namespace {

constexpr int maxEmoteFrames = 128;
constexpr uint64_t maxGestureFile = uint64_t(1) << 24;

// What one table line says about a strip: how many leading frames to keep and whether the last one
// stays.
struct gesture {
  size_t frames = 0;
  bool hold = false;
};

// The first line of the table for this strip whose frame count fits it.
std::optional<gesture> findGesture(const std::string& table, const std::string& stripBase, int64_t count) {
  // The file's own size bounds its lines.
  base::LineScanner lines(table, table.size() + 1);
  // The loop stops both at the end of the table and on a scanner error, so neither may be
  // dereferenced.
  for (auto line = lines.Next(); line && *line; line = lines.Next()) {
    std::istringstream fields{std::string(**line)};
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (f.size() != 3 || f[0] != stripBase) continue;
    auto n = base::ParseInt(f[1]);
    // An unfit line is passed over and a later one may still match: 7 frames are refused for a
    // strip of 6. The upper bound also ensures that the resize in LoadEmote never adds blank
    // frames.
    if (!n || *n < 1 || *n > count) continue;
    // A third word other than "hold" is accepted and means that the emote does not hold.
    return gesture{size_t(*n), f[2] == "hold"};
  }
  return std::nullopt;
}

}  // namespace

base::Result<Emote> LoadEmote(const std::filesystem::path& art, int body, int emote, const Colors& colors) {
  const std::filesystem::path dir = art / "battleart" / std::to_string(body);
  TRY_ASSIGN(std::vector<std::string> names, base::ListDir(dir));
  // Read before any strip is looked at, so a body without the table fails even if it has no strip
  // for this emote.
  TRY_ASSIGN(std::string gestures, base::ReadFile(dir / "gestures.txt", maxGestureFile));
  const std::string right = base::Sprintf("emote%dR", emote), left = base::Sprintf("emote%dL", emote);
  Emote out;
  for (const std::string& name : names) {
    const stripName n = splitName(name);
    if (!n.ok || (n.base != right && n.base != left)) continue;
    auto count = base::ParseInt(n.count);
    if (!count || *count < 1 || *count > maxEmoteFrames)
      return base::Failf("invalid emote strip %s", base::PathToUTF8(dir / name));
    TRY_ASSIGN(imaging::Image strip, loadStrip(dir, name, int(*count), colors));
    cutStrip cut = split(strip, int(*count));
    // The strip's own frames face direction 1 or 5, and the mirrored ones go two further, to 3 or
    // 7.
    const int direct = n.base == right ? 1 : 5;
    bool hold = false;
    if (auto g = findGesture(gestures, n.base, *count)) {
      // Both lists are cut to the same length, so an emote lasts equally long in a direction and
      // its mirror.
      cut.frames.resize(g->frames);
      cut.mirrored.resize(g->frames);
      hold = g->hold;
    }
    out.Frames[direct] = std::move(cut.frames);
    out.Frames[direct + 2] = std::move(cut.mirrored);
    out.Hold[direct] = out.Hold[direct + 2] = hold;
  }
  return out;
}

}  // namespace battleart
