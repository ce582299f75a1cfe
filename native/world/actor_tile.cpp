// The image an actor shows in a frame: its combat clip while one plays,
// else out of a fight its emote, gathering or sitting pose, else its plain
// walk, run or standing frame.
#include <chrono>

#include "native/world/actors_map.h"
#include "native/world/animation_clock.h"

namespace world {

namespace {

const tileLists* clipOf(const skin& s, const std::string& name) {
  auto it = s.clips.find(name);
  return it == s.clips.end() ? nullptr : &it->second;
}

// The tile of a clip's list at index, or none past its end.
view::TileRef tileAt(const tileLists* clip, int dir, int64_t index) {
  if (!clip || index < 0 || size_t(index) >= (*clip)[size_t(dir)].size()) return nullptr;
  return (*clip)[size_t(dir)][size_t(index)];
}

}  // namespace

view::TileRef actorArt::actorTile(const actorScene& scene, base::Time now, const figure& f) const {
  auto found = skins.find(f.gfx);
  if (found == skins.end() || !found->second) return nullptr;
  const skin& s = *found->second;
  const int dir = f.dir & 7;

  const std::map<int64_t, pose>& current = scene.actions.current;
  if (auto p = current.find(f.ID); p != current.end() && !p->second.start.After(now)) {
    const pose& c = p->second;
    const tileLists* clip = clipOf(s, c.name);
    const int d = c.dir & 7;
    if ((!clip || (*clip)[size_t(d)].empty()) && c.name.starts_with("anim")) clip = clipOf(s, "cast");
    if (view::TileRef t = tileAt(clip, d, framesSince(c.start, now))) return t;
  }

  const online::Actor* a = nullptr;
  if (auto it = scene.state.Actors.find(f.ID); it != scene.state.Actors.end()) a = &it->second;
  const bool still = !scene.state.combat().Active && !f.moving;
  if (a && still) {
    if (a->Emote > 1) {
      const int d = dir | 1;
      const tileLists* clip = clipOf(s, "emote" + std::to_string(a->Emote));
      const int64_t k = framesSince(a->EmoteStart, now);
      if (view::TileRef t = tileAt(clip, d, k)) return t;
      auto held = s.hold.find(a->Emote);
      if (clip && !(*clip)[size_t(d)].empty() && held != s.hold.end() && held->second[size_t(d)]) {
        return (*clip)[size_t(d)].back();
      }
    }
    if (view::TileRef t = gatherTile(s, scene, now, f)) return t;
    if (a->Sitting) {
      const std::vector<view::TileRef>& sit = s.sit[size_t(dir | 1)];
      if (!sit.empty()) {
        size_t k = sit.size() - 1;
        if (!a->SitStart.IsZero()) k = std::min(k, size_t(framesSince(a->SitStart, now)));
        return sit[k];
      }
    }
  }
  if (a && f.running && s.run[size_t(dir)].empty() && a->Kind == online::KindMonsterGroup) return s.idle[size_t(dir)];
  return s.frame(dir, f.moving, f.running, now);
}

}  // namespace world
