// The cast preview: what the selected spell would do to each fighter it
// touches, as a column of tooltips beside the pointer.
#include <set>

#include "native/fightui/fight_screen.h"

namespace fightui {

std::vector<std::string> PreviewLines(const catalog::Catalog& cat, const std::map<int64_t, online::CastHit>& hits,
                                      const online::Combat& c) {
  std::vector<std::string> out;
  std::set<int64_t> seen;
  auto visit = [&](int64_t id) {
    auto hit = hits.find(id);
    if (hit == hits.end() || !seen.insert(id).second) return;
    const std::string summary = hit->second.Text();
    if (summary.empty()) return;
    auto f = c.Fighters.find(id);
    const std::string name = f != c.Fighters.end() ? FighterIdentity(cat, f->second).first : std::string();
    out.push_back(name + " : " + summary);
  };
  for (int64_t id : c.Order) visit(id);
  for (const auto& [id, hit] : hits) visit(id);
  return out;
}

void UI::DrawPreview(view::Batch& b, const catalog::Catalog& cat, const std::map<int64_t, online::CastHit>& hits,
                     double ox, double oy, double s, const window::Input& in, const online::Combat& c) const {
  if (s <= 0 || leaving) return;
  const std::vector<std::string> lines = PreviewLines(cat, hits, c);
  if (lines.empty()) return;
  const canvas cv = coords(b, in, ox, oy, s, &texts);
  const double n = double(lines.size());
  // A column that would reach the bottom banner goes above the pointer.
  const double top = cv.py() + 18 + 17 * n > -2 ? cv.py() - 8 - 17 * n : cv.py() + 18;
  for (size_t i = 0; i < lines.size(); ++i) cv.tip(lines[i], cv.px() + 14, top + 17 * double(i));
}

}  // namespace fightui
