// The firmware's own text: the string literals of its C sources as the compiler reads them,
// the text commands in them, and the string table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fonts/font_library.h"
#include "production/c_export.h"
#include "production/c_literals.h"
#include "production/firmware_coverage.h"
#include "production/image_build.h"
#include "production/string_table.h"
#include "support/temp_dir.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "workspace/workspace.h"

namespace tarnic {
namespace {

// Pairs a literal's bytes with its line so that whole vectors compare in one EXPECT_EQ. GoogleTest
// finds the friend PrintTo by argument-dependent lookup and shows line and bytes when a comparison
// fails.
struct Found {
  std::string bytes;
  int line;
  bool operator==(const Found&) const = default;
  friend void PrintTo(const Found& f, std::ostream* os) { *os << f.line << ": \"" << f.bytes << "\""; }
};

// Drops the kinds of each literal, which have a test of their own below.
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

TEST(CLiterals, ACodePage936SourceKeepsACharactersTwoBytesTogether) {
  // The second byte of 誠 is "\\": in a code page 936 source it escapes nothing.
  const std::string cheng = utf8ToCp936("誠");
  // Guards the premise: if the second byte were not a backslash, the checks below would pass
  // without testing anything.
  ASSERT_EQ(cheng[1], '\\');
  // Read as an escape, that backslash would take the closing quote with it and the literal would
  // run on, so finding two literals shows the pair was kept whole.
  const auto literals = stringLiterals("a = \"" + cheng + "\"; b = \"x\";", true);
  ASSERT_EQ(literals.size(), 2u);
  EXPECT_EQ(literals[0].bytes, cheng);
  EXPECT_EQ(literals[0].kinds, "ss");
  EXPECT_EQ(stringLiterals("a = \"\\xb2\\u00e9z\";")[0].kinds, "xuus");
}

TEST(CLiterals, TextCommandsAreFoundWithTheTextTheModuleReads) {
  // The last command has no closing parenthesis and must still be found, as a literal may hold
  // just the start of a command. CLS and BOX carry no text and are passed over.
  const auto commands = textCommandsIn(
      "CLS(0);DS24(0,0,'电量: %d%%',1);BOX(1,1,2,2,1);PS16(1,2,3,'a\\'b (c)',4);"
      "BS12(0,0,100,2,'x',1");
  ASSERT_EQ(commands.size(), 3u);
  // The command keeps its spelling, while text is what stands between the quotes with escapes
  // undone. In the PS16 command neither the escaped quote nor the parentheses inside the text may
  // end it.
  EXPECT_EQ(commands[0].command, "DS24(0,0,'电量: %d%%',1)");
  EXPECT_EQ(commands[0].size, 24);
  EXPECT_EQ(commands[0].text, "电量: %d%%");
  EXPECT_EQ(commands[1].size, 16);
  EXPECT_EQ(commands[1].text, "a'b (c)");
  EXPECT_EQ(commands[2].command, "BS12(0,0,100,2,'x',1");
  EXPECT_EQ(commands[2].text, "x");
  // Each near miss lacks either the digits straight after DS or PS, or a quoted text.
  EXPECT_TRUE(textCommandsIn("DSX(0,0,'no',1) DS(0) PS99(1) PS(1,2,3) PS(24(1,0,'x',2)").empty());
}

TEST(StringTable, ReadsNamesAndTextsAndRefusesWithTheLine) {
  const auto table = parseStringTable("\xEF\xBB\xBF# texts\n\nmenu_title = 主菜单\r\nlow = 电量低，请充电 \n", "s.txt");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].name, "menu_title");
  EXPECT_EQ(table[0].text, utf8ToCp936("主菜单"));
  EXPECT_EQ(table[0].line, 3);
  EXPECT_EQ(table[1].text, utf8ToCp936("电量低，请充电"));

