/*
 * Turns a JSON text into maps keyed by integers. Decode passes four members of the root to
 * decodeMember, which lets decodeObject walk the entries and call a decoder for each value; for
 * ranks that decoder runs decodeObject again on the inner object. Each level puts its own key in
 * front of an error, and the first error ends the decoding. Builtin keeps one decoded overlay for
 * the life of the process.
 */
#include "native/balance/balance.h"

#include <nlohmann/json.hpp>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/parse.h"

namespace balance {

namespace {

using json = nlohmann::json;

// Every object of the text is keyed by integers; each value is decoded by
// the given function into the table. Errors name the key.
template <class Value, class Decoder>
base::Result<> decodeObject(const json& obj, std::map<int64_t, Value>& out, Decoder decodeValue) {
  if (!obj.is_object()) return base::Fail("not an object");
  for (const auto& [key, value] : obj.items()) {
    auto id = base::ParseInt(key);
    if (!id) return base::Failf("key %q: %w", key, id.error());
    auto decoded = decodeValue(value);
    if (!decoded) return base::Failf("%s: %w", key, decoded.error());
    out[*id] = std::move(*decoded);
  }
  return {};
}

template <class Value, class Decoder>
base::Result<> decodeMember(const json& root, const char* member, std::map<int64_t, Value>& out, Decoder decodeValue) {
  auto it = root.find(member);
  if (it == root.end()) return {};
  // A text {"levels": {"5": 5}} ends up as "balance: levels: 5: not a list".
  if (auto r = decodeObject(*it, out, decodeValue); !r) return base::Failf("balance: %s: %w", member, r.error());
  return {};
}

base::Result<std::string> decodeText(const json& v) {
  if (!v.is_string()) return base::Fail("not a text");
  return v.get<std::string>();
}

base::Result<std::vector<int64_t>> decodeLevels(const json& v) {
  if (!v.is_array()) return base::Fail("not a list");
  std::vector<int64_t> levels;
  for (const json& e : v) {
    if (!e.is_number_integer()) return base::Fail("not an integer");
    levels.push_back(e.get<int64_t>());
  }
  return levels;
}

base::Result<std::map<int64_t, std::string>> decodeRanks(const json& v) {
  std::map<int64_t, std::string> ranks;
  TRY(decodeObject(v, ranks, decodeText));
  return ranks;
}

}  // namespace

base::Result<Overlay> Decode(std::string_view text) {
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before root is used.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return base::Fail("balance: not JSON");
  // Without this check a root such as [] would pass as an empty overlay, since find on a
  // non-object returns end().
  if (!root.is_object()) return base::Fail("balance: not an object");
  Overlay o;
  TRY(decodeMember(root, "spells", o.Spells, decodeText));
  TRY(decodeMember(root, "monsters", o.Monsters, decodeText));
  TRY(decodeMember(root, "levels", o.Levels, decodeLevels));
  TRY(decodeMember(root, "ranks", o.Ranks, decodeRanks));
  return o;
}

const Overlay& Builtin() {
  // A function-local static is initialised once even when several threads arrive together; the
  // later ones wait for it.
  static const Overlay overlay = [] {
    auto decoded = Decode(builtinText());
    if (!decoded) base::Fatalf("%v", decoded.error());
    return std::move(*decoded);
  }();
  return overlay;
}

}  // namespace balance
