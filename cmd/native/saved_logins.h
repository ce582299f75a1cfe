// Protected secrets and the saved login: every password the client keeps
// is held only in protected form (protectSecret), and the saved login file
// of each sign-in mode carries one protected password from one run to the
// next. The file's whole content is protected, so it shows neither the
// account nor the password in clear.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/base/secret.h"

// Protects (protect set) or unprotects input. Empty input gives an empty
// result without touching the key; input is overwritten with zeros before
// it returns, whatever the outcome.
base::Result<base::Secret> protectSecret(base::Secret& input, bool protect);

// The saved login of the sign-in mode: login-quillane.dat (service set) or
// login-local.dat in the private brenlo-native folder of the user cache
// folder; empty when that folder cannot be determined.
std::filesystem::path loginPath(bool service);

struct savedAccount {
  std::string user;
  // The protected password; empty when none is known.
  base::Secret secret;
  bool remote = false;
};

// The saved login at path for the mode, or an empty account for any
// failure: a missing, damaged or foreign file, the other mode's file, an
// empty user or password.
savedAccount loadLogin(const std::filesystem::path& path, bool service);

// Writes the saved login through a "login-*.tmp" file renamed over path;
// the temporary name is gone on every way out.
base::Result<> saveLogin(const std::filesystem::path& path, std::string_view user, const base::Secret& secret,
                         bool service);
