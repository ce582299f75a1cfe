// Server notices: the small markup of catalogue texts read into styled runs,
// the death notice and the soul-release question. The notice dialog itself
// is kept by the chat (Chat::inform, rankNotices, disconnected).
#pragma once

#include <string>
#include <string_view>

#include "native/online/chat.h"

namespace online {

// A message on channel "i" with the plain text of the markup and, when the
// plain text would lose something, its runs.
Message parseNotice(std::string_view markup);

// The death notice, notice kind 1.
Message soulMessage();

struct SoulQuestion {
  std::string Title, Question, Yes, No;
};

// The texts of the dialog that asks whether to free the soul.
SoulQuestion SoulPrompt();

}  // namespace online
