// The three dressing operations: which frames they hand to the compositor.
#include "native/wear/wear.h"

#include "internal/emotes/emotes.h"
#include "native/wear/compose.h"

namespace wear {

base::Result<> Apply(const std::filesystem::path& art, int body, actors::Set& set, const Accessories& ids) {
  return apply(art, body, &set, nullptr, ids);
}

base::Result<> ApplyBattle(const std::filesystem::path& art, int body, battleart::Set* set,
                           const std::array<int64_t, 3>& ids) {
  if (!set || (ids[0] == 0 && ids[1] == 0 && ids[2] == 0)) return {};
  frameSource source;
  source.lookup = [set](const pose& p) -> actors::Frame* {
    if (p.dir < 0 || p.dir > 7 || p.index < 0) return nullptr;
    // Battle rows number their poses from 2: walk 2 is Hit, 3 is Death, and 14 is the entry of
    // Poses under key 10. Walks 0 and 1 leave d null and find no frame.
    const battleart::Directions* d = nullptr;
    if (p.walk == 2) {
      d = &set->Hit;
    } else if (p.walk == 3) {
      d = &set->Death;
    } else if (p.walk >= 4) {
      auto it = set->Poses.find(p.walk - 4);
      if (it != set->Poses.end()) d = &it->second;
    }
    return d ? battleart::At((*d)[size_t(p.dir)], size_t(p.index)) : nullptr;
  };
  // Slots 3 and 4 do not exist for battle sets, so their ids are passed as zero.
  return apply(art, body, nullptr, &source, {ids[0], ids[1], ids[2], 0, 0});
}

base::Result<> ApplyEmote(const std::filesystem::path& art, int body, int emote, const Accessories& ids,
                          std::array<std::vector<actors::Frame>, 8>& frames) {
  // Sitting (emote 1) is drawn from the pose set's own sit poses.
  if (emote == 1 || emotes::Bit(emote) == 0) return {};
  // Returns before any table is read, so a look without accessories succeeds even with no wear
  // folder.
  if (ids == Accessories{}) return {};
  frameSource source;
  source.emote = emote;
  // Hands out pointers into the caller's own lists, so drawing changes those frames in place; the
  // lists must not be resized while source is in use.
  source.lookup = [&frames, emote](const pose& p) -> actors::Frame* {
    if (p.walk != emote || p.dir < 0 || p.dir > 7 || p.index < 0) return nullptr;
    auto& list = frames[size_t(p.dir)];
    return size_t(p.index) < list.size() ? &list[size_t(p.index)] : nullptr;
  };
  return apply(art, body, nullptr, &source, ids);
}

}  // namespace wear
