/*
 * Runs the module inside write() itself and queues each non-empty answer for a later
 * deliverNext().
 */
#include "module/module_link.h"

namespace tarnic {

bool ModuleLink::write(std::string_view bytes) {
  if (!open_ || bytes.empty()) return false;
  if (std::string answer = module_.receive(bytes); !answer.empty()) answers_.push_back(std::move(answer));
  return true;
}

bool ModuleLink::deliverNext() {
  if (answers_.empty()) return false;
  // Taken off the queue before the callback runs, so onReceived may itself write or cut the link.
  const std::string answer = std::move(answers_.front());
  answers_.pop_front();
  if (onReceived) onReceived(answer);
  return true;
}

void ModuleLink::cut(const std::string& reason) {
  open_ = false;
  answers_.clear();
  if (onLost) onLost(reason);
}

}  // namespace tarnic
