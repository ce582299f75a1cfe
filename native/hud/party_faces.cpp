// Member faces of the party column, cut from the standing pictures.
#include "native/hud/party_faces.h"

#include "native/actors/poses.h"
#include "native/hud/party.h"
#include "native/wear/transform.h"
#include "native/wear/wear.h"

namespace hud {

// Finds the look of each listed member and cuts one face per look for the column. The look is the
// key throughout: preparePartyFaces builds the map with it, needPartyFaces checks the map with it
// and Draw looks faces up by it. Both loops must skip the same looks, those with gfx 0 or less, or
// the check would keep asking for a rebuild that adds nothing.
PartyLook partyAppearance(const online::State& s, const online::PartyMember& m) {
  if (m.GFX >= 1) return {m.GFX, m.Colors, m.Accessories};
  auto it = s.Actors.find(m.ID);
  if (it == s.Actors.end()) return {};
  return {it->second.GFX, it->second.Colors, it->second.Accessories};
}

imaging::Image faceImage(const imaging::Image& src, double ox, double oy) {
  auto dst = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, FaceWidth, FaceHeight));
  if (!dst) return {};
  // With ox -20 and oy -50 the feet are at (20, 50) in the picture; x0 is 50 and y0 is -9, so they
  // land at 50 - 26 = 24 and -9 + 65 = 56.
  const wear::affine m{.xx = -1.3, .xy = 0, .x0 = 24 - 1.3 * ox, .yx = 0, .yy = 1.3, .y0 = 56 + 1.3 * oy};
  wear::drawTransformed(*dst, src, m, false);
  return dst->Freeze();
}

view::TileRef partyFace(view::Batch& b, const imaging::Image& src, double ox, double oy) {
  if (src.Empty()) return nullptr;
  imaging::Image face = faceImage(src, ox, oy);
  if (face.Empty()) return nullptr;
  return b.Add(std::move(face), 0, 0);
}

std::map<PartyLook, view::TileRef> preparePartyFaces(view::Batch& b, const std::filesystem::path& art,
                                                     const online::State& s, const LoadedPose& loaded) {
  std::map<PartyLook, view::TileRef> faces;
  const PartyRows rows = partyRows(s.Party);
  for (size_t j = 0; j < rows.count; ++j) {
    const PartyLook key = partyAppearance(s, s.Party.Members[rows.index[j]]);
    if (key.gfx <= 0 || faces.contains(key)) continue;
    // The entry is made before anything is loaded, so each way out below leaves at least an empty
    // tile under the key.
    view::TileRef& face = faces[key];
    if (const view::Tile* t = loaded ? loaded(key) : nullptr; t && !t->Image.None()) {
      face = partyFace(b, t->Image.Base(), t->X, t->Y);
      continue;
    }
    auto set = actors::LoadIdleColored(art, int(key.gfx), int32_t(key.colors[0]), int32_t(key.colors[1]),
                                       int32_t(key.colors[2]));
    if (!set) continue;
    // Gear that cannot be read leaves the body undressed.
    (void)wear::Apply(art, int(key.gfx), *set, key.gear);
    const actors::Frame& idle = set->Idle[1];
    face = partyFace(b, idle.Image.Base(), idle.X, idle.Y);
  }
  return faces;
}

bool needPartyFaces(const std::map<PartyLook, view::TileRef>& faces, const online::State& s) {
  const PartyRows rows = partyRows(s.Party);
  for (size_t j = 0; j < rows.count; ++j) {
    const PartyLook key = partyAppearance(s, s.Party.Members[rows.index[j]]);
    if (key.gfx > 0 && !faces.contains(key)) return true;
  }
  return false;
}

}  // namespace hud
