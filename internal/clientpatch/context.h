// Cancellation and time limits handed to long operations: staging,
// indexing, rebuilding, every request to the release feed. A context ends
// when it is cancelled, when its deadline passes or when the context it was
// derived from ends; operations see it at their next check and return
// Err(). Copies share one state, and Cancel may be called from any task.
#pragma once

#include <chrono>
#include <memory>

#include "internal/base/error.h"

namespace clientpatch {

class Context {
 public:
  using clock = std::chrono::steady_clock;

  Context();

  void Cancel() const;
  // Empty while live; "context canceled" (kind Canceled) once cancelled,
  // "context deadline exceeded" (kind DeadlineExceeded) once past its
  // deadline, or the error of the context it was derived from.
  base::Error Err() const;

  // A context that ends with this one, or earlier by its own Cancel.
  Context Child() const;
  // A child that also ends after d.
  Context WithTimeout(std::chrono::nanoseconds d) const;
  // Moves this context's own deadline to d from now, so an idle timer can
  // be restarted; never revives an ended context.
  void ResetTimeout(std::chrono::nanoseconds d) const;

  // Waits d, or less when the context ends first; returns Err().
  base::Error Sleep(std::chrono::nanoseconds d) const;

 private:
  struct state;
  explicit Context(std::shared_ptr<state> s) : s_(std::move(s)) {}
  std::shared_ptr<state> s_;
};

}  // namespace clientpatch
