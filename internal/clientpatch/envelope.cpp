// The signed release file: an object whose payload member is the manifest
// exactly as its bytes stand in the file, and whose signature member signs
// those bytes. The payload must be taken from the file as raw bytes, never
// re-encoded, or the signature would check something else than what is used.
#include <sodium.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "internal/base/base64.h"
#include "internal/clientpatch/digest.h"
#include "internal/clientpatch/keys.h"
#include "internal/clientpatch/manifest_json.h"

namespace clientpatch {

namespace {

using json = nlohmann::json;

struct envelope {
  std::string_view payload;
  std::string signature;
};

constexpr size_t npos = std::string_view::npos;

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t skipSpace(std::string_view s, size_t p) {
  while (p < s.size() && space(s[p])) ++p;
  return p;
}

// s[p] opens a string; the position after its closing quote.
size_t skipString(std::string_view s, size_t p) {
  for (++p; p < s.size(); ++p) {
    if (s[p] == '\\') {
      ++p;
    } else if (s[p] == '"') {
      return p + 1;
    }
  }
  return npos;
}

size_t skipValue(std::string_view s, size_t p) {
  if (p >= s.size()) return npos;
  if (s[p] == '"') return skipString(s, p);
  if (s[p] == '{' || s[p] == '[') {
    int depth = 0;
    while (p < s.size()) {
      char c = s[p];
      if (c == '"') {
        p = skipString(s, p);
        if (p == npos) return npos;
        continue;
      }
      ++p;
      if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return p;
      }
    }
    return npos;
  }
  while (p < s.size() && !space(s[p]) && s[p] != ',' && s[p] != '}' && s[p] != ']') ++p;
  return p;
}

// Reads the two members of a release file. The text must already be known
// to be well-formed JSON; later members of the same name win.
std::optional<envelope> readEnvelope(std::string_view s) {
  size_t p = skipSpace(s, 0);
  if (p >= s.size() || s[p] != '{') return std::nullopt;
  p = skipSpace(s, p + 1);
  std::optional<std::string_view> signature;
  envelope env;
  while (p < s.size() && s[p] == '"') {
    size_t keyEnd = skipString(s, p);
    if (keyEnd == npos) return std::nullopt;
    std::string key;
    try {
      key = json::parse(s.substr(p, keyEnd - p)).get<std::string>();
    } catch (const json::exception&) {
      return std::nullopt;
    }
    p = skipSpace(s, keyEnd);
    if (p >= s.size() || s[p] != ':') return std::nullopt;
    size_t valueStart = skipSpace(s, p + 1);
    size_t valueEnd = skipValue(s, valueStart);
    if (valueEnd == npos) return std::nullopt;
    std::string_view value = s.substr(valueStart, valueEnd - valueStart);
    if (key == "payload") env.payload = value;
    if (key == "signature") signature = value;
    p = skipSpace(s, valueEnd);
    if (p < s.size() && s[p] == ',') p = skipSpace(s, p + 1);
  }
  if (signature && *signature != "null") {
    json sig;
    try {
      sig = json::parse(*signature);
    } catch (const json::exception&) {
      return std::nullopt;
    }
    if (!sig.is_string()) return std::nullopt;
    auto bytes = base::DecodeBase64(sig.get<std::string>());
    if (!bytes) return std::nullopt;
    env.signature = std::move(*bytes);
  }
  return env;
}

base::Error invalidSignature() { return base::Error::New("invalid release signature"); }

}  // namespace

base::Result<Manifest> PublicKeys::Verify(std::string_view file) const {
  if (file.size() > size_t(maxEnvelopeSize) || !valid() || !json::accept(file)) return base::Fail(invalidSignature());
  std::optional<envelope> env = readEnvelope(file);
  if (!env) return base::Fail(invalidSignature());

  sodiumReady();
  bool verified = false;
  if (env->signature.size() == crypto_sign_BYTES) {
    for (const std::string& key : Keys) {
      if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(env->signature.data()),
                                      reinterpret_cast<const unsigned char*>(env->payload.data()), env->payload.size(),
                                      reinterpret_cast<const unsigned char*>(key.data())) == 0) {
        verified = true;
        break;
      }
    }
  }
  if (!verified) return base::Fail(invalidSignature());

  TRY_ASSIGN(Manifest m, decodeManifest(env->payload));
  TRY(m.validate());
  return m;
}

base::Result<Manifest> PublicKeys::VerifyCanonical(std::string_view file) const {
  TRY_ASSIGN(Manifest m, Verify(file));
  std::optional<envelope> env = readEnvelope(file);
  if (!env || canonicalEnvelope(canonicalManifest(m), env->signature) != file) {
    return base::Fail("noncanonical release manifest");
  }
  return m;
}

}  // namespace clientpatch
