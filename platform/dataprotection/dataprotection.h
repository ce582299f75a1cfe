// Data protection for the current user: Protect seals bytes so that only
// this user can open them again, Unprotect opens what Protect sealed.
//
// On Windows a sealed value is the system's own (CryptProtectData in the
// user's scope, no extra entropy, never a prompt).
//
// On Linux it is a format byte, a fresh random nonce and a secret box under
// the user's key. The key is 32 random bytes in the file
// "dataprotection.key" (0600) of the private folder "brenlo-native" (0700)
// in the user configuration folder, made on first use; a key file that is
// not the user's own, is open to others or has the wrong size is refused
// and never replaced.
#pragma once

#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/base/secret.h"

namespace dataprotection {

// The sealed form of clear.
base::Result<std::string> Protect(std::string_view clear);
// The clear bytes of a value that Protect sealed for this user; an error
// for anything else.
base::Result<base::Secret> Unprotect(std::string_view sealed);

}  // namespace dataprotection
