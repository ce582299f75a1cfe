// The actor zoom: the resolution factor of actor art (1, 2, 4 or 8), set by
// the screen options, halved by the atlas rebuild when the atlas overflows,
// and read by the skin decoding from any task. The skin store's holder
// keeps one and shares it with the decoding it starts.
#pragma once

#include <atomic>
#include <cstdint>

namespace world {

class ActorZoom {
 public:
  // The factor; the initial 0 reads as 1.
  int Get() const {
    const int32_t z = factor_.load();
    return z < 1 ? 1 : z;
  }
  void Set(int factor) { factor_.store(factor); }

 private:
  std::atomic<int32_t> factor_{0};
};

}  // namespace world
