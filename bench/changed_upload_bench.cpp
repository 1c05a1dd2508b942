// Uploads that send only what changed, and uploads to several modules at once, against
// tarnic-module pacing its line at 115200 baud, each beside its baseline:
//  - one page changed of 128 filled pages: "--changed" beside the full pages upload;
//  - one picture of ten replaced: "--changed" beside the full pictures upload, and the full
//    pictures upload with "--erase-blank", which erases the picture area's blank sectors too;
//  - the full pages upload to four modules at once beside the same to one;
//  - the plan's time of the full pages upload beside the time it took, at 115200 and 921600
//    baud, with the read interval of 3 ms and of none.
// Whole tarnic-cli processes, one run each.
//
// usage: changed_upload_bench [--picture-size WxH]   (default 320x240; 800x480 takes minutes)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "text/cp936.h"

namespace {

namespace fs = std::filesystem;

fs::path workspace;

struct Result {
  double seconds = 0;
  std::string out;
  int status = 0;
};

Result cli(const QStringList& args) {
  QProcess p;
  QElapsedTimer t;
  t.start();
  // The summary is read for its "发送N块", whatever the locale.
  p.start(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(workspace.string()), "--lang", "zh"} + args);
  p.waitForFinished(30 * 60 * 1000);
  Result r{double(t.elapsed()) / 1000, p.readAllStandardOutput().toStdString(), p.exitCode()};
  if (r.status != 0) std::fprintf(stderr, "tarnic-cli failed: %s\n", p.readAllStandardError().constData());
  return r;
}

// "发送N块" of the summary line.
std::string blocksOf(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("发送([0-9]+)块")) ? m[1].str() : "?";
}

// "用时N秒" of the summary line.
double secondsOf(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("用时([0-9.]+)秒")) ? std::stod(m[1].str()) : 0;
}

// "N s at" of the plan's line for one region.
double plannedSecondsOf(const std::string& plan) {
  std::smatch m;
  return std::regex_search(plan, m, std::regex("KiB, ([0-9.]+) s at")) ? std::stod(m[1].str()) : 0;
}

// "N sectors" of the plan.
std::string sectorsOf(const std::string& plan) {
  std::smatch m;
  return std::regex_search(plan, m, std::regex(": ([0-9]+) sectors?")) ? m[1].str() : "?";
}

