// A fixed group of worker threads that runs tasks handed to it one at a
// time, never more at once than it has workers, and keeps the first error.
// Each task learns which worker runs it, so that it can use what that
// worker owns (an open archive) without locking.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "internal/base/error.h"

namespace quillane {

class workerGroup {
 public:
  using task = std::function<base::Result<>(int worker)>;

  explicit workerGroup(int workers);
  // Waits for the tasks handed so far.
  ~workerGroup();
  workerGroup(const workerGroup&) = delete;
  workerGroup& operator=(const workerGroup&) = delete;

  // Hands t to a free worker; while every worker is busy, waits until one
  // has finished.
  void run(task t);
  // Waits until every task has finished and returns the first error that
  // one of them returned (in the order they failed).
  base::Result<> wait();

 private:
  void loop(int worker);

  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<task> queue_;
  int busy_ = 0;  // tasks queued or running
  int limit_;
  bool stopping_ = false;
  base::Error first_;
  std::vector<std::thread> threads_;
};

}  // namespace quillane
