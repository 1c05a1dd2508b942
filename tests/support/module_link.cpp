/*
 * Joins a caller to the emulated module through a queue of answers. A write runs the module at
 * once and stores what it replies, and each delivery hands over one reply, oldest first. Starting,
 * stopping and cutting the link all empty the queue, so no answer outlives the connection it was
 * made on.
 */
#include "support/module_link.h"

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

ModuleLink::ModuleLink(ModuleEmulator& module, std::string portName) : module_(module), portName_(std::move(portName)) {
  settings_.commName = portName_;
}

void ModuleLink::start() {
  if (open_) throw Error(translate("link", comm_messages::kAlreadyOpen));
  if (settings_.commName != portName_) throw Error(translate("link", comm_messages::kMissingOrBusy));
  answers_.clear();
  open_ = true;
}

void ModuleLink::stop() {
  open_ = false;
  answers_.clear();
}

bool ModuleLink::write(std::string_view bytes) {
  if (!open_ || bytes.empty()) return false;
  if (tap) tap(ChunkFrom::Host, bytes);
  std::string answer = module_.receive(bytes);
  // The module has already acted on the bytes here, so silence loses only the answer and the write
  // still succeeds.
  if (answer.empty() || silent_) return true;
  answers_.push_back(std::move(answer));
  if (onAnswerWaiting) onAnswerWaiting();
  return true;
}

bool ModuleLink::deliverNext() {
  if (answers_.empty()) return false;
  // Taken off the queue before the callbacks run, so one that writes or stops the link cannot
  // disturb the answer being delivered.
  const std::string answer = std::move(answers_.front());
  answers_.pop_front();
  if (tap) tap(ChunkFrom::Module, answer);
  if (onReceived) onReceived(answer);
  return true;
}

void ModuleLink::cut(const std::string& reason) {
  open_ = false;
  answers_.clear();
  if (onLost) onLost(reason);
}

}  // namespace tarnic
