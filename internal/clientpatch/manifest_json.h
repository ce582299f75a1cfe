// The JSON form of a manifest: decoding a signed payload, and the canonical
// encoding that release files of update steps must match byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/clientpatch/manifest.h"

namespace clientpatch {

// Reads a payload. Members other than the manifest's are ignored, null
// stands for an empty value; numbers must be whole and in range.
base::Result<Manifest> decodeManifest(std::string_view payload);

// A JSON string with the escapes of the canonical form.
void appendCanonicalString(std::string& out, std::string_view s);
std::string canonicalManifest(const Manifest& m);
// The release file around a payload, with the signature in base64.
std::string canonicalEnvelope(std::string_view payload, std::string_view signature);

}  // namespace clientpatch
