#pragma once
// The emulated module in the test's own process as the window's serial port, named
// "module": what the window writes reaches the module at once, and each answer is delivered
// from the event loop after the write has returned, as a port delivers it. A test waits for
// nothing in real time: once no answer waits, nothing more can happen on the link.

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/module_link.h"

namespace tarnic::test {

class InProcessModule {
 public:
  static constexpr const char* kPortName = "module";

  explicit InProcessModule(ModuleFaults faults = {}) : module(std::move(faults)) {
    module.onLine = [this](std::string_view line) {
      lines.emplace_back(line);
      if (line.substr(0, 4) == "BUP(") blocks.emplace_back(line);
      if (line_) line_->setSilent(silent || int(blocks.size()) > answerBlocks);
    };
  }
  ~InProcessModule() {
    if (line_) line_->owner_ = nullptr;
  }

  // The window's link; the window owns it, this module must outlive the window.
  std::unique_ptr<SerialLink> link() {
    auto line = std::make_unique<Line>(*this);
    line_ = line.get();
    return line;
  }

  // Delivers every answer that waits, with the events it sets off.
  void settle() {
    QCoreApplication::processEvents();
    while (line_ && line_->answerWaiting()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // What the window wrote since the last call, once every answer has been delivered.
  std::string takeWritten() {
    settle();
    return std::exchange(written_, {});
  }
  // An answer of the test's own, delivered from the event loop as the module's are.
  void answer(std::string bytes) {
    if (!line_) return;
    QTimer::singleShot(0, &line_->context_, [line = line_, bytes = std::move(bytes)] {
      if (line->isOpen() && line->onReceived) line->onReceived(bytes);
    });
    settle();
  }
  // The adapter pulled out of its socket.
  void hangUp() {
    if (line_) line_->cut("the device went away");
  }
  bool open() const { return line_ && line_->isOpen(); }

  ModuleEmulator module;
  std::vector<std::string> lines;   // every command line received, block commands included
  std::vector<std::string> blocks;  // the block commands received, in order
  int answerBlocks = 1 << 30;       // answers stop after this many block commands
  bool silent = false;              // the module's answers are lost; the test gives its own

 private:
  class Line : public ModuleLink {
   public:
    explicit Line(InProcessModule& owner) : ModuleLink(owner.module, kPortName), owner_(&owner) {
      stop();  // closed until the window starts it
      onAnswerWaiting = [this] { QTimer::singleShot(0, &context_, [this] { deliverNext(); }); };
    }
    ~Line() override {
      if (owner_) owner_->line_ = nullptr;
    }
    bool write(std::string_view bytes) override {
      if (isOpen() && owner_) owner_->written_ += bytes;
      return ModuleLink::write(bytes);
    }
    InProcessModule* owner_;
    QObject context_;  // the pending deliveries go with the link
  };

  Line* line_ = nullptr;
  std::string written_;
};

}  // namespace tarnic::test
