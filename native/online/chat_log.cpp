// Appending lines to the chat log.
#include "native/online/chat.h"

namespace online {

const Message& Chat::appendMessage(Message line, base::Time now) {
  if (line.Channel == "%") ++GuildRevision;
  // Resets every time to unknown when the lists differ in length, so the erase and push below keep
  // them paired by index.
  if (ReceivedAt.size() != Messages.size()) ReceivedAt.assign(Messages.size(), base::Time{});
  if (Messages.size() >= MaxMessages) {
    Messages.erase(Messages.begin());
    ReceivedAt.erase(ReceivedAt.begin());
  }
  ReceivedAt.push_back(now);
  Messages.push_back(std::move(line));
  // The reference holds only until Messages changes again.
  return Messages.back();
}

}  // namespace online
