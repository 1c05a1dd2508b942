// tarnic-cli sniff: between a microcontroller and a module on two adapters, every byte
// forwarded both ways at once and unchanged, the session recorded and what the
// microcontroller sent drawn, until Ctrl+C or a port that goes away.

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <optional>

#include "cli/command_context.h"
#include "cli_qt/core_application.h"
#include "cli_qt/qt_commands.h"
#include "cli_qt/session_screen.h"
#include "designer/gd.h"
#include "link/session_recording.h"
#include "serial/tcomm.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

std::atomic<bool> interrupted{false};
void onInterrupt(int) { interrupted = true; }

}  // namespace

void sniff(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "sniff 不带操作数"));
  const std::string hostPort = a.required("--host"), modulePort = a.required("--module");
  const uint32_t baud = baudOption(a);
  const auto [width, height] = resolutionOption(a.option("--resolution").value_or(defaultResolution()));

  const auto app = ensureCoreApplication();
  std::optional<RecordingWriter> recording;
  if (const auto file = a.option("--record")) recording.emplace(pathFromUtf8(*file));
  std::optional<SessionScreen> screen;
  if (const auto dir = a.option("--render")) screen.emplace(c, pathFromUtf8(*dir), width, height);

  // Each piece goes on the moment it is read: no pause gathers pieces (drawing with --render
  // happens on the way, after the piece has gone). No flow control either, which would take
  // XON and XOFF bytes out of what passes.
  TComm host, module;
  for (auto [comm, port] : {std::pair{&host, hostPort}, std::pair{&module, modulePort}}) {
    comm->settings().commName = port;
    comm->settings().baudRate = baud;
    comm->settings().outxXonXoffFlow = false;
    comm->settings().inxXonXoffFlow = false;
    comm->setReadIntervalTimeout(0);
  }
  host.start();
  module.start();

  QEventLoop loop;
  std::string lost;
  // What goes wrong in a handler (a picture or the recording that cannot be written) ends
  // the loop and is reported once it has ended, not thrown through Qt.
  std::string failure;
  auto guarded = [&](auto work) {
    try {
      work();
    } catch (const std::exception& e) {
      if (failure.empty()) failure = e.what();
      loop.quit();
    }
  };
  const auto started = std::chrono::steady_clock::now();
  int chunks = 0;
  uint64_t fromHost = 0, fromModule = 0;
  // A piece read on one port goes out on the other, then is counted, recorded and drawn.
  auto forward = [&](ChunkFrom from, const QByteArray& b) {
    guarded([&] {
      const std::string_view bytes(b.constData(), size_t(b.size()));
      const bool fromTheHost = from == ChunkFrom::Host;
      if (!(fromTheHost ? module : host).write(bytes)) {
        throw Error(fromTheHost ? withArgs(translate("cli", "无法转发到模块一方的串口 %1"), {modulePort})
                                : withArgs(translate("cli", "无法转发到主机一方的串口 %1"), {hostPort}));
      }
      (fromTheHost ? fromHost : fromModule) += bytes.size();
      ++chunks;
      if (recording) recording->add(from, bytes);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      // The chunk's line in the recording: the header takes the first.
      if (screen && fromTheHost) screen->host(bytes, ms.count(), chunks + 1);
    });
  };
  QObject::connect(&host, &TComm::receivedData, [&](const QByteArray& b) { forward(ChunkFrom::Host, b); });
  QObject::connect(&module, &TComm::receivedData, [&](const QByteArray& b) { forward(ChunkFrom::Module, b); });
  QObject::connect(&host, &TComm::linkLost, [&](const QString& why) {
    lost = withArgs(translate("cli", "主机一方的串口 %1 断开了（%2）"), {hostPort, why.toStdString()});
    loop.quit();
  });
  QObject::connect(&module, &TComm::linkLost, [&](const QString& why) {
    lost = withArgs(translate("cli", "模块一方的串口 %1 断开了（%2）"), {modulePort, why.toStdString()});
    loop.quit();
  });
  interrupted = false;
  auto* previous = std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (interrupted) loop.quit();
  });
  watch.start(50);
  c.err << withArgs(translate("cli", "正在监听 %1（主机）与 %2（模块）之间；按 Ctrl+C 结束"), {hostPort, modulePort})
        << std::endl;
  loop.exec();
  std::signal(SIGINT, previous);
  std::signal(SIGTERM, SIG_DFL);
  host.stop();
  module.stop();
  if (screen && failure.empty()) guarded([&] { screen->finish(); });
  if (!failure.empty()) throw Error(failure);
  c.out << withArgs(translate("cli", "来自主机%1字节，来自模块%2字节，共%3段"),
                    {std::to_string(fromHost), std::to_string(fromModule), std::to_string(chunks)})
        << "\n";
  if (!lost.empty()) throw Error(lost + translate("cli", "；已录下的内容保留"));
}

const CliCommand kSniffCommand{
    "sniff --host PORT --module PORT [--baud N] [--record FILE] [--render DIR]\n"
    "[--resolution WxH]",
    TR_NOOP("cli",
            "在单片机与模块之间：双向转发、录制，并画出\n"
            "主机发送的内容，直到按 Ctrl+C"),
    sniff};

}  // namespace tarnic::cli
