// The Windows port (TComm over the Win32 API) as only Windows has it: the system's list of
// COM ports and the name of one that is not there. (A port another program holds cannot be
// tried here: Wine opens a COM port twice, where Windows refuses the second.) What every link does on a real line is
// the contract suite's (tests/e2e/serial_link_contract_e2e_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>

#include "serial/tcomm.h"
#include "text/errors.h"

namespace tarnic::test {
namespace {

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
