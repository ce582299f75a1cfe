#include "internal/clientpatch/base64.h"

#include <sodium.h>

#include "internal/clientpatch/digest.h"

namespace clientpatch {

std::string encodeBase64(std::string_view bytes) {
  sodiumReady();
  const int variant = sodium_base64_VARIANT_ORIGINAL;
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    variant);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  sodiumReady();
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(len);
  // The decoder's own checks are not the whole rule: only the one text
  // that encodes these bytes is accepted.
  if (encodeBase64(out) != text) return std::nullopt;
  return out;
}

}  // namespace clientpatch
