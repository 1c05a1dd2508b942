// The firmware's own text: the string literals of its C sources as the compiler reads them,
// the text commands in them, and the string table.

#include <gtest/gtest.h>

#include "production/c_literals.h"
#include "production/string_table.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

struct Found {
  std::string bytes;
  int line;
  bool operator==(const Found&) const = default;
  friend void PrintTo(const Found& f, std::ostream* os) { *os << f.line << ": \"" << f.bytes << "\""; }
};

std::vector<Found> literalsOf(std::string_view source) {
  std::vector<Found> found;
  for (const CLiteral& l : stringLiterals(source)) found.push_back({l.bytes, l.line});
  return found;
}

TEST(CLiterals, AreReadAsTheCompilerReadsThem) {
  const struct {
    const char* source;
    std::vector<Found> literals;
  } cases[] = {
      {"send(\"CLS(0);\");", {{"CLS(0);", 1}}},
      {"// send(\"DS16(0,0,'no',1);\");\n/* \"nor\n this\" */ x = \"yes\";", {{"yes", 3}}},
      {"a = \"one \"\n    \"two\" /* between */ \"three\";\nb = \"four\";", {{"one twothree", 1}, {"four", 3}}},
      {"a = \"split \\\nover lines\";", {{"split over lines", 1}}},
      {"c = '\"'; d = '\\''; e = \"after\";", {{"after", 1}}},
      {"s = \"q\\\"uote\\\\ \\x41\\101\\n\\u00e9\";", {{"q\"uote\\ AA\n\xc3\xa9", 1}}},
      {"s = u8\"u8\" L\"wide\"; t = R\"x(raw \"text\")x\";", {{"u8wide", 1}, {"raw \"text\"", 1}}},
      {"f(a) \"no join\" ; g(\"x\") \"y\";", {{"no join", 1}, {"x", 1}, {"y", 1}}},
      {"#include \"menu.h\"\nFOO\"bar\"", {{"menu.h", 1}, {"bar", 2}}},
      {"s = \"unended\nt = \"next\";", {{"unended", 1}, {"next", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(literalsOf(c.source), c.literals);
  }
}

TEST(CLiterals, TextCommandsAreFoundWithTheTextTheModuleReads) {
  const auto commands = textCommandsIn(
      "CLS(0);DS24(0,0,'电量: %d%%',1);BOX(1,1,2,2,1);PS16(1,2,3,'a\\'b (c)',4);"
      "BS12(0,0,100,2,'x',1");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].command, "DS24(0,0,'电量: %d%%',1)");
  EXPECT_EQ(commands[0].size, 24);
  EXPECT_EQ(commands[0].text, "电量: %d%%");
  EXPECT_EQ(commands[1].size, 16);
  EXPECT_EQ(commands[1].text, "a'b (c)");
  EXPECT_EQ(commands[2].command, "BS12(0,0,100,2,'x',1");
  EXPECT_EQ(commands[2].text, "x");
  EXPECT_TRUE(textCommandsIn("DSX(0,0,'no',1) DS(0) PS99(1) PS(1,2,3) PS(24(1,0,'x',2)").empty());
}

TEST(StringTable, ReadsNamesAndTextsAndRefusesWithTheLine) {
  const auto table = parseStringTable("\xEF\xBB\xBF# texts\n\nmenu_title = 主菜单\r\nlow = 电量低，请充电 \n", "s.txt");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].name, "menu_title");
  EXPECT_EQ(table[0].text, utf8ToCp936("主菜单"));
  EXPECT_EQ(table[0].line, 3);
  EXPECT_EQ(table[1].text, utf8ToCp936("电量低，请充电"));

  const struct {
    const char* text;
    const char* message;
  } faults[] = {
      {"a = 1\nno equals here\n", "s.txt:2: 要写成“名称 = 文字”"},
      {"9lives = x\n", "s.txt:1: “9lives”不是C语言的名称"},
      {"int = x\n", "s.txt:1: “int”不是C语言的名称"},
      {"a = x\n\na = y\n", "s.txt:3: 名称“a”在第1行已经用过"},
      {"a = ok\nb = smile 😀 here\n", "s.txt:2: “U+1F600 😀”不在代码页936中"},
      {"a = ok\nb = \xff\n", "s.txt:2: 不是 UTF-8"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.text);
    try {
      parseStringTable(f.text, "s.txt");
      ADD_FAILURE() << "read";
    } catch (const StringTableError& e) {
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tarnic
