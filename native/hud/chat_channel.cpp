/*
 * Turns a channel text into its position in one fixed string, with two letters sharing the index
 * of "#".
 */
#include "native/hud/chat_channel.h"

namespace hud {
namespace {

constexpr std::string_view channels = "i*#%$!?:";

}  // namespace

int chatChannel(std::string_view channel) {
  if (channel == "F" || channel == "T") return 2;
  if (channel.empty()) return -1;
  // find looks for a substring, so a run of neighbours such as "*#" gives the index of its first
  // character, 1.
  const size_t at = channels.find(channel);
  return at == std::string_view::npos ? -1 : int(at);
}

}  // namespace hud
