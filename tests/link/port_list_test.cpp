/*
 * Checks that portList sorts the given ports without regard to case, then appends the paths from a
 * colon-separated string, passing over empty pieces and repeats.
 */
#include <gtest/gtest.h>

#include "link/port_list.h"

namespace tarnic {
namespace {

TEST(PortList, SystemPortsInCaseInsensitiveOrderThenTheExtraPaths) {
  using V = std::vector<std::string>;
  EXPECT_EQ(portList({"COM2", "com10", "COM1"}, ""), (V{"COM1", "com10", "COM2"}));
  EXPECT_EQ(portList({"ttyUSB0"}, "/dev/pts/3::/tmp/module:ttyUSB0"), (V{"ttyUSB0", "/dev/pts/3", "/tmp/module"}));
  EXPECT_EQ(portList({}, "/dev/pts/7"), (V{"/dev/pts/7"}));
  EXPECT_TRUE(portList({}, "").empty());
}

}  // namespace
}  // namespace tarnic
