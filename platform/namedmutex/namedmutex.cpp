// What both systems' mutexes share: the already-exists sentinel and the
// handing over of the held lock.
#include "platform/namedmutex/namedmutex.h"

namespace namedmutex {

const base::Error& AlreadyExists() {
  // The text Windows gives for ERROR_ALREADY_EXISTS, so that both builds
  // report it alike.
  static const base::Error e = base::Error::New("Cannot create a file when that file already exists.");
  return e;
}

Mutex::~Mutex() { Close(); }

Mutex::Mutex(Mutex&& o) noexcept : sys_(o.sys_) { o.sys_ = -1; }

Mutex& Mutex::operator=(Mutex&& o) noexcept {
  if (this != &o) {
    Close();
    sys_ = o.sys_;
    o.sys_ = -1;
  }
  return *this;
}

}  // namespace namedmutex
