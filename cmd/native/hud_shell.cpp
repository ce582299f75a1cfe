// The HUD shell's forwards to the shared popups, at the interface scale.
#include "cmd/native/hud_shell.h"

#include "native/ui/popups.h"

void hudShell::tooltip(view::Batch& b, double width, const std::vector<std::string>& lines, double px,
                       double py) const {
  ui::tooltip(b, z, width, lines, px, py);
}
