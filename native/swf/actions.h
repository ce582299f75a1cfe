// The two facts read out of a movie's action code: colour-slot calls and
// lone stop actions. Action bytes are decoded into tokens only as far as
// those scans need; everything else is kept as a bare action code.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace swf {

// One decoded action step. Texts are views of the DoAction body (directly
// or through its constant pool), so they live as long as the body does.
struct token {
  uint8_t op = 0;
  std::string_view str;
  double num = 0;
  bool isN = false;
  bool isS = false;
};

std::vector<token> decode(std::span<const uint8_t> body);

// Records instance name to colour slot (1 to 3) for every "applyColor" call
// of the colour helper held in "GAC" in one DoAction body; called for the
// bodies in tag order, later calls replace earlier ones.
void colorCalls(std::span<const uint8_t> body, std::map<std::string, int>& colors);

// Whether a DoAction body is a lone stop action (0x07, optionally ended).
bool loneStop(std::span<const uint8_t> body);

}  // namespace swf
