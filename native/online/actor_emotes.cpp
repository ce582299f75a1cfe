// Emotes of the actors on the map and the emotes the character has learned.
#include "internal/base/parse.h"
#include "internal/emotes/emotes.h"
#include "native/online/state.h"

namespace online {

void Actor::clearEmote() {
  Sitting = false;
  Emote = 0;
  SitStart = {};
  EmoteStart = {};
  EmoteUntil = {};
}

// Setting the lowest bit turns 2 into 3 and 6 into 7, and leaves an odd direction as it is.
void Actor::stopEmote() {
  clearEmote();
  Direction |= 1;
}

// Both texts are checked before the first change, so a refused call leaves a running emote and the
// direction alone.
void Actor::setEmote(std::string_view emote, std::string_view duration, bool fromEntry, base::Time now) {
  auto id = base::ParseInt(emote);
  if (!id || emotes::Bit(*id) == 0) return;
  int64_t millis = 0;
  // An empty duration and "0" both leave millis at 0, which means no end; the highest accepted is
  // 4294967295.
  if (!duration.empty()) {
    auto d = base::ParseInt(duration);
    if (!d || *d < 0 || *d > int64_t(UINT32_MAX)) return;
    millis = *d;
  }
  // Clearing first keeps Sitting and Emote from being set together and drops the old EmoteUntil,
  // which the last line sets only for a positive duration.
  stopEmote();
  if (*id == 1) {
    Sitting = true;
    if (!fromEntry) SitStart = now;
  } else {
    Emote = *id;
    if (!fromEntry) EmoteStart = now;
  }
  if (millis >= 1) EmoteUntil = now.Add(std::chrono::milliseconds(millis));
}

void State::updateEmote(std::string_view packet, base::Time now) {
  if (packet.starts_with("eUK")) {
    // During a fight even the packet that ends an emote is dropped.
    if (combat().Active) return;
    std::string_view rest = packet.substr(3);
    size_t bar = rest.find('|');
    auto id = base::ParseInt(rest.substr(0, bar));
    if (!id || *id < 1) return;
    auto it = Actors.find(*id);
    if (it == Actors.end()) return;
    // "eUK5" without a bar ends the emote, while "eUK5|3|2000" starts emote 3 for two seconds.
    if (bar == std::string_view::npos) {
      it->second.stopEmote();
      return;
    }
    std::string_view args = rest.substr(bar + 1);
    size_t next = args.find('|');
    std::string_view duration = next == std::string_view::npos ? std::string_view() : args.substr(next + 1);
    it->second.setEmote(args.substr(0, next), duration, false, now);
    return;
  }
  if (packet.starts_with("eL")) {
    std::string_view rest = packet.substr(2);
    size_t bar = rest.find('|');
    std::string_view parts[2] = {rest.substr(0, bar),
                                 bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1)};
    if (parts[0].empty()) return;
    uint32_t learned = 0;
    for (std::string_view p : parts) {
      if (p.empty()) continue;
      auto v = base::ParseInt(p);
      // The mask may come signed or unsigned: -1 and 4294967295 both convert to all 32 bits set.
      if (!v || *v < INT32_MIN || *v > int64_t(UINT32_MAX)) return;
      learned |= uint32_t(*v);
    }
    // The set is replaced, not merged with the old one, and bits outside KnownMask are dropped.
    Emotes = learned & emotes::KnownMask;
    return;
  }
  const bool learned = packet.starts_with("eA");
  if (!learned && !packet.starts_with("eR")) return;
  std::string_view rest = packet.substr(2);
  size_t bar = rest.find('|');
  auto id = base::ParseInt(rest.substr(0, bar));
  if (!id || emotes::Bit(*id) == 0) return;
  // The revision rises even when a trailing "|0" suppresses the chat line; Emotes itself changes
  // only with "eL".
  ++EmoteRevision;
  if (bar != std::string_view::npos && rest.substr(bar + 1) == "0") return;
  online::Message line;
  line.Channel = "i";
  line.Text = std::string(learned ? "Tu connais une nouvelle attitude : " : "Tu as désappris une attitude : ") +
              std::string(emotes::Lookup(*id).Label);
  appendMessage(std::move(line), now);
}

}  // namespace online
