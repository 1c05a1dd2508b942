// tarnic-cli replay: a recorded serial session drawn again on the simulated screen, a
// picture of each page as the next one starts, or sent again to a module and its answers
// compared with the recorded ones.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <optional>

#include "cli/command_context.h"
#include "cli_qt/core_application.h"
#include "cli_qt/qt_commands.h"
#include "cli_qt/session_screen.h"
#include "designer/cmdwork.h"
#include "designer/gd.h"
#include "designer/page_script.h"
#include "link/session_recording.h"
#include "module/module_emulator.h"
#include "module/received_line.h"
#include "screen_png/screen_png.h"
#include "serial/tcomm.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

std::vector<RecordedChunk> recordingOf(const std::string& file) {
  return readRecording(readExistingFile(pathFromUtf8(file)), file);
}

}  // namespace

SessionScreen::SessionScreen(CommandContext& c, std::filesystem::path dir, int width, int height)
    : c_(c), dir_(std::move(dir)), module_(std::make_unique<ModuleEmulator>()) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) throw FileError(withArgs(translate("cli", "无法创建文件夹 %1：%2"), {dir_.string(), ec.message()}));
  const auto image = c.workspace.flash().all();
  std::copy(image.begin(), image.end(), module_->flash().all().begin());
  cmd_ = std::make_unique<Tcmd>(module_->flash(), width, height);
  // Drawn as the module draws it: a command it cannot draw ends the line.
  const LineWatch watch{[this](std::string_view command) {
                          if (Tcmd::commandName(command) == "CLS" && drawnSince_) save();
                        },
                        [this](std::string_view) { drawnSince_ = true; }};
  module_->onLine = [this, watch](std::string_view line) {
    if (const auto stopped = drawReceivedLine(*cmd_, line, watch)) {
      c_.err << "tarnic-cli: " << withArgs(translate("cli", "第%1行：%2"), {std::to_string(line_), *stopped}) << "\n";
    }
  };
}

SessionScreen::~SessionScreen() = default;

void SessionScreen::host(std::string_view bytes, int64_t ms, int line) {
  ms_ = ms;
  line_ = line;
  module_->receive(bytes);
}

void SessionScreen::save() {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.png", ++saved_);
  saveScreenPng(cmd_->simulator(), (dir_ / name).string());
  index_ += std::string(name) + " " + std::to_string(ms_) + " ms, line " + std::to_string(line_) + "\n";
  replaceWholeFile(dir_ / "index.txt", index_);
  drawnSince_ = false;
}

int SessionScreen::finish() {
  save();
  return saved_;
}

namespace {

// The host's side sent again, the recorded gaps scaled by `speed`; each answer compared with
// the recorded one, in order.
void replayToModule(CommandContext& c, const std::vector<RecordedChunk>& chunks, const std::string& port, uint32_t baud,
                    double speed) {
  const auto app = ensureCoreApplication();
  TComm comm;
  comm.settings().commName = port;
  comm.settings().baudRate = baud;
  // No flow control: XON and XOFF bytes in what goes or comes are bytes of the session.
  comm.settings().outxXonXoffFlow = false;
  comm.settings().inxXonXoffFlow = false;
  comm.start();
  std::string answered;
  bool lost = false;
  QObject::connect(&comm, &TComm::receivedData,
                   [&](const QByteArray& b) { answered.append(b.constData(), size_t(b.size())); });
  QObject::connect(&comm, &TComm::linkLost, [&] { lost = true; });
  auto wait = [&](int ms) {
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
  };
  std::string expected;
  // The first chunk goes at once, whenever the recording began; a gap longer than a minute
  // (the line idle, the microcontroller switched off) is cut to one.
  std::optional<int64_t> last;
  for (const RecordedChunk& chunk : chunks) {
    if (chunk.from == ChunkFrom::Module) {
      expected += chunk.bytes;
      continue;
    }
    const double gap = last ? std::min(double(chunk.ms - *last), 60'000.0) / speed : 0;
    wait(int(std::min(gap, 3'600'000.0)));
    last = chunk.ms;
    if (lost) throw Error(withArgs(translate("cli", "回放时串口 %1 断开了"), {port}));
    comm.write(chunk.bytes);
  }
  // The answers still on their way.
  QElapsedTimer waited;
  waited.start();
  while (answered.size() < expected.size() && waited.elapsed() < 2000 && !lost) wait(20);
  comm.stop();
  if (lost) throw Error(withArgs(translate("cli", "回放时串口 %1 断开了"), {port}));
  // Compared line by line (each answer ends in LF), so a difference names where it is.
  auto lines = [](const std::string& text) {
    std::vector<std::string> out(1);
    for (char ch : text) {
      out.back() += ch;
      if (ch == '\n') out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
  };
  const auto want = lines(expected), got = lines(answered);
  int differences = 0;
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "", g = i < got.size() ? got[i] : "";
    if (w == g) continue;
    ++differences;
    c.out << withArgs(translate("cli", "应答%1：录下的是 %2，现在是 %3"),
                      {std::to_string(i + 1), recordingLine({0, ChunkFrom::Module, w, 0}).substr(4),
                       recordingLine({0, ChunkFrom::Module, g, 0}).substr(4)})
          << "\n";
  }
  c.out << withArgs(translate("cli", "录下%1个应答，现在%2个，不同%3处"),
                    {std::to_string(want.size()), std::to_string(got.size()), std::to_string(differences)})
        << "\n";
  c.status = differences == 0 ? 0 : 1;
}

}  // namespace

void replay(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "replay 只要一个录音文件 FILE"));
  const auto port = a.option("--port"), render = a.option("--render");
  if (port.has_value() == render.has_value())
    throw UsageError(translate("cli", "replay 要 --port PATH 或 --render DIR 之一"));
  // Every line is read before anything is sent or drawn.
  const std::vector<RecordedChunk> chunks = recordingOf(a.operands().front());
  if (render) {
    const auto [width, height] = resolutionOption(a.option("--resolution").value_or(defaultResolution()));
    SessionScreen screen(c, pathFromUtf8(*render), width, height);
    for (const RecordedChunk& chunk : chunks) {
      if (chunk.from == ChunkFrom::Host) screen.host(chunk.bytes, chunk.ms, chunk.line);
    }
    const int saved = screen.finish();
    c.out << withArgs(translate("cli", "%2 中有%1张图"), {std::to_string(saved), *render}) << "\n";
    return;
  }
  double speed = 1;
  if (const auto given = a.option("--speed")) {
    char* end = nullptr;
    speed = std::strtod(given->c_str(), &end);
    if (given->empty() || *end != '\0' || !(speed >= 0.01) || speed > 1000) {
      throw UsageError(
          withArgs(translate("cli", "--speed：“%1”不是0.01至1000的倍数（1：按录下的速度，2：快一倍）"), {*given}));
    }
  }
  const uint32_t baud = baudOption(a);
  replayToModule(c, chunks, *port, baud, speed);
}

const CliCommand kReplayCommand{"replay FILE (--port PATH [--baud N] [--speed X] | --render DIR [--resolution WxH])",
                                TR_NOOP("cli",
                                        "回放录下的会话：把主机一方发送的再发给\n"
                                        "模块，间隔缩放为 1/X，并比较其应答（有不同\n"
                                        "时退出状态为 1）；或按存储器映像画出来，\n"
                                        "每页开始时与结束时各一个 PNG，以及\n"
                                        "DIR/index.txt"),
                                replay};

}  // namespace tarnic::cli
