// Standard base64 with padding, decoded strictly: what keys, release
// signatures and the saved secrets are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "internal/base/secret.h"

namespace base {

std::string EncodeBase64(std::string_view bytes);
// Nothing when the text is not exactly the encoding of some bytes: missing
// padding, white space, a foreign character or non-zero spare bits.
std::optional<std::string> DecodeBase64(std::string_view text);
// The same into a secret, so that the decoded bytes are never held in plain
// memory; false, with out empty, when the text is refused.
bool DecodeBase64(std::string_view text, Secret& out);

}  // namespace base