  // C keywords are refused as names, and names differing just in case count as duplicates. A
  // duplicate is reported at its second line and cites the first.
  const struct {
    const char* text;
    const char* message;
  } faults[] = {
      {"a = 1\nno equals here\n", "s.txt:2: 要写成“名称 = 文字”"},
      {"9lives = x\n", "s.txt:1: “9lives”不是C语言的名称"},
      {"int = x\n", "s.txt:1: “int”不是C语言的名称"},
      {"a = x\n\na = y\n", "s.txt:3: 名称“a”在第1行已经用过"},
      {"Menu = x\nmenu = y\n", "s.txt:2: 名称“menu”在第1行已经用过"},
      {"a = ok\nb = smile 😀 here\n", "s.txt:2: “U+1F600 😀”不在代码页936中"},
      {"a = ok\nb = \xff\n", "s.txt:2: 不是 UTF-8"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.text);
    try {
      parseStringTable(f.text, "s.txt");
      // Reached when nothing was thrown; without it a fault that is silently accepted would pass.
      ADD_FAILURE() << "read";
    } catch (const StringTableError& e) {
      EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
  }
}

TEST(CExport, PagesAreNamedFromTheirDescriptionsUnlessTheNameCouldMislead) {
  test::TempDir dir;
  Workspace w(dir.path());
  // A description gives way to the page number when its name would be ambiguous: "Setup!" and
  // "setup" both yield SETUP, "7" on page 5 would look like page 7, and "count" would clash with
  // TARNIC_PAGE_COUNT.
  const std::pair<const char*, const char*> pages[] = {
      {"Main menu", "TARNIC_PAGE_MAIN_MENU 1"},
      {"图形", "TARNIC_PAGE_2 2"},
      {"Setup!", "TARNIC_PAGE_3 3"},
      {"setup", "TARNIC_PAGE_4 4"},
      {"7", "TARNIC_PAGE_5 5"},
      {"count", "TARNIC_PAGE_6 6"},
      {"Main menu length", "TARNIC_PAGE_7 7"},
      {"a*/b", "TARNIC_PAGE_A_B 8"},
      {"", "TARNIC_PAGE_9 9"},
      {"9 length", "TARNIC_PAGE_10 10"},  // not page 9's length
  };
  for (int n = 1; n <= 10; ++n) w.pages().store(n, utf8ToCp936(pages[n - 1].first), "CLS(0);");
  w.pages().store(11, "", "");  // no script: not stored
  const CExport e = exportC(w, {}, "tarnic");
  for (const auto& [description, define] : pages) {
    // The comment opener after the number closes the match, so a value of 1 cannot be satisfied by
    // 10.
    EXPECT_NE(e.header.find(std::string("#define ") + define + " /* "), std::string::npos) << description;
  }
  EXPECT_NE(e.header.find("#define TARNIC_PAGE_COUNT 10\n"), std::string::npos);
  EXPECT_NE(e.header.find("/* a* /b */"), std::string::npos);  // a comment that cannot end early
  EXPECT_EQ(exportC(w, {}, "tarnic").source, e.source);        // the same bytes each time
}

TEST(CExport, BytesBecomeLiteralsThatReadBackAsThemselves) {
  // The escaped question mark keeps this test's own source free of a trigraph. The NUL is appended
  // separately because a plain literal would end there, and the 9 after it would be swallowed by a
  // hex escape written directly before it.
  const std::string bytes = std::string("DS16(0,0,'\xc4\xe3?\?=\"\\',1);\r") + std::string(1, '\0') + "9";
  const std::string literals = cStringLiterals(bytes, "  ", 20);
  EXPECT_EQ(literals.find("??"), std::string::npos);  // no trigraph
  std::string joined;
  for (const CLiteral& l : stringLiterals(literals)) joined += l.bytes;
  EXPECT_EQ(joined, bytes);
  for (const std::string& line : splitLines(literals)) EXPECT_LE(line.size(), 20u) << line;
}

// The demo's flash, and a firmware folder of UTF-8 and GBK sources: the characters missing
// at their sizes are found in the literals as the compiler reads them, with file and line.
TEST(FirmwareCoverage, FindsWhatTheFirmwaresTextMissesWithFileAndLine) {
  test::TempDir dir;
  const std::filesystem::path ws = dir / "ws";
  // Works on a copy, so the build below leaves the demo itself untouched.
  std::filesystem::copy(TARNIC_DEMO, ws, std::filesystem::copy_options::recursive);
  Workspace w(ws);
  ASSERT_TRUE(w.open().problems.empty());
  FontLibrary fonts;
  ImageBuild(w, fonts).run(1, {});

  const std::filesystem::path utf8 = dir / "utf8", gbk = dir / "gbk";
  std::filesystem::create_directories(utf8 / "ui");
  std::filesystem::create_directories(gbk);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // scan reads it.
  std::ofstream(utf8 / "main.c") << "/* send(\"DS24(0,0,'注释',1);\"); */\n"  // a comment that looks like a command
                                    "void loop(void) {\n"
                                    "  send(\"DS16(0,0,'电量：%d%%',1);\");\n"  // there at 16 dots
                                    "  send(\"DS24(0,30,'分开\"\n"
                                    "       \"写的',2);\");\n"                  // a literal split over lines
                                    "  send(\"PS24(1,0,60,'引\\'号',3);\");\n"  // the text ends at the escaped quote
                                    "  sprintf(b, \"DS32(0,90,'%s',1);\", tarnic_str_title);\n"
                                    "  sprintf(b, \"DS24(%d,%d,'温度',1);\", x, y);\n"  // computed positions
                                    "  n = 1'000; send(\"DS24(0,0,'表',1);\");\n"       // a digit separator
                                    "  send(\"DS24(0,0,'\\xb2\\xe2',1);\");\n"          // code page 936 as escapes: 测
                                    "}\n";
  std::ofstream(utf8 / "ui" / "menu.ino") << "const char* m = \"DS24(0,0,'\xff',1);\";\n";
  std::ofstream(gbk / "menu.c") << "s(\"DS24(0,0,'" << utf8ToCp936("菜") << "',1);\");\n"
                                << "s(\"DS16(0,0,'\x81\x20',1);\");\n";
  const std::vector<TableString> strings = parseStringTable("title = 标题\nother = 无\n", "src/strings.txt");

  // Gives one "size character file:line" string for each use of a missing character, sorted so
  // that the report's order does not matter.
  auto missing = [&](const FirmwareScan& scan) {
    std::vector<std::string> found;
    const CoverageReport report = coverFirmware(w.flash(), scan, 320, 240);
    for (const CharacterCoverage* c : report.missing()) {
      for (const CommandUse& use : c->uses)
        found.push_back(std::to_string(c->size) + " " + cp936ToUtf8(c->character) + " " + use.source);
    }
    std::sort(found.begin(), found.end());
    return found;
  };
  // The DS32 command names tarnic_str_title, so that string is checked at 32 dots. No command
  // names "other", and its character turns up at 24, one of the sizes passed here.
  const FirmwareScan scan = scanFirmware(utf8, SourceEncoding::Utf8, strings, {12, 24});
  EXPECT_EQ(scan.files, 2);
  // The byte position counts from 1 within the literal, not the line: DS24(0,0,' takes ten bytes,
  // so 0xFF is the eleventh.
  EXPECT_EQ(scan.faults, std::vector<std::string>{"ui/menu.ino:1: 不是有效的UTF-8：第11个字节0xFF"});
  std::vector<std::string> expected{"24 分 main.c:4",          "24 开 main.c:4",          "24 写 main.c:4",
                                    "24 的 main.c:4",          "24 引 main.c:6",          "24 无 src/strings.txt:2",
                                    "32 标 src/strings.txt:1", "32 题 src/strings.txt:1", "24 温 main.c:8",
                                    "24 度 main.c:8",          "24 表 main.c:9",          "24 测 main.c:10"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(missing(scan), expected);

  const FirmwareScan fromGbk = scanFirmware(gbk, SourceEncoding::Gbk, {}, {});
  EXPECT_EQ(fromGbk.faults, std::vector<std::string>{"menu.c:2: 不是有效的GBK（代码页936）：第11个字节0x81"});
  EXPECT_EQ(missing(fromGbk), std::vector<std::string>{"24 菜 menu.c:1"});
}

}  // namespace
}  // namespace tarnic
