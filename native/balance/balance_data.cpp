// The built-in balance text. It holds only the entries that are known here;
// the full tables are game content maintained with the game data.
#include "native/balance/balance.h"

namespace balance {

std::string_view builtinText() {
  static constexpr std::string_view text = R"json({
  "levels": {
    "1138": [
      250,
      250,
      250,
      250,
      250
    ]
  },
  "monsters": {},
  "ranks": {},
  "spells": {}
}
)json";
  return text;
}

}  // namespace balance
