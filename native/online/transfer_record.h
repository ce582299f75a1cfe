// The hand-off record: everything a new process needs to go on with a live
// session, encoded by name in CBOR so that a release reads the record of
// the release before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/online/state.h"
#include "platform/sockshare/share.h"

namespace online {

struct transfer {
  int64_t Version = 0;
  sockshare::Info Info;
  online::State State;
  // Received on the connection but not yet taken as packets.
  std::string Prefix;
  // The item data of each chat line, in log order.
  std::vector<std::string> ItemData;
  base::Time LastEmote;
  base::Time RegenStart;
  base::Duration RegenInterval{0};
};

inline constexpr int64_t transferVersion = 1;

base::Result<std::string> encodeTransfer(const transfer& t);
// Fails on bytes that are not a record, or whose fields have the wrong
// types.
base::Result<transfer> decodeTransfer(std::string_view bytes);

}  // namespace online
