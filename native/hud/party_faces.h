// The party column's member faces: the look a member is drawn with, the
// small face cut from the look's standing picture, and the faces of a new
// atlas, one per look.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "internal/imaging/image.h"
#include "native/online/party.h"
#include "native/online/state.h"
#include "native/view/batch.h"

namespace hud {

inline constexpr int FaceWidth = 38;
inline constexpr int FaceHeight = 40;

// The look of a member: body graphic, its three colours and five gear ids.
struct PartyLook {
  int64_t gfx = 0;
  std::array<int64_t, 3> colors{-1, -1, -1};
  std::array<int64_t, 5> gear{};
  friend auto operator<=>(const PartyLook&, const PartyLook&) = default;
};

// The member's own look once the server sent it (GFX 1 or more), else the
// look of the actor with the member's id on the map; gfx 0 when neither.
PartyLook partyAppearance(const online::State& s, const online::PartyMember& m);

// The face of a standing picture whose top-left corner sits (ox, oy) from
// the feet: mirrored left to right, enlarged 1.3 times, the feet at
// (24, 56) so that the head fills the 38 x 40 picture. Sampled bilinearly
// at pixel centres; the pixels the picture does not reach stay transparent.
imaging::Image faceImage(const imaging::Image& src, double ox, double oy);
// The face as a new tile of the batch; null for an empty picture.
view::TileRef partyFace(view::Batch& b, const imaging::Image& src, double ox, double oy);

// The standing frame facing direction 1 that the world already holds for a
// look, with its picture; null when it holds none.
using LoadedPose = std::function<const view::Tile*(const PartyLook&)>;

// One face per look of the listed members: from the world's loaded pose,
// else read from the artwork folder and dressed. A look whose face cannot
// be made keeps an empty tile, so that it asks for no further rebuild.
std::map<PartyLook, view::TileRef> preparePartyFaces(view::Batch& b, const std::filesystem::path& art,
                                                     const online::State& s, const LoadedPose& loaded);
// A listed member's look has no entry yet: the atlas needs rebuilding.
bool needPartyFaces(const std::map<PartyLook, view::TileRef>& faces, const online::State& s);

}  // namespace hud
