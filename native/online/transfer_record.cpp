// The hand-off record in CBOR: a map of the record's fields by name, the
// state as its own map of fields, the unread bytes as a byte string.
#include "native/online/transfer_record.h"

#include <nlohmann/json.hpp>

#include "internal/base/format.h"
#include "native/online/state_encoding.h"

namespace online {

using nlohmann::json;

base::Result<std::string> encodeTransfer(const transfer& t) {
  try {
    json j = {
        {"Version", t.Version},
        {"Info", {{"Process", t.Info.Process}, {"Handle", t.Info.Handle}}},
        {"State", t.State},
        {"Prefix", json::binary(std::vector<uint8_t>(t.Prefix.begin(), t.Prefix.end()))},
        {"ItemData", t.ItemData},
        {"LastEmote", encodeTime(t.LastEmote)},
        {"RegenStart", encodeTime(t.RegenStart)},
        {"RegenInterval", int64_t(t.RegenInterval.count())},
    };
    std::vector<uint8_t> bytes = json::to_cbor(j);
    return std::string(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {
    return base::Failf("encode session record: %s", e.what());
  }
}

base::Result<transfer> decodeTransfer(std::string_view bytes) {
  try {
    json j = json::from_cbor(bytes.begin(), bytes.end());
    if (!j.is_object()) return base::Fail("decode session record: not a record");
    transfer t;
    t.Version = j.value("Version", int64_t(0));
    if (auto info = j.find("Info"); info != j.end() && info->is_object()) {
      t.Info.Process = info->value("Process", int64_t(0));
      t.Info.Handle = info->value("Handle", int64_t(0));
    }
    if (auto state = j.find("State"); state != j.end()) from_json(*state, t.State);
    if (auto prefix = j.find("Prefix"); prefix != j.end() && !prefix->is_null()) {
      const auto& b = prefix->get_binary();
      t.Prefix.assign(b.begin(), b.end());
    }
    t.ItemData = j.value("ItemData", std::vector<std::string>{});
    if (auto at = j.find("LastEmote"); at != j.end()) t.LastEmote = decodeTime(*at);
    if (auto at = j.find("RegenStart"); at != j.end()) t.RegenStart = decodeTime(*at);
    t.RegenInterval = base::Duration(j.value("RegenInterval", int64_t(0)));
    return t;
  } catch (const json::exception& e) {
    return base::Failf("decode session record: %s", e.what());
  }
}

}  // namespace online
