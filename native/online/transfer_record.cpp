// The hand-off record in CBOR: a map of the record's fields by name, the
// state as its own map of fields, the unread bytes as a byte string.
#include "native/online/transfer_record.h"

#include <nlohmann/json.hpp>

#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "native/online/state_encoding.h"

namespace online {

using nlohmann::json;

namespace {

// Builds the value as the library's own reader does, but refuses records
// nested deeper than the table of limits allows: the library reads CBOR
// recursively, one call per level, so a deep record would overflow the
// stack before any other check.
class depthBoundReader {
 public:
  // The parser keeps a reference to root and builds the value in it, so root must outlive the
  // reader.
  explicit depthBoundReader(json& root) : dom_(root) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& text) { return dom_.number_float(v, text); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  // enter() runs first: past the limit the container is not opened in the value, and the false
  // return stops the parse before it recurses further.
  bool start_object(size_t n) { return enter() && dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  // Leaving a level gives it back, so the limit bounds nesting and not the number of containers: a
  // map holding two arrays side by side reaches depth 2, not 3.
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // The wrapped parser keeps its default of throwing, so malformed bytes leave sax_parse as a
  // json::exception, caught in decodeTransfer.
  template <class Exception>
  bool parse_error(size_t at, const std::string& token, const Exception& e) {
    return dom_.parse_error(at, token, e);
  }

  bool tooDeep() const { return tooDeep_; }

 private:
  // The outer map counts as level 1, and a record exactly at the limit still passes.
  bool enter() {
    if (++depth_ <= base::MaxRecordDepth) return true;
    tooDeep_ = true;
    return false;
  }

  // Comes from the library's internal namespace, so a library upgrade can change its constructor
  // or callbacks.
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

// decodeTransfer looks the fields up by these same names; a name changed on one side alone makes
// the field fall back to its default without an error. Prefix is stored as binary because raw
// connection bytes need not be valid UTF-8 text.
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

// A missing field keeps its default, and a wrongly typed one generally throws and becomes an
// error; an Info that is not a map is ignored instead. Version is returned as read, without a
// comparison here.
base::Result<transfer> decodeTransfer(std::string_view bytes) {
  try {
    json j;
    depthBoundReader reader(j);
    if (!json::sax_parse(bytes.begin(), bytes.end(), &reader, json::input_format_t::cbor)) {
      if (reader.tooDeep())
        return base::Failf("decode session record: nested deeper than %d levels", base::MaxRecordDepth);
      return base::Fail("decode session record: not a record");
    }
    // Well-formed CBOR may still be a bare number or an array, on which the value() calls below
    // would throw.
    if (!j.is_object()) return base::Fail("decode session record: not a record");
    transfer t;
    t.Version = j.value("Version", int64_t(0));
    if (auto info = j.find("Info"); info != j.end() && info->is_object()) {
      t.Info.Process = info->value("Process", int64_t(0));
      t.Info.Handle = info->value("Handle", int64_t(0));
    }
    if (auto state = j.find("State"); state != j.end()) from_json(*state, t.State);
    // A null Prefix counts as empty; another type that is not a byte string makes get_binary
    // throw.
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
