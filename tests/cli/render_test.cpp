/*
 * Runs the render command in process and checks its exit status, its error text and the pixels of
 * the PNG it writes. Each test puts a script, or a page file of the workspace, into the fixture's
 * temporary directory, passes arguments to cli::run and loads the result with QImage. Tests that
 * run the command more than once reuse one script name and one output name, so a result has to be
 * read before the next run replaces it. In these cases status 2 goes with rejected options, and
 * status 1 with files or drawings that fail.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "support/temp_dir.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

struct CliRun {
  int status;
  std::string err;
};

class Render : public ::testing::Test {
 protected:
  // Takes the list by value because it puts the workspace option in front; the argument tables of
  // the tests stay unchanged. Text on standard output is dropped.
  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workspace", dir.path().string()});
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, err.str()};
  }
  // Binary mode keeps \r\n and invalid bytes exactly as given. The temporary stream closes at the
  // end of the statement, so the file is complete before the command reads it.
  void script(const std::string& text) { std::ofstream(dir / "page.txt", std::ios::binary) << text; }
  std::string png() const { return (dir / "out.png").string(); }

  test::TempDir dir;
};

TEST_F(Render, AScriptBecomesAPngOfTheSimulatedScreen) {
  script("CLS(2);\r\nBOXF(10,10,20,20,1);\r\nPS(30,5,3);");
  const CliRun r = cli({"render", "--resolution", "64X32", "--script", (dir / "page.txt").string(), "-o", png()});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(png()));
  ASSERT_EQ(image.size(), QSize(64, 32));
  EXPECT_EQ(image.pixel(0, 0), 0xFF00FC00u);
  // BOXF leaves out its far edges: 10 to 20 fills 10 to 19, so (20,20) still shows the green of
  // CLS(2).
  EXPECT_EQ(image.pixel(19, 19), 0xFFF80000u);
  EXPECT_EQ(image.pixel(20, 20), 0xFF00FC00u);
  EXPECT_EQ(image.pixel(30, 5), 0xFF0000F8u);
}

TEST_F(Render, FailuresSayWhy) {
  script("CLS(2);ICON(0,0,1,0,1,0);CLS(1)");
  CliRun r = cli({"render", "--script", (dir / "page.txt").string(), "-o", png()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ICON(0,0,1,0,1,0)"), std::string::npos) << r.err;
  // The PNG is written even though the status is 1: green comes from the CLS(2) before the icon,
  // while red would mean that CLS(1) after it had run.
  EXPECT_EQ(QImage(QString::fromStdString(png())).pixel(0, 0), 0xFF00FC00u) << "drawn up to the icon";

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"render", "--resolution", "0x10", "--page", "1", "-o", "x.png"}, 2, "不是 宽x高"},
      {{"render", "--page", "129", "-o", "x.png"}, 2, "不是页号"},
      {{"render", "--page", "1"}, 2, "缺少选项 -o"},
      {{"render", "-o", "x.png"}, 2, "要 --script FILE 或 --page N 之一"},
      {{"render", "--script", "/nonexistent.txt", "-o", "x.png"}, 1, "无法打开 /nonexistent.txt"},
      {{"render", "--page", "1", "-o", "/nonexistent/dir/x.png"}, 1, "无法写入 /nonexistent/dir/x.png"},
      {{"render", "--script", "page.txt", "--encoding", "latin1", "-o", "x.png"},
       2,
       "--encoding：“latin1”不是 cp936（或 gbk）或 utf-8"},
      {{"render", "--page", "1", "--encoding", "utf-8", "-o", "x.png"}, 2, "--encoding 与 --script FILE 一起用"},
  };
  for (const Case& c : cases) {
    r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.says << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(Render, AUtf8ScriptIsReadWithItsEncodingOrByItsByteOrderMark) {
  const std::string utf8 = "CLS(2);\r\nDS16(0,0,'你好',1);";
  const std::string bom = "\xEF\xBB\xBF";
  auto draw = [&](const std::string& text, std::vector<std::string> options) {
    script(text);
    std::vector<std::string> args{"render", "--resolution", "64x32", "--script", (dir / "page.txt").string()};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-o", png()});
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return QImage(QString::fromStdString(png()));
  };
  const QImage cp936 = draw(utf8ToCp936(utf8), {});
  // Two null images compare equal, so without this check a reference that failed to load could
  // match other failed loads.
  ASSERT_FALSE(cp936.isNull());
  EXPECT_NE(draw(utf8, {}), cp936) << "code page 936 is the default: the UTF-8 bytes draw other characters";
  struct Case {
    std::string text;
    std::vector<std::string> options;
  } cases[] = {
      {utf8, {"--encoding", "utf-8"}},
      {utf8, {"--encoding", "UTF8"}},
      {bom + utf8, {}},
      {bom + utf8, {"--encoding", "cp936"}},  // the mark says what the file is
      {utf8ToCp936(utf8), {"--encoding", "gbk"}},
  };
  for (const Case& c : cases) EXPECT_EQ(draw(c.text, c.options), cp936) << c.text << " " << c.options.back();
}

TEST_F(Render, UnderUtf8ABrokenSequenceIsRefusedWithTheFileTheLineAndTheByte) {
  // Columns count bytes from 1 and name the first byte of the bad sequence: DS16(0,0,' takes 10
  // bytes, so the next one is column 11.
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"CLS(2);\n\xC3(1);", ":2: 不是 UTF-8（第1列的字节0xC3）"},
      {"DS16(0,0,'\xC0\xAF',1);", ":1: 不是 UTF-8（第11列的字节0xC0）"},                 // an overlong "/"
      {"CLS(2);\r\nDS16(0,0,'\xED\xA0\x80',1);", ":2: 不是 UTF-8（第11列的字节0xED）"},  // a surrogate
      {"CLS(2);\nCLS(1);\xE4\xBD", ":2: 不是 UTF-8（第8列的字节0xE4）"},                 // cut short at the end
      {"\xEF\xBB\xBF\nDS16(0,0,'\xC4\xE3',1);", ":2: 不是 UTF-8（第11列的字节0xC4）"},   // 你 in code page 936
  };
  const std::string file = (dir / "page.txt").string();
  for (const Case& c : cases) {
    script(c.text);
    // Marked text is run without the option, so the mark alone has to bring the strict UTF-8
    // check.
    const bool bom = c.text.starts_with("\xEF\xBB\xBF");
    std::vector<std::string> args{"render", "--script", file, "-o", png()};
    if (!bom) args.insert(args.end(), {"--encoding", "utf-8"});
    const CliRun r = cli(args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(file + c.says), std::string::npos) << r.err;
  }
}

TEST_F(Render, APageOfTheWorkspace) {
  std::filesystem::create_directories(dir / "src");
  std::ofstream(dir / "src" / "Page3.str", std::ios::binary) << "3\r\nred\r\nCLS(1);|R|APS(1,1,2);\r\n";
  // Without --resolution the screen is 320 by 240.
  const CliRun r = cli({"render", "--page", "3", "-o", png()});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(png()));
  EXPECT_EQ(image.size(), QSize(320, 240));
  EXPECT_EQ(image.pixel(0, 0), 0xFFF80000u);
  EXPECT_EQ(image.pixel(1, 1), 0xFF00FC00u);
}

}  // namespace
}  // namespace tarnic
