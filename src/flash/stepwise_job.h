#pragma once
// Long production work done a slice at a time: the window runs the slices from its event
// loop, so that it stays live, and the command line runs them in a plain loop.

#include <chrono>

namespace tarnic {

class StepwiseJob {
 public:
  virtual ~StepwiseJob() = default;
  // Works for about `budget` (at least one unit), then returns; false once the job has
  // ended. An error ends the job and is thrown on.
  virtual bool step(std::chrono::nanoseconds budget) = 0;
  virtual bool ended() const = 0;
  virtual int done() const = 0;
  virtual int total() const = 0;

  // The whole job in one go.
  void run() {
    while (step(std::chrono::hours(1))) {
    }
  }
};

}  // namespace tarnic
