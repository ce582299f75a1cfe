// Cancellation handed to long operations: staging, indexing, rebuilding.
// Cancel may be called from any task; the operation sees it at its next
// check and returns Err().
#pragma once

#include <atomic>
#include <memory>

#include "internal/base/error.h"

namespace clientpatch {

class Context {
 public:
  Context();

  void Cancel() const;
  // Empty while live; "context canceled" (kind Canceled) once cancelled.
  base::Error Err() const;

 private:
  struct state {
    std::atomic<bool> canceled{false};
  };
  std::shared_ptr<state> s_;
};

}  // namespace clientpatch
