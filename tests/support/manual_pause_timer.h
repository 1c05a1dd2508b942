#pragma once
// A pause timer that ends only when the test says so: no test waits in real time for a
// recovery pause, and a pause that was never started cannot end.

#include <functional>
#include <vector>

#include "link/serial_link.h"

namespace tarnic::test {

class ManualPauseTimer : public PauseTimer {
 public:
  void start(int milliseconds, std::function<void()> ended) override {
    started.push_back(milliseconds);
    ended_ = std::move(ended);
  }
  void stop() override { ended_ = nullptr; }
  bool active() const override { return ended_ != nullptr; }

  // Ends the running pause; false when none runs.
  bool end() {
    if (!ended_) return false;
    auto ended = std::exchange(ended_, nullptr);
    ended();
    return true;
  }

  std::vector<int> started;  // the length of every pause, in order

 private:
  std::function<void()> ended_;
};

}  // namespace tarnic::test
