// The question the HUD asks before an item is used or destroyed.
#include "native/npcui/ui_windows.h"

namespace npcui {

Answer UI::DrawItemConfirmation(view::Batch& b, std::string_view question, const window::Input& in) {
  Answer out;
  std::string title = t("QUESTION");
  if (title.empty()) title = "Question";
  stage(
      b, [&](const canvas& c) { out = askPrompt(title, question, true, c); }, in, false);
  return out;
}

}  // namespace npcui
