// The pinned release keys: one or two Ed25519 public keys, and the checks
// of a signed release file against them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/manifest.h"

namespace clientpatch {

struct PublicKeys {
  // Raw 32-byte keys; the first that verifies wins.
  std::vector<std::string> Keys;

  // One or two keys of 32 bytes, the two different.
  bool valid() const;

  // Checks the signature of a release file (its envelope) and returns the
  // signed manifest, validated.
  base::Result<Manifest> Verify(std::string_view envelope) const;
  // Verify, and the file must also be byte for byte its canonical form.
  base::Result<Manifest> VerifyCanonical(std::string_view envelope) const;
};

// "key" or "key1,key2", each standard base64 of 32 bytes.
base::Result<PublicKeys> ParsePublicKeys(std::string_view text);

}  // namespace clientpatch
