// TCP listening, the part both systems share.
#include "platform/net/listener.h"

#include "platform/net/wait.h"

namespace net {

void Listener::Close() {
  {
    std::lock_guard lock(mu_);
    closed_ = true;
  }
  wake_->signal();
}

}  // namespace net
