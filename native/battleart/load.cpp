// The battle set of a body: every strip of its folder sorted into its
// animation, the missing directions completed, Cast and Melee chosen.
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "native/battleart/battleart.h"
#include "native/battleart/pictures.h"
#include "native/battleart/strip.h"

namespace battleart {
namespace {

constexpr int maxBattleFrames = 48;
constexpr int lastAnimation = 18;
constexpr int lastPlainAnimation = 9;

// Looking at 1 and 5 is enough, because 3 and 7 are stored together with them as their mirrors.
bool hasFrames(const Directions& d) { return Count(d[1]) > 0 || Count(d[5]) > 0; }

// The animation list a strip BASE (without its side letter) fills, or null
// for a strip this load skips.
Directions* target(Set& s, std::map<int, Directions>& anims, const std::string& kind, int toolAnimation) {
  if (kind == "hit") return &s.Hit;
  if (kind == "die") return &s.Death;
  if (!kind.starts_with("anim")) return nullptr;
  auto k = base::ParseInt(std::string_view(kind).substr(4));
  if (!k || *k < 0 || *k > lastAnimation) return nullptr;
  // With toolAnimation 12, anim5 is kept, anim12 is kept and anim13 is skipped.
  if (*k > lastPlainAnimation && *k != toolAnimation) return nullptr;
  // Creates the entry when the first side of an animation arrives; the other side then finds the
  // same one. Map nodes do not move, so the pointer stays valid.
  return &anims[int(*k)];
}

}  // namespace

// Copies pointers, so the filled directions share their lists. The side strips must settle first,
// as the even directions are taken from them: 0 and 2 from 1, 4 from 3, 6 from 5. With no strip at
// all everything stays empty.
void completeDirections(Directions& d) {
  if (Count(d[1]) == 0) {
    d[1] = d[5];
    d[3] = d[7];
  }
  if (Count(d[5]) == 0) {
    d[5] = d[1];
    d[7] = d[3];
  }
  d[0] = d[1];
  d[2] = d[1];
  d[4] = d[3];
  d[6] = d[5];
}

base::Result<Set> loadColored(const std::filesystem::path& art, int body, int toolAnimation, bool inventory,
                              const Colors& colors) {
  const std::filesystem::path dir = art / "battleart" / std::to_string(body);
  TRY_ASSIGN(std::vector<std::string> names, base::ListDir(dir));
  Set s;
  std::map<int, Directions> anims;
  // One instance for the whole load, so equal frames are shared between strips and not only within
  // one.
  UniquePictures unique;
  for (const std::string& name : names) {
    const stripName n = splitName(name);
    // A base of one letter would leave no animation name once the side letter is removed.
    if (!n.ok || n.base.size() < 2) continue;
    const char side = n.base.back();
    if (side != 'R' && side != 'L') continue;
    if (inventory && n.base != "anim2R" && n.base != "anim2L") continue;
    Directions* into = target(s, anims, n.base.substr(0, n.base.size() - 1), toolAnimation);
    if (!into) continue;
    // Checked only for strips this load uses, so a bad count on a skipped name does no harm.
    auto count = base::ParseInt(n.count);
    if (!count || *count < 1 || *count > maxBattleFrames)
      return base::Failf("invalid battle clip %s", base::PathToUTF8(dir / name));

    TRY_ASSIGN(imaging::Image strip, loadStrip(dir, name, int(*count), colors));
    cutStrip cut = split(strip, int(*count));
    for (auto* list : {&cut.frames, &cut.mirrored}) {
      for (actors::Frame& f : *list) unique.Share(f);
    }
    const int direct = side == 'R' ? 1 : 5;
    (*into)[direct] = std::make_shared<std::vector<actors::Frame>>(std::move(cut.frames));
    (*into)[direct + 2] = std::make_shared<std::vector<actors::Frame>>(std::move(cut.mirrored));
  }

  completeDirections(s.Hit);
  completeDirections(s.Death);
  for (auto& [k, d] : anims) {
    // Keeps animations without frames out of Poses, so contains() below means that there is
    // something to play.
    if (!hasFrames(d)) continue;
    completeDirections(d);
    s.Poses[k] = d;
  }
  // Tests before indexing, since operator[] alone would add an empty animation to Poses.
  auto pose = [&](int k) { return s.Poses.contains(k) ? s.Poses[k] : Directions{}; };
  s.Cast = pose(1);
  s.Melee = pose(0);
  // At most one of these two lines has an effect when either animation exists: with only 0, Cast
  // takes it; with only 1, Melee does. Direction 0 is a sufficient test because completeDirections
  // fills it from either side.
  if (Count(s.Cast[0]) == 0) s.Cast = s.Melee;
  if (Count(s.Melee[0]) == 0) s.Melee = s.Cast;
  // Must follow the fallbacks, or Cast would take over the tool's animation when the body has no
  // animation 1.
  if (s.Poses.contains(toolAnimation)) s.Melee = s.Poses[toolAnimation];
  return s;
}

base::Result<Set> LoadColored(const std::filesystem::path& art, int body, const Colors& colors) {
  // Animation 0 belongs to the plain range, so passing it as the tool loads nothing extra and
  // leaves Melee as it is.
  return loadColored(art, body, 0, false, colors);
}

base::Result<Set> LoadColoredForTool(const std::filesystem::path& art, int body, int toolAnimation,
                                     const Colors& colors) {
  return loadColored(art, body, toolAnimation, false, colors);
}

base::Result<Set> LoadInventoryPose(const std::filesystem::path& art, int body, const Colors& colors) {
  return loadColored(art, body, 0, true, colors);
}

}  // namespace battleart
