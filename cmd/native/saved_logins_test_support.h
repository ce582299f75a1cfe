// Tests only: what the saved-login tests of every system share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "cmd/native/saved_logins.h"

namespace nativetest {

// The secret sealed by this user's data protection.
inline base::Secret sealed(std::string_view clear) {
  base::Secret in(clear);
  auto out = protectSecret(in, true);
  EXPECT_TRUE(out) << out.error().Message();
  return out ? std::move(*out) : base::Secret();
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace nativetest
