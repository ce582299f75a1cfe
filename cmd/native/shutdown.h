// The shutdown steps of start-up: each is armed as soon as what it closes
// exists and they run in reverse order of arming, once, when the start-up
// fails or the window loop ends.
#pragma once

#include <functional>
#include <vector>

class shutdownSteps {
 public:
  shutdownSteps() = default;
  shutdownSteps(const shutdownSteps&) = delete;
  shutdownSteps& operator=(const shutdownSteps&) = delete;
  ~shutdownSteps() { Run(); }

  void Arm(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Runs every armed step, the last armed first; later calls do nothing.
  void Run() {
    while (!steps_.empty()) {
      auto step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }

 private:
  std::vector<std::function<void()>> steps_;
};
