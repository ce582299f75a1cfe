#include "internal/clientpatch/context.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace clientpatch {

namespace {

// One value each, so that Is() recognises them after any wrapping.
const base::Error& canceledError() {
  static const base::Error e = base::Error::New("context canceled", base::ErrorKind::Canceled);
  return e;
}

const base::Error& deadlineError() {
  static const base::Error e = base::Error::New("context deadline exceeded", base::ErrorKind::DeadlineExceeded);
  return e;
}

}  // namespace

// A parent hands its end down to its children when it is cancelled; a
// deadline is checked where it is read, and a child's deadline never lies
// past its parent's, so a parent's lapse is seen by the child on its own.
struct Context::state {
  std::mutex mu;
  std::condition_variable cv;
  base::Error err;
  std::optional<clock::time_point> own;
  std::optional<clock::time_point> inherited;
  std::vector<std::weak_ptr<state>> children;

  std::optional<clock::time_point> deadline() const {
    if (own && inherited) return std::min(*own, *inherited);
    return own ? own : inherited;
  }

  // With mu held: the end the context has reached by now, if any.
  base::Error endedLocked() {
    if (!err) {
      auto d = deadline();
      if (d && clock::now() >= *d) err = deadlineError();
    }
    return err;
  }

  void end(const base::Error& why) {
    std::vector<std::shared_ptr<state>> heirs;
    {
      std::lock_guard lock(mu);
      if (endedLocked()) return;
      err = why;
      for (auto& w : children) {
        if (auto c = w.lock()) heirs.push_back(std::move(c));
      }
      children.clear();
    }
    cv.notify_all();
    for (auto& c : heirs) c->end(why);
  }
};

Context::Context() : s_(std::make_shared<state>()) {}

void Context::Cancel() const { s_->end(canceledError()); }

base::Error Context::Err() const {
  std::lock_guard lock(s_->mu);
  return s_->endedLocked();
}

Context Context::Child() const {
  auto child = std::make_shared<state>();
  std::lock_guard lock(s_->mu);
  child->err = s_->endedLocked();
  child->inherited = s_->deadline();
  if (!child->err) {
    std::erase_if(s_->children, [](const std::weak_ptr<state>& w) { return w.expired(); });
    s_->children.push_back(child);
  }
  return Context(child);
}

Context Context::WithTimeout(std::chrono::nanoseconds d) const {
  Context c = Child();
  c.ResetTimeout(d);
  return c;
}

void Context::ResetTimeout(std::chrono::nanoseconds d) const {
  {
    std::lock_guard lock(s_->mu);
    if (s_->endedLocked()) return;
    s_->own = clock::now() + std::chrono::duration_cast<clock::duration>(d);
  }
  s_->cv.notify_all();
}

base::Error Context::Sleep(std::chrono::nanoseconds d) const {
  const clock::time_point until = clock::now() + std::chrono::duration_cast<clock::duration>(d);
  std::unique_lock lock(s_->mu);
  while (!s_->endedLocked()) {
    clock::time_point wake = until;
    if (auto dl = s_->deadline(); dl && *dl < wake) wake = *dl;
    if (clock::now() >= until) return {};
    s_->cv.wait_until(lock, wake);
  }
  return s_->err;
}

}  // namespace clientpatch
