#include "testkit/character_movie.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "internal/base/format.h"

namespace testkit {
namespace {

// The ellipse as eight quadratic arcs, in twips, starting and ending
// exactly at its rightmost point.
std::vector<SwfShapeRecord> ellipse(double rx, double ry) {
  constexpr int arcs = 8;
  const double step = 2 * std::numbers::pi / arcs, reach = 1 / std::cos(step / 2);
  auto at = [&](double angle, double r) {
    return std::pair{int32_t(std::lround(rx * 20 * r * std::cos(angle))),
                     int32_t(std::lround(ry * 20 * r * std::sin(angle)))};
  };
  std::vector<SwfShapeRecord> out;
  auto pen = at(0, 1);
  out.push_back(SwfStyleChange{pen, {}, 1u, {}, {}});
  for (int k = 0; k < arcs; ++k) {
    const auto control = at(step * (k + 0.5), reach), anchor = at(step * (k + 1), 1);
    out.push_back(SwfCurve{control.first - pen.first, control.second - pen.second, anchor.first - control.first,
                           anchor.second - control.second});
    pen = anchor;
  }
  return out;
}

std::string ellipseShape(uint16_t id, double rx, double ry, SwfColor c) {
  SwfStyles styles;
  styles.fills.push_back(SwfFill{.kind = 0, .color = c});
  // The control points stand out of the ellipse by 1 / cos(22.5 degrees).
  const int32_t w = int32_t(std::ceil(rx * 20 * 1.09)), h = int32_t(std::ceil(ry * 20 * 1.09));
  return DefineShape(3, id, {-w, w, -h, h}, styles, ellipse(rx, ry));
}

uint16_t fillId(size_t part) { return uint16_t(1 + 2 * part); }
uint16_t rimId(size_t part) { return uint16_t(2 + 2 * part); }
std::string nameOf(size_t part) { return base::Sprintf("part%d", part); }

}  // namespace

std::string CharacterMovie(const std::vector<CharacterPart>& parts, const std::vector<CharacterClip>& clips) {
  std::string tags;
  for (size_t i = 0; i < parts.size(); ++i) {
    const CharacterPart& p = parts[i];
    tags += ellipseShape(fillId(i), p.rx, p.ry, p.color);
    if (p.rim > 0) tags += ellipseShape(rimId(i), p.rx + p.rim, p.ry + p.rim, p.rimColor);
  }
  SwfActions slots;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].slot >= 1 && parts[i].slot <= 3) slots.ApplyColor(SwfActions::Int(parts[i].slot), nameOf(i));
  }

  std::vector<std::pair<uint16_t, std::string>> exports;
  uint16_t next = uint16_t(2 * parts.size() + 1);
  for (const CharacterClip& clip : clips) {
    if (clip.frames.empty()) throw std::invalid_argument("character clip " + clip.name + " has no frame");
    std::string body = DoAction(slots);
    uint16_t placed = 0;
    for (const std::vector<CharacterPlacement>& frame : clip.frames) {
      for (uint16_t d = 1; d <= placed; ++d) body += RemoveObject2(d);
      uint16_t depth = 0;
      for (const CharacterPlacement& at : frame) {
        if (at.part >= parts.size()) throw std::invalid_argument("character placement names no part");
        const CharacterPart& p = parts[at.part];
        SwfPlace place;
        place.matrix = at.matrix;
        if (p.rim > 0) {
          place.id = rimId(at.part);
          place.depth = ++depth;
          body += PlaceObject2(place);
        }
        place.id = fillId(at.part);
        place.depth = ++depth;
        if (p.slot >= 1 && p.slot <= 3) place.name = nameOf(at.part);
        body += PlaceObject2(place);
      }
      placed = depth;
      body += ShowFrame();
    }
    tags += DefineSprite(next, uint16_t(clip.frames.size()), body + End());
    exports.push_back({next++, clip.name});
  }
  tags += ExportAssets(exports);
  return SwfMovie(tags + ShowFrame() + End());
}

}  // namespace testkit
