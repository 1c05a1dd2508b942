#include <QEventLoop>
#include <QTimer>

#include "cli/command_context.h"
#include "cli_qt/core_application.h"
#include "cli_qt/qt_commands.h"
#include "link/console.h"
#include "serial/tcomm.h"

#include <optional>
#include "text/cp936.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// How long send waits for the module's answer, unless --timeout says.
constexpr int kAnswerTimeoutSeconds = 2;

// The starting value of -1 makes text that std::stod cannot read fail the range test, the empty
// text included. "2s" fails because only 1 of its 2 characters was used, and !(value > 0) refuses
// NaN as well. The upper limit keeps the later conversion to milliseconds within int.
double seconds(const std::string& text) {
  size_t used = 0;
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
  }
  if (used != text.size() || !(value > 0) || value > 86400) {
    throw UsageError(withArgs(translate("cli", "--timeout：“%1”不是秒数（最多86400）"), {text}));
  }
  return value;
}

// The lines of the command line as the lines of a send area.
std::string joinedLines(const std::vector<std::string>& lines) {
  // The last line gets its LF too: A and B become "A", LF, "B", LF.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

void send(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().empty()) throw UsageError(translate("cli", "send 至少要一个 LINE"));
  const std::string port = a.required("--port");
  const uint32_t baud = baudOption(a);
  const std::string timeoutText = a.option("--timeout").value_or(std::to_string(kAnswerTimeoutSeconds));
  const double timeout = seconds(timeoutText);

  const auto app = ensureCoreApplication();

  TComm comm;
  std::optional<RecordingWriter> recording;
  if (const auto file = a.option("--record")) {
    recording.emplace(pathFromUtf8(*file));
    comm.tap = [&recording](ChunkFrom from, std::string_view bytes) { recording->add(from, bytes); };
  }
  comm.settings().commName = port;
  comm.settings().baudRate = baud;
  comm.start();

  const console::SendWhole whole = console::sendWhole(utf8ToCp936(joinedLines(a.operands())));
  if (whole.overBuffer) c.err << "tarnic-cli: " << translate("link", console::kOverBufferWarning) << "\n";

  // Wait for the first answer; once it came, take what follows within a short pause too.
  std::string answer;
  QString lost;
  QEventLoop loop;
  QTimer settle;
  settle.setSingleShot(true);
  QObject::connect(&settle, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&comm, &TComm::receivedData, [&](const QByteArray& bytes) {
    answer.append(bytes.toStdString());
    settle.start(100);
  });
  QObject::connect(&comm, &TComm::linkLost, [&](const QString& reason) {
    lost = reason;
    loop.quit();
  });
  QTimer::singleShot(static_cast<int>(timeout * 1000), &loop, [&] {
    if (answer.empty()) loop.quit();
  });
  comm.write(whole.text);
  loop.exec();
  comm.stop();
  if (!lost.isEmpty()) throw Error(withArgs(translate("cli", "串口 %1 断开了：%2"), {port, lost.toStdString()}));
  if (answer.empty()) throw Error(withArgs(translate("cli", "%1 在%2秒内没有应答"), {port, timeoutText}));
  c.out << cp936ToUtf8(answer);
}

const CliCommand kSendCommand{
    "send --port PATH [--baud N] [--timeout S] [--record FILE] LINE...",
    TR_NOOP("cli",
            "把各行作为一条命令发送，并打印模块的应答\n"
            "（默认 %1 波特，%2 秒）；--record：把会话\n"
            "录到 FILE"),
    send, false, [] {
      return std::vector<std::string>{std::to_string(kDefaultBaudRate), std::to_string(kAnswerTimeoutSeconds)};
    }};

}  // namespace tarnic::cli
