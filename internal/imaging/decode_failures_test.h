// Shared by the decoder tests: byte views of texts and the check that every
// malformed input of a table is refused with the decoder's error.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/imaging/codec.h"

namespace imaging {

inline std::span<const uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct badInput {
  const char* name;
  std::string data;
  std::string err;  // empty: any error that starts with the decoder's prefix
};

template <class Decoder>
void expectFailures(Decoder decode, std::string_view prefix, const std::vector<badInput>& cases) {
  for (const auto& c : cases) {
    auto img = decode(bytes(c.data));
    ASSERT_FALSE(img) << c.name;
    if (!c.err.empty()) {
      EXPECT_EQ(img.error().Message(), c.err) << c.name;
    }
    EXPECT_EQ(img.error().Message().rfind(prefix, 0), 0u) << c.name << ": " << img.error().Message();
  }
}

}  // namespace imaging
