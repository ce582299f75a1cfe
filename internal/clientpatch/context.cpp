#include "internal/clientpatch/context.h"

namespace clientpatch {

namespace {

// One value, so that Is() recognises it after any wrapping.
const base::Error& canceledError() {
  static const base::Error e = base::Error::New("context canceled", base::ErrorKind::Canceled);
  return e;
}

}  // namespace

Context::Context() : s_(std::make_shared<state>()) {}

void Context::Cancel() const { s_->canceled.store(true); }

base::Error Context::Err() const { return s_->canceled.load() ? canceledError() : base::Error(); }

}  // namespace clientpatch
