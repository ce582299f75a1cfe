#include "internal/clientpatch/keys.h"

#include <sodium.h>

#include "internal/base/base64.h"
#include "internal/clientpatch/digest.h"

namespace clientpatch {

namespace {

constexpr size_t keySize = crypto_sign_PUBLICKEYBYTES;

// At most three parts: a third keeps any further commas, so a long list
// fails as "too many keys" rather than as a bad key.
std::vector<std::string_view> splitKeys(std::string_view text) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) break;
    parts.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  parts.push_back(text);
  return parts;
}

}  // namespace

bool PublicKeys::valid() const {
  if (Keys.empty() || Keys.size() > 2) return false;
  for (const std::string& k : Keys) {
    if (k.size() != keySize) return false;
  }
  sodiumReady();
  return Keys.size() == 1 || sodium_memcmp(Keys[0].data(), Keys[1].data(), keySize) != 0;
}

base::Result<PublicKeys> ParsePublicKeys(std::string_view text) {
  PublicKeys keys;
  for (std::string_view part : splitKeys(text)) {
    auto key = base::DecodeBase64(part);
    if (!key || key->size() != keySize) return base::Fail("invalid Ed25519 public key");
    keys.Keys.push_back(std::move(*key));
  }
  if (!keys.valid()) return base::Fail("expected one or two distinct public keys");
  return keys;
}

}  // namespace clientpatch
