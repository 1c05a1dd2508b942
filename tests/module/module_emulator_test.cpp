/*
 * Feeds bytes to a ModuleEmulator and checks the answers it returns against the lines it reports
 * through onLine.
 */
#include <gtest/gtest.h>

#include "module/module_emulator.h"

namespace tarnic {
namespace {

TEST(ModuleEmulator, AnswersEveryCommandLine) {
  ModuleEmulator module;
  std::vector<std::string> lines;
  module.onLine = [&](std::string_view line) { lines.emplace_back(line); };

  EXPECT_EQ(module.receive("CLS();"), "");  // not ended yet
  EXPECT_EQ(module.receive("PS(1,1,2);\r"), "OK\r\n");
  // The "\n" left over from a "\r\n" starts no line of its own; each "\r" ends one and earns one
  // answer.
  EXPECT_EQ(module.receive("\nA\rB\r"), "OK\r\nOK\r\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"CLS();PS(1,1,2);", "A", "B"}));

  // What follows on the same line never contains a transfer-error marker or flow control.
  const std::string many = module.receive(std::string(50, '\r'));
  EXPECT_EQ(many.find("OKOK"), std::string::npos);
  EXPECT_EQ(many.find_first_of("\x11\x13"), std::string::npos);
}

TEST(ModuleEmulator, AFloodWithoutLineEndsStaysBounded) {
  ModuleEmulator module;
  size_t longest = 0;
  module.onLine = [&](std::string_view line) { longest = line.size(); };
  // 409,600 bytes arrive without a line end, of which the reported line holds 65,536.
  for (int i = 0; i < 100; ++i) module.receive(std::string(4096, 'x'));
  module.receive("\r");
  EXPECT_EQ(longest, 64u * 1024);
}

}  // namespace
}  // namespace tarnic
