#include "native/menus/menus.h"

#include "internal/base/format.h"

namespace menus {

std::string KeyBindings::name(int action) const {
  if (action < 0 || size_t(action) >= codes.size()) return "";
  const int64_t code = codes[size_t(action)];
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, char(code));
  return base::Sprintf("Touche %d", code);
}

ui::Outcome MainMenu::Frame(ui::Frame&, Requests&) { return {}; }

ui::Outcome AudioPanel::Frame(ui::Frame&, Requests&) { return {}; }

}  // namespace menus
