// Standard base64 with padding, decoded strictly: what keys and release
// signatures are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clientpatch {

std::string encodeBase64(std::string_view bytes);
// Nothing when the text is not exactly the encoding of some bytes: missing
// padding, white space, a foreign character or non-zero spare bits.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace clientpatch
