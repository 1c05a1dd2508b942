#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

struct CliRun {
  int status;
  std::string err;
};

class Render : public ::testing::Test {
 protected:
  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workspace", dir.path().string()});
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, err.str()};
  }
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
  EXPECT_EQ(image.pixel(19, 19), 0xFFF80000u);
  EXPECT_EQ(image.pixel(20, 20), 0xFF00FC00u);
  EXPECT_EQ(image.pixel(30, 5), 0xFF0000F8u);
}

TEST_F(Render, FailuresSayWhy) {
  script("CLS(2);ICON(0,0,1,0,1,0);CLS(1)");
  CliRun r = cli({"render", "--script", (dir / "page.txt").string(), "-o", png()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ICON(0,0,1,0,1,0)"), std::string::npos) << r.err;
  EXPECT_EQ(QImage(QString::fromStdString(png())).pixel(0, 0), 0xFF00FC00u) << "drawn up to the icon";

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"render", "--resolution", "0x10", "--page", "1", "-o", "x.png"}, 1, "not WIDTHxHEIGHT"},
      {{"render", "--page", "129", "-o", "x.png"}, 1, "not a page number"},
      {{"render", "--page", "1"}, 2, "missing option -o"},
      {{"render", "-o", "x.png"}, 2, "either --script FILE or --page N"},
      {{"render", "--script", "/nonexistent.txt", "-o", "x.png"}, 1, "Cannot open"},
      {{"render", "--page", "1", "-o", "/nonexistent/dir/x.png"}, 1, "Cannot write"},
  };
  for (const Case& c : cases) {
    r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.says << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(Render, APageOfTheWorkspace) {
  std::filesystem::create_directories(dir / "src");
  std::ofstream(dir / "src" / "Page3.str", std::ios::binary) << "3\r\nred\r\nCLS(1);|R|APS(1,1,2);\r\n";
  const CliRun r = cli({"render", "--page", "3", "-o", png()});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage image(QString::fromStdString(png()));
  EXPECT_EQ(image.size(), QSize(320, 240));
  EXPECT_EQ(image.pixel(0, 0), 0xFFF80000u);
  EXPECT_EQ(image.pixel(1, 1), 0xFF00FC00u);
}

}  // namespace
}  // namespace tarnic
