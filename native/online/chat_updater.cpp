// The chat packets of the server: player lines ("cMK"), the death notice,
// and every other packet as a system line, notice dialog or disconnect
// reason; speech bubbles over the actors who speak on the default channel.
#include "internal/base/html.h"
#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/online/catalogue.h"
#include "native/online/fields.h"
#include "native/online/notices.h"
#include "native/online/state.h"

namespace online {

namespace {

constexpr auto speechBase = std::chrono::seconds(4);
constexpr auto speechPerUnit = std::chrono::milliseconds(50);

// The line of a "cMK" packet; none when the packet is malformed.
std::optional<Message> playerLine(std::string_view rest) {
  auto f = splitAtMost(rest, '|', 5);
  if (f.size() != 5 || base::RuneCount(f[0]) != 1 || f[2].empty() || f[3].empty()) return std::nullopt;
  auto id = base::ParseInt(f[1]);
  if (!id) return std::nullopt;
  Message line;
  line.Channel = std::string(f[0]);
  line.ID = *id;
  line.Name = base::UnescapeHTML(f[2]);
  line.Text = base::UnescapeHTML(f[3]);
  if (!f[4].empty() && line.Channel != "*" && line.Channel != "#") line.itemData = base::UnescapeHTML(f[4]);
  return line;
}

}  // namespace

int Chat::sessionIgnoreIndex(std::string_view name) const {
  for (size_t i = 0; i < SessionIgnores.size(); ++i) {
    if (base::EqualFold(SessionIgnores[i], name)) return int(i);
  }
  return -1;
}

void State::updateChat(std::string_view packet, base::Time now) {
  if (packet.starts_with("eUE") && combat().Active) return;
  online::Message line;
  if (packet == "M112" || packet.starts_with("M112|")) {
    ++SoulRevision;
    line = soulMessage();
  } else if (packet.starts_with("cMK")) {
    auto player = playerLine(packet.substr(3));
    if (!player || sessionIgnoreIndex(player->Name) >= 0) return;
    line = std::move(*player);
  } else {
    line = systemMessage(packet);
    if (line.Text.empty()) return;
    if (packet.starts_with("M0")) {
      disconnectReason = std::move(line);
      return;
    }
    if (packet.starts_with("M1")) {
      inform(std::move(line));
      return;
    }
    rankNotices(packet);
  }
  const online::Message& stored = appendMessage(std::move(line), now);
  if (stored.Channel != "*") return;
  auto actor = Actors.find(stored.ID);
  if (actor == Actors.end()) return;
  actor->second.Speech = stored.Text;
  actor->second.SpeechUntil = now.Add(speechBase + speechPerUnit * int64_t(base::UTF16Len(stored.Text)));
}

}  // namespace online
