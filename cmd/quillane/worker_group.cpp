#include "cmd/quillane/worker_group.h"

namespace quillane {

workerGroup::workerGroup(int workers) : limit_(workers) {
  for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { loop(w); });
}

workerGroup::~workerGroup() {
  {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return busy_ == 0; });
    stopping_ = true;
  }
  changed_.notify_all();
  for (auto& t : threads_) t.join();
}

void workerGroup::run(task t) {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [&] { return busy_ < limit_; });
  ++busy_;
  queue_.push_back(std::move(t));
  changed_.notify_all();
}

base::Result<> workerGroup::wait() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [&] { return busy_ == 0; });
  if (first_) return base::Fail(first_);
  return {};
}

void workerGroup::loop(int worker) {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    task t = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    auto r = t(worker);
    lock.lock();
    if (!r && !first_) first_ = r.error();
    --busy_;
    changed_.notify_all();
  }
}

}  // namespace quillane
