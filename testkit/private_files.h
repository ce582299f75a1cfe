// Whether a file or folder is its owner's alone, as the system keeps it:
// mode 0600 for a file and 0700 for a folder on Linux; on Windows, whose
// access lists stand where modes do, that it lies in the user's own profile
// folder (%USERPROFILE%), whose list lets no other user in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace testkit {

::testing::AssertionResult OwnerOnly(const std::filesystem::path& path);

}  // namespace testkit
