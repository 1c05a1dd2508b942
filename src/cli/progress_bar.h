#pragma once

#include <ostream>
#include <string>

namespace tarnic::cli {

// A progress bar on one line of stderr, redrawn only when it changes.
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& out) : out_(out) {}
  void show(const std::string& text, int percent) {
    if (percent >= 0) percent_ = percent;
    if (text == text_ && percent_ == shownPercent_) return;
    text_ = text;
    shownPercent_ = percent_;
    const int filled = percent_ * 30 / 100;
    out_ << "\r[" << std::string(filled, '#') << std::string(30 - filled, ' ') << "] " << text_ << "\x1b[K"
         << std::flush;
  }
  void done() {
    if (shownPercent_ >= 0) out_ << "\n";
  }

 private:
  std::ostream& out_;
  std::string text_;
  int percent_ = 0;
  int shownPercent_ = -1;
};

}  // namespace tarnic::cli
