// tarnic-cli watch against tarnic-module pacing its line at 115200 baud: from the rename
// of a saved file to the cycle's line, which the watch prints once the module's last answer
// came, beside the time the bytes the cycle sent take on the line (ten bits a byte), for
//  - a one-line edit of a page of about 950 bytes (its record's sector, then the page);
//  - a replaced 320x240 picture, the last of ten (its sectors, then the page in view).
// Whole programs, five runs each; the goal is at most 1.5 × the line's time + 150 ms.
//
// usage: watch_latency [--runs N]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "text/cp936.h"

namespace {

namespace fs = std::filesystem;

constexpr double kBaud = 115200;

fs::path workspace;

int cli(const QStringList& args) {
  QProcess p;
  p.start(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(workspace.string()), "--lang", "zh"} + args);
  p.waitForFinished(30 * 60 * 1000);
  if (p.exitCode() != 0) std::fprintf(stderr, "tarnic-cli failed: %s\n", p.readAllStandardError().constData());
  return p.exitCode();
}

std::string pageFile(int n, int variant) {
  std::string script = "CLS(0);";
  for (int i = 0; script.size() < 950; ++i) {
    script += "DS16(0," + std::to_string(i * 18 % 220) + ",'页面" + std::to_string(n) + " 行" + std::to_string(i) +
              (i == 3 ? " 版本" + std::to_string(variant) : std::string()) + "',1);";
  }
  return std::to_string(n) + "\r\n \r\n" + tarnic::utf8ToCp936(script) + "\r\n";
}

// As an editor saves: a temporary file renamed over the old one.
void save(const fs::path& file, const std::string& bytes) {
  const fs::path temporary = file.string() + ".swp";
  std::ofstream(temporary, std::ios::binary) << bytes;
  fs::rename(temporary, file);
}

std::string picture(int variant) {
  return tarnic::test::encodeJpeg(320, 240, [variant](int x, int y) {
    return tarnic::test::Rgb{uint8_t(x * variant), uint8_t(y + variant), uint8_t(x ^ (y * variant))};
  });
}

struct Cycle {
  double seconds = 0;      // rename to line
  double lineSeconds = 0;  // the bytes sent, on the line
  std::string text;
};

// Waits for the watch's next line.
std::string nextLine(QProcess& watch, std::string& pending) {
  while (pending.find('\n') == std::string::npos) {
    if (!watch.waitForReadyRead(120000)) return {};
    pending += watch.readAllStandardOutput().toStdString();
  }
  const size_t end = pending.find('\n');
  std::string line = pending.substr(0, end);
  pending.erase(0, end + 1);
  return line;
}

// What the cycle's line says went out: its blocks (each a block command and 1,024 bytes)
// and the page shown ("整体发送": its script and CR).
double lineSecondsOf(const std::string& line, const std::string& pageScript) {
  std::smatch m;
  double bytes = 0;
  if (std::regex_search(line, m, std::regex("、([0-9]+)块"))) bytes += std::stod(m[1]) * (1024 + 14);
  if (line.find("显示第") != std::string::npos) bytes += double(pageScript.size()) + 1;
  return bytes * 10 / kBaud;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5;
  if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::max(1, std::atoi(argv[2]));
  tarnic::test::TempDir dir;
  workspace = dir / "ws";
  // The demo's fonts and slots, so that the pages' characters are all there.
  fs::copy(TARNIC_DEMO, workspace, fs::copy_options::recursive);
  for (int n = 1; n <= 10; ++n) {
    std::ofstream(workspace / "src" / ("Page" + std::to_string(n) + ".str"), std::ios::binary) << pageFile(n, 0);
    std::ofstream(workspace / "pic" / (std::to_string(n) + ".jpg"), std::ios::binary) << picture(n);
  }
  if (cli({"memory", "--picture-size", "2097152"}) != 0) return 1;
  if (cli({"build"}) != 0) return 1;

  // The module gets everything at full speed, then starts again from that flash, paced.
  const QString port = QString::fromStdString((dir / "module").string());
  const QString flash = QString::fromStdString((dir / "module.flash").string());
  {
    QProcess module;
    module.start(TARNIC_MODULE, {"--link", port, "--flash-out", flash});
    module.waitForReadyRead(10000);
    if (cli({"upload", "--port", port, "config", "font12", "font16", "ascii16", "fonts", "pages", "pictures"}) != 0)
      return 1;
    module.terminate();
    module.waitForFinished(10000);
  }
  QProcess module;
  module.start(TARNIC_MODULE, {"--link", port, "--flash-in", flash, "--baud", "115200"});
  module.waitForReadyRead(10000);
  QProcess watch;
  watch.start(TARNIC_CLI,
              {"--workspace", QString::fromStdString(workspace.string()), "--lang", "zh", "watch", "--port", port});
  std::string pending;
  nextLine(watch, pending);  // "监视 …"

  auto timed = [&](const fs::path& file, const std::string& bytes, const std::string& shownScript) {
    QElapsedTimer t;
    t.start();
    save(file, bytes);
    Cycle c;
    c.text = nextLine(watch, pending);
    c.seconds = double(t.nsecsElapsed()) / 1e9;
    c.lineSeconds = lineSecondsOf(c.text, shownScript);
    return c;
  };
  // The first cycle on a port starts with the resync lines and their pause; it is not timed.
  timed(workspace / "src" / "Page5.str", pageFile(5, 100), "");

  std::printf("tarnic-module paced at 115200 baud; rename of the file to the module's last answer\n\n");
  std::printf("%-34s %9s %12s %12s %s\n", "", "took", "on the line", "goal", "the watch's line");
  std::vector<double> took[2], line[2];
  for (int run = 1; run <= runs; ++run) {
    const std::string page = pageFile(5, run);
    const std::string script = page.substr(page.find("\r\n \r\n") + 5, page.size() - page.find("\r\n \r\n") - 7);
    const Cycle edit = timed(workspace / "src" / "Page5.str", page, script);
    const Cycle pic = timed(workspace / "pic" / "10.jpg", picture(20 + run), script);
    for (int k = 0; k < 2; ++k) {
      const Cycle& c = k == 0 ? edit : pic;
      took[k].push_back(c.seconds);
      line[k].push_back(c.lineSeconds);
      std::printf("%-34s %7.3f s %10.3f s %10.3f s  %s\n", k == 0 ? "one-line page edit" : "320x240 picture replaced",
                  c.seconds, c.lineSeconds, 1.5 * c.lineSeconds + 0.150, c.text.c_str());
    }
  }
  std::printf("\n%-34s %9s %12s %12s\n", "median", "took", "on the line", "goal");
  for (int k = 0; k < 2; ++k) {
    std::printf("%-34s %7.3f s %10.3f s %10.3f s\n", k == 0 ? "one-line page edit" : "320x240 picture replaced",
                median(took[k]), median(line[k]), 1.5 * median(line[k]) + 0.150);
  }
  watch.terminate();
  watch.waitForFinished(10000);
  module.terminate();
  module.waitForFinished(10000);
  return 0;
}
