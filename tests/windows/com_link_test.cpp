// The Windows port (TComm over the Win32 API) on a real line: the Linux emulator behind a
// COM port that Wine maps to its pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>

#include "serial/tcomm.h"
#include "support/module_process.h"
#include "support/wait_for.h"
#include "text/errors.h"

namespace tarnic::test {
namespace {

TEST(ComPort, AnswersArriveAndAModuleThatGoesClosesThePortWithTheReason) {
  ModuleProcess module;
  const std::string port = module.start({});
  ASSERT_FALSE(port.empty()) << "tarnic-module did not start";
  TComm comm;
  comm.settings().commName = port;
  comm.start();
  std::string answer;
  std::string lost;
  comm.onReceived = [&](std::string_view bytes) { answer += bytes; };
  comm.onLost = [&](const std::string& reason) { lost = reason; };
  ASSERT_TRUE(comm.write("CLS(0);\r"));
  ASSERT_TRUE(waitFor([&] { return answer.find("OK") != std::string::npos; }, 5000)) << answer;

  ASSERT_TRUE(module.stop());  // as an adapter pulled out
  ASSERT_TRUE(waitFor([&] { return !lost.empty(); }, 5000));
  EXPECT_FALSE(comm.isOpen());
  EXPECT_FALSE(comm.write("CLS(0);\r"));
}

// The ports "选择串口：" offers are the system's, by the names the user knows them by.
TEST(ComPort, TheSystemsPortsAreListedByTheirNames) {
  const std::vector<std::string> ports = systemSerialPorts();
  const std::string served = qEnvironmentVariable("TARNIC_MODULE_PORT").toStdString();
  EXPECT_NE(std::find(ports.begin(), ports.end(), served), ports.end()) << served;
  for (const std::string& port : ports) EXPECT_TRUE(port.starts_with("COM")) << port;
}

TEST(ComPort, APortThatDoesNotExistSaysSoWithItsName) {
  TComm comm;
  comm.settings().commName = "COM9";
  try {
    comm.start();
    FAIL() << "COM9 opened";
  } catch (const Error& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("此串口不存在或被占用"), std::string::npos) << text;
    EXPECT_NE(text.find("COM9: "), std::string::npos) << text;
  }
  EXPECT_FALSE(comm.isOpen());
}

}  // namespace
}  // namespace tarnic::test
