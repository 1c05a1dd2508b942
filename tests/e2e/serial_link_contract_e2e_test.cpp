// What every serial link promises the window, the link jobs and the CLI, checked against each
// of them: the port over a real pseudo-terminal (TComm), the port to the tarnic-module program
// (on Windows, through the COM port Wine maps to the Linux emulator's pseudo-terminal), and
// the emulated module in this process (ModuleLink).

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include "module/pseudo_terminal.h"
#endif

#include <memory>
#include <string>
#include <vector>

#include "link/serial_link.h"
#include "module/module_emulator.h"
#include "serial/tcomm.h"
#include "support/module_link.h"
#include "support/module_process.h"
#include "support/wait_for.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A link under test with the module at its other end. Each link starts closed, named after
// a port that is there.
class LinkRig {
 public:
  virtual ~LinkRig() = default;
  virtual SerialLink& link() = 0;
  // The module takes what was written and answers "OK\r\n" to the line.
  virtual void moduleAnswers() = 0;
  // Lets what is on its way arrive; true once `done` holds.
  virtual bool settle(const std::function<bool()>& done) = 0;
  virtual void pullTheCable() = 0;
};

#ifndef _WIN32
class PortRig : public LinkRig {
 public:
  PortRig() {
    ::fcntl(pty_.masterFd(), F_SETFL, O_NONBLOCK);
    comm_.settings().commName = pty_.devicePath();
  }
  SerialLink& link() override { return comm_; }
  void moduleAnswers() override {
    // The port writes what it queued as its event loop runs.
    std::string line;
    ASSERT_TRUE(test::waitFor(
        [&] {
          char buf[64];
          const ssize_t n = ::read(pty_.masterFd(), buf, sizeof buf);
          if (n > 0) line.append(buf, size_t(n));
          return !line.empty() && line.back() == '\r';
        },
        3000))
        << line;
    ASSERT_EQ(::write(pty_.masterFd(), "OK\r\n", 4), 4);
  }
  bool settle(const std::function<bool()>& done) override { return test::waitFor(done, 3000); }
  void pullTheCable() override { pty_.hangUp(); }

 private:
  PseudoTerminal pty_;
  TComm comm_;
};
#endif

// The port to the emulator as a program: it answers by itself, and ending it pulls the cable.
class ModuleProgramRig : public LinkRig {
 public:
  ModuleProgramRig() { comm_.settings().commName = module_.start({}); }
  SerialLink& link() override { return comm_; }
  void moduleAnswers() override {}
  bool settle(const std::function<bool()>& done) override { return test::waitFor(done, 5000); }
  void pullTheCable() override { ASSERT_TRUE(module_.stop()); }

 private:
  test::ModuleProcess module_;
  TComm comm_;
};

class InProcessRig : public LinkRig {
 public:
  InProcessRig() { link_.stop(); }
  SerialLink& link() override { return link_; }
  void moduleAnswers() override {}  // the emulated module answers as the line is written
  bool settle(const std::function<bool()>& done) override {
    while (!done() && link_.deliverNext()) {
    }
    return done();
  }
  void pullTheCable() override { link_.cut("cable pulled"); }

 private:
  ModuleEmulator module_;
  ModuleLink link_{module_};
};

using MakeRig = std::unique_ptr<LinkRig> (*)();

class SerialLinkContract : public ::testing::TestWithParam<MakeRig> {
 protected:
  void SetUp() override { rig = GetParam()(); }
  std::unique_ptr<LinkRig> rig;
};

TEST_P(SerialLinkContract, OpensOnceClosesQuietlyAndWritesOnlyWhenOpen) {
  SerialLink& link = rig->link();
  EXPECT_FALSE(link.isOpen());
  EXPECT_FALSE(link.write("CLS(0);\r")) << "closed: nothing is sent";
  link.start();
  EXPECT_TRUE(link.isOpen());
  try {
    link.start();
    ADD_FAILURE() << "a second start";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), translate("link", comm_messages::kAlreadyOpen));
  }
  EXPECT_FALSE(link.write("")) << "nothing to send";
  link.stop();
  EXPECT_FALSE(link.isOpen());
  link.stop();
  EXPECT_FALSE(link.isOpen());
}

TEST_P(SerialLinkContract, APortThatIsNotThereFailsToStart) {
  SerialLink& link = rig->link();
  link.settings().commName = "/dev/tarnic-no-such-port";
  try {
    link.start();
    ADD_FAILURE() << "started";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(translate("link", comm_messages::kMissingOrBusy), 0), 0u) << e.what();
  }
  EXPECT_FALSE(link.isOpen());
}

// The answer comes to onReceived after write() has returned, never from inside it, and the
// tap sees both sides.
TEST_P(SerialLinkContract, AnswersArriveAfterTheWriteAndTheTapSeesBothSides) {
  SerialLink& link = rig->link();
  bool writing = false, receivedWhileWriting = false;
  std::string received;
  std::vector<std::pair<ChunkFrom, std::string>> tapped;
  link.onReceived = [&](std::string_view bytes) {
    receivedWhileWriting = receivedWhileWriting || writing;
    received += bytes;
  };
  link.tap = [&](ChunkFrom from, std::string_view bytes) { tapped.emplace_back(from, std::string(bytes)); };
  link.start();
  writing = true;
  ASSERT_TRUE(link.write("CLS(0);\r"));
  writing = false;
  rig->moduleAnswers();
  ASSERT_TRUE(rig->settle([&] { return received == "OK\r\n"; })) << received;
  EXPECT_FALSE(receivedWhileWriting);
  std::string host, module;
  for (const auto& [from, bytes] : tapped) (from == ChunkFrom::Host ? host : module) += bytes;
  EXPECT_EQ(host, "CLS(0);\r");
  EXPECT_EQ(module, "OK\r\n");
}

TEST_P(SerialLinkContract, ACablePulledOutClosesTheLinkAndSaysSo) {
  SerialLink& link = rig->link();
  std::string lost;
  link.onLost = [&](const std::string& reason) { lost = reason.empty() ? "(no reason)" : reason; };
  link.start();
  rig->pullTheCable();
  ASSERT_TRUE(rig->settle([&] { return !lost.empty(); }));
  EXPECT_FALSE(link.isOpen());
  EXPECT_FALSE(link.write("CLS(0);\r"));
}

std::unique_ptr<LinkRig> inProcess() { return std::make_unique<InProcessRig>(); }
std::unique_ptr<LinkRig> toTheProgram() { return std::make_unique<ModuleProgramRig>(); }
INSTANTIATE_TEST_SUITE_P(ModuleInProcess, SerialLinkContract, ::testing::Values(&inProcess));
INSTANTIATE_TEST_SUITE_P(PortToTheModuleProgram, SerialLinkContract, ::testing::Values(&toTheProgram));
#ifndef _WIN32
std::unique_ptr<LinkRig> overPty() { return std::make_unique<PortRig>(); }
INSTANTIATE_TEST_SUITE_P(PortOverPty, SerialLinkContract, ::testing::Values(&overPty));
#endif

}  // namespace
}  // namespace tarnic
