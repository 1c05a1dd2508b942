// The strict reading of a page script: the slips that the module would read silently as
// something else, each named with its line; and the scripts the designer writes pass.

#include <gtest/gtest.h>

#include "designer/script_check.h"
#include "link/page_table.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
namespace {

struct Case {
  const char* script;  // UTF-8, lines joined by "\n"
  int line;            // 0: no fault
  const char* reason;  // a piece of the reason
};

TEST(ScriptCheck, EachSlipIsNamedWithItsLine) {
  const Case cases[] = {
      {"CLS(0);\nBOX(4,4,315,44,4);\nDS16(14,56,'你好，世界',15);", 0, ""},
      {"DS16(1,2,'x',3,200);DS16(1,2,'x',3);", 0, ""},  // the right limit may be left out
      {"DS16(1,2,'a; b',3)", 0, ""},                    // a ";" in a text
      // The import's quote flag knows nothing of "\": an escaped quote cuts at a ";" after
      // it, and a script that ends inside quotes loses its last command.
      {"DS16(1,2,'it\\'s; ok',3)", 1, "缺少结尾的单引号"},
      {"CLS(0);\nDS16(1,2,'it\\'s',3)", 2, "单引号不成对"},
      {"  CLS(0) ;\n\n;;", 0, ""},                // blanks and empty commands
      {"CLS(0);\n  BOX(0,0,\n10,10,1);", 0, ""},  // a command over two lines
      // The record joins the lines as they are: a blank at a line's edge is in the command.
      {"CLS(0);\nBOX(0,0,\n 10,10,1);", 2, "第3个参数 x2要写数字，这里是“ ”"},
      {"CLS(0);\nBOXX(1,2,3,4,5);", 2, "未知命令“BOXX”"},
      {"CLS 0;", 1, "未知命令“CLS 0”"},
      {"CLS(0);BOX(4,4,315,44,4;", 1, "缺少结尾的“)”"},
      {"BOX(4,4,315,44)", 1, "参数太少：BOX要5个"},
      {"BOX(4,4,315,44,4,4)", 1, "参数太多：BOX要5个"},
      {"PIC(0, 0,1)", 1, "第2个参数 y1要写数字，这里是“ ”"},
      {"PIC(0,,1)", 1, "第2个参数 y1要写数字，这里是“,”"},
      {"PIC(0,123456,1)", 1, "第2个参数 y1超过5位数字"},
      {"PIC(0,-5,1)", 1, "第2个参数 y1要写数字，这里是“-”"},
      {"DS16(1,2,x,3)", 1, "第3个参数 str要写在单引号里，这里是“x”"},
      {"CLS(0);\nDS16(1,2,'open,3)", 2, "单引号不成对"},
      {"DS16(1,2,'x'3)", 1, "第3个参数 str后面是“3”，应为“,”或“)”"},
      {"CLS(0)x", 1, "“)”后面多了“x”"},
      {"(0)", 1, "没有命令名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string text = c.script;
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\r\n");
    const std::vector<ScriptFault> faults = checkScript(utf8ToCp936(text));
    if (c.line == 0) {
      EXPECT_TRUE(faults.empty()) << faultText(faults.front());
      continue;
    }
    ASSERT_FALSE(faults.empty());  // the first slip; what it leaves may be named too
    EXPECT_EQ(faults[0].line, c.line);
    EXPECT_NE(faults[0].reason.find(c.reason), std::string::npos) << faults[0].reason;
  }
}

TEST(ScriptCheck, ATextLongerThanTheModuleReadsIsRefusedAndEveryFaultIsCounted) {
  const std::string fits(102, 'a');
  EXPECT_TRUE(checkScript("DS16(0,0,'" + fits + "',1)").empty());
  const auto faults = checkScript("DS16(0,0,'" + fits + "a',1);\r\nPS(1,1);\r\nPS(1,1,1)");
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].reason.find("103字节"), std::string::npos) << faults[0].reason;
  EXPECT_EQ(faults[1].line, 2);
  EXPECT_EQ(faultText(faults[1]), "第2行 PS(1,1)：参数太少：PS要3个");
}

TEST(ScriptCheck, TheDemoPagesPass) {
  PageTable pages;
  ASSERT_TRUE(pages.load(std::filesystem::path(TARNIC_DEMO) / "src").empty());
  for (int n = 1; n <= kPageCount; ++n) {
    const auto faults = checkScript(scriptToText(pages.row(n).script));
    EXPECT_TRUE(faults.empty()) << "page " << n << ": " << faultText(faults.front());
  }
}

}  // namespace
}  // namespace tarnic
