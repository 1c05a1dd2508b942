/*
 * Follows the 128 numbered pages from the console through table rows to files named PageN.str and
 * back. A page file holds the number, description and script on one line each, so breaks inside a
 * script are stored as "|R|A". The console functions trim text, check the page label before
 * storing, and join a script into the single line sent to the module. Cells hold raw bytes, which
 * are kept even where they form no valid text.
 */
#include <gtest/gtest.h>

#include "link/console.h"
#include "link/page_table.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::TempDir;

TEST(PageFile, LinesFillTheCellsInOrder) {
  struct Case {
    const char* what;
    const char* file;
    PageRow row;
  } cases[] = {
      {"three lines", "5\r\nhome\r\nCLS();|R|ADS12(0,0,'a',1);\r\n", {"5", "home", "CLS();|R|ADS12(0,0,'a',1);"}},
      {"two lines", "7\r\nmenu\r\n", {"7", "menu", ""}},
      {"four lines: the fourth is ignored", "7\r\nmenu\r\nCLS();\r\nextra\r\n", {"7", "menu", "CLS();"}},
      {"an empty line is a single space", "9\r\n\r\nCLS();\r\n", {"9", " ", "CLS();"}},
      {"LF alone and no final break", "9\nd\nCLS();", {"9", "d", "CLS();"}},
      {"empty file", "", {"", "", ""}},
      {"bytes that are not code page 936 are kept", "1\r\n\xFF\x80\x81\r\n\r\n", {"1", "\xFF\x80\x81", " "}},
  };
  const std::string huge(1 << 20, 'x');  // a megabyte on one line
  EXPECT_EQ(pageRowFromFile("1\r\n" + huge).description, huge);
  // An empty line and a missing line differ: the first gives a single space, the second an empty
  // cell.
  for (const Case& c : cases) {
    const PageRow row = pageRowFromFile(c.file);
    EXPECT_EQ(row.number, c.row.number) << c.what;
    EXPECT_EQ(row.description, c.row.description) << c.what;
    EXPECT_EQ(row.script, c.row.script) << c.what;
  }
  EXPECT_EQ(pageFileOf({"5", "home", "a|R|Ab"}), "5\r\nhome\r\na|R|Ab\r\n");
  // An empty row still writes its three line breaks, so when it is loaded again its empty cells
  // come back as spaces.
  EXPECT_EQ(pageFileOf({"", "", ""}), "\r\n\r\n\r\n");
}

TEST(PageTable, SavesAndLoadsAll128Pages) {
  TempDir dir;
  PageTable pages;
  EXPECT_EQ(pages.row(128).number, "128");
  console::storePage(pages, "128", "\xB2\xE2\xCA\xD4", "CLS();\r\nDS12(0,0,'|R|A',1);");
  pages.save(dir.path());
  // A page that was never stored is saved as well, with its number and two empty lines.
  EXPECT_EQ(test::readFile(dir / "Page1.str"), (std::vector<uint8_t>{'1', '\r', '\n', '\r', '\n', '\r', '\n'}));

  PageTable again;
  EXPECT_TRUE(again.load(dir.path()).empty());
  EXPECT_EQ(again.row(1).description, " ");  // written empty, read back as a space
  EXPECT_EQ(again.row(128).description, "\xB2\xE2\xCA\xD4");
  // "|R|A" typed by the user becomes a line break when the page is chosen again.
  EXPECT_EQ(scriptToText(again.row(128).script), "CLS();\r\nDS12(0,0,'\r\n',1);");
}

TEST(PageTable, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
  TempDir dir;
  // The inner folder keeps Page3.str from being empty, so it can be neither read as a file nor
  // simply replaced by one.
  std::filesystem::create_directories(dir / "Page3.str" / "inside");  // a folder in the file's place
  test::writeFile(dir / "Page4.str", {'4', '\r', '\n', 'd', '\r', '\n'});
  PageTable pages;
  const auto problems = pages.load(dir.path());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Page3.str"), std::string::npos);
  EXPECT_EQ(pages.row(3).number, "3");
  EXPECT_EQ(pages.row(4).description, "d");  // the pages after it still load

  // Page 3 failed to load, so save passes over it and does not throw.
  EXPECT_NO_THROW(pages.save(dir.path()));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Page3.str" / "inside"));
  pages.store(3, "new", "CLS();");  // once the user stores the page, it is written again
  // Storing the page ends that protection: save now tries to write it and fails on the folder.
  EXPECT_THROW(pages.save(dir.path()), FileError);
  EXPECT_TRUE(std::filesystem::exists(dir / "Page4.str"));
}

TEST(Console, StoringGoesToThePageTheLabelShows) {
  PageTable pages;
  // A final line break is part of the text, as in the send area.
  console::storePage(pages, "5", "desc", console::trimLines("  CLS(); \n\tPS(1,1,2);\x01\r\n"));
  // The tab and the \x01 go as spaces do, and the final break is kept as a closing "|R|A".
  EXPECT_EQ(pages.row(5).script, "CLS();|R|APS(1,1,2);|R|A");
  // A lone CR and a lone LF each count as a break and come out as CR LF; the blank line stays.
  EXPECT_EQ(console::trimLines(" a \r b\n\n c"), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(pages.row(5).description, "desc");

  // An empty label is passed over in silence, while the labels below, which name no page from 1 to
  // 128, throw.
  console::storePage(pages, "", "ignored", "x");  // no page chosen: nothing changes
  for (int n = 1; n <= kPageCount; ++n) {
    if (n != 5) {
      EXPECT_TRUE(pages.row(n).script.empty()) << n;
    }
  }
  for (const char* bad : {"abc", "0", "129", "-1", "\xC5\xFA\xBD\xE7\xC3\xE6\xD0\xF2\xBA\xC5"}) {
    EXPECT_THROW(console::storePage(pages, bad, "d", "y"), InputError) << bad;
  }
  EXPECT_EQ(pages.row(5).description, "desc");
}

TEST(Console, SendWholeJoinsTrimmedLinesAndWarnsPastTheModulesBuffer) {
  const console::SendWhole s = console::sendWhole(" CLS(); \r\n\r\nPS(1,1,2);  \r\n");
  EXPECT_EQ(s.text, "CLS();PS(1,1,2);\r");
  EXPECT_FALSE(s.overBuffer);
  // The log line keeps the real CR from the text and adds the characters "#13#10" after it.
  EXPECT_EQ(s.logLine, "send:CLS();PS(1,1,2);\r#13#10");

  EXPECT_FALSE(console::sendWhole(std::string(1023, 'a')).overBuffer);  // 1,024 with the CR
  // The break between the lines is dropped, so 1,000 + 24 bytes and the CR make 1,025, one past
  // the limit.
  const console::SendWhole over = console::sendWhole(std::string(1000, 'a') + "\r\n" + std::string(24, 'b'));
  EXPECT_TRUE(over.overBuffer);
  EXPECT_EQ(over.text.size(), 1025u);  // sent all the same
}

}  // namespace
}  // namespace tarnic