struct Module {
  QProcess process;
  std::string port;
  explicit Module(const std::string& link, const QString& baud = "115200") : port(link) {
    process.start(TARNIC_MODULE, {"--baud", baud, "--link", QString::fromStdString(link)});
    process.waitForStarted();
    process.waitForReadyRead(10000);
  }
  ~Module() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

void row(const char* what, const Result& r, const std::string& sectors) {
  std::printf("%-52s %8.1f s  %6s blocks  %4s sectors\n", what, r.seconds, blocksOf(r.out).c_str(), sectors.c_str());
}

void writePage(int n, const std::string& utf8Script) {
  const std::string file = std::to_string(n) + "\r\n \r\n" + tarnic::utf8ToCp936(utf8Script) + "\r\n";
  tarnic::test::writeFile(workspace / "src" / ("Page" + std::to_string(n) + ".str"),
                          std::vector<uint8_t>(file.begin(), file.end()));
}

std::string pageScript(int n, int variant) {
  std::string script = "CLS(0);";
  for (int i = 0; script.size() < 950; ++i) {
    script += "DS16(0," + std::to_string(i * 18 % 220) + ",'页面" + std::to_string(n) + " 行" + std::to_string(i) +
              " 版本" + std::to_string(variant) + "',1);";
  }
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int width = 320, height = 240;
  if (argc == 3 && std::string(argv[1]) == "--picture-size") std::sscanf(argv[2], "%dx%d", &width, &height);
  tarnic::test::TempDir dir;
  workspace = dir / "ws";
  fs::create_directories(workspace / "src");
  fs::create_directories(workspace / "pic");
  fs::create_directories(workspace / "work");
  tarnic::test::writeFile(workspace / "work" / "asc", std::vector<uint8_t>(1560, 0x5A));
  for (int n = 1; n <= 128; ++n) writePage(n, pageScript(n, 1));
  for (int n = 1; n <= 10; ++n) {
    tarnic::test::writeJpeg(workspace / "pic" / (std::to_string(n) + ".jpg"), width, height, [n](int x, int y) {
      return tarnic::test::Rgb{uint8_t(x * n), uint8_t(y + n), uint8_t(x ^ y)};
    });
  }
  if (cli({"build"}).status != 0) return 1;
  const std::string port = (dir / "module").string();

  std::printf("%dx%d pictures; tarnic-module paced at 115200 baud\n\n", width, height);
  {
    Module module(port);
    const std::string fullPlan = cli({"upload", "--plan", "pages"}).out;
    row("pages, full upload (baseline)", cli({"upload", "--forget", "--port", QString::fromStdString(port), "pages"}),
        sectorsOf(fullPlan));
    writePage(57, pageScript(57, 2));
    const std::string plan =
        cli({"upload", "--plan", "--changed", "--port", QString::fromStdString(port), "pages"}).out;
    row("pages, one page changed, --changed",
        cli({"upload", "--changed", "--port", QString::fromStdString(port), "pages"}), sectorsOf(plan));
  }
  {
    Module module(port);
    const std::string fullPlan = cli({"upload", "--plan", "pictures"}).out;
    row("pictures, full upload (baseline)",
        cli({"upload", "--forget", "--port", QString::fromStdString(port), "pictures"}), sectorsOf(fullPlan));
    const std::string erasePlan = cli({"upload", "--plan", "--erase-blank", "pictures"}).out;
    row("pictures, full upload, --erase-blank",
        cli({"upload", "--erase-blank", "--port", QString::fromStdString(port), "pictures"}), sectorsOf(erasePlan));
    tarnic::test::writeJpeg(workspace / "pic" / "5.jpg", width, height, [](int x, int y) {
      return tarnic::test::Rgb{uint8_t(y), uint8_t(x), 200};
    });
    cli({"build"});
    const std::string plan =
        cli({"upload", "--plan", "--changed", "--port", QString::fromStdString(port), "pictures"}).out;
    row("pictures, picture 5 replaced, --changed",
        cli({"upload", "--changed", "--port", QString::fromStdString(port), "pictures"}), sectorsOf(plan));
  }
  {
    std::vector<std::unique_ptr<Module>> modules;
    QStringList four{"upload", "--forget"};
    for (int i = 0; i < 4; ++i) {
      modules.push_back(std::make_unique<Module>((dir / ("gang" + std::to_string(i))).string()));
      four << "--port" << QString::fromStdString(modules.back()->port);
    }
    const Result one = cli({"upload", "--forget", "--port", QString::fromStdString(modules[0]->port), "pages"});
    row("pages to one module (baseline)", one, "");
    const Result all = cli(four << "pages");
    row("pages to four modules at once", all, "");
    std::printf("\nfour at once / one: %.2f\n", all.seconds / one.seconds);
  }
  // The plan's time beside the upload's own (its summary's), the full pages upload with the
  // read interval of 3 ms and of none.
  std::printf("\n%-36s %10s %10s %8s\n", "pages, full upload", "planned", "took", "off by");
  for (const char* baud : {"115200", "921600"}) {
    Module module((dir / (std::string("timed") + baud)).string(), baud);
    for (const char* delay : {"3", "0"}) {
      const QStringList line{"--baud", baud, "--delay", delay};
      const double planned = plannedSecondsOf(cli(QStringList{"upload", "--plan"} + line + QStringList{"pages"}).out);
      const double took =
          secondsOf(cli(QStringList{"upload", "--forget", "--port", QString::fromStdString(module.port)} + line +
                        QStringList{"pages"})
                        .out);
      std::printf("%-36s %8.1f s %8.1f s %7.0f%%\n", (std::string(baud) + " baud, delay " + delay + " ms").c_str(),
                  planned, took, took > 0 ? (planned - took) / took * 100 : 0.0);
    }
  }
  return 0;
}
