/*
 * Sends the given lines through a serial port as one text and prints what comes back, converting
 * UTF-8 to CP936 on the way out and back again for the output. Signal handlers collect the answer
 * or the reason for a lost link, while a loop processes events until one of them, or the timeout,
 * ends the wait.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>
#include <memory>

#include "cli/command_context.h"
#include "link/console.h"
#include "link/tcomm.h"
#include "text/cp936.h"
#include "text/numbers.h"

namespace tarnic::cli {
namespace {

// The starting values make a failed conversion fall into the check below. "2s" is refused because
// only one of its two characters was used, and NaN because it is not greater than 0.
double seconds(const std::string& text) {
  size_t used = 0;
  double value = -1;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
  }
  if (used != text.size() || !(value > 0) || !std::isfinite(value)) {
    throw InputError("--timeout: \"" + text + "\" is not a number of seconds");
  }
  return value;
}

}  // namespace

void send(CommandContext& c) {
  const Arguments a(c.args, {"--port", "--baud", "--timeout"});
  if (a.operands().empty()) throw UsageError("send needs at least one LINE");
  const std::string port = a.required("--port");
  const auto baud = parseDecimal(a.option("--baud").value_or("115200"), UINT32_MAX);
  // The default always parses, so the option is present whenever this message is built.
  if (!baud || *baud == 0) throw InputError("--baud: \"" + *a.option("--baud") + "\" is not a baud rate");
  const double timeout = seconds(a.option("--timeout").value_or("2"));

  // The port delivers on an event loop; a plain core application is all it needs.
  std::unique_ptr<QCoreApplication> app;
  // QCoreApplication keeps references to argc and argv, hence the statics. The pointer is declared
  // before comm, so the application is destroyed after it.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "tarnic-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
  }

  TComm comm;
  comm.settings().commName = port;
  comm.settings().baudRate = static_cast<uint32_t>(*baud);
  comm.start();

  std::vector<std::string> lines;
  for (const std::string& line : a.operands()) lines.push_back(utf8ToCp936(line));
  const console::SendWhole whole = console::sendWhole(lines);
  if (whole.overBuffer) c.err << "tarnic-cli: " << console::kOverBufferWarning << "\n";

  std::string answer;
  QString lost;
  // Connected before the write, so that a quick answer is not missed.
  QObject::connect(&comm, &TComm::receivedData, [&](const QByteArray& bytes) { answer.append(bytes.toStdString()); });
  QObject::connect(&comm, &TComm::linkLost, [&](const QString& reason) { lost = reason; });
  comm.write(whole.text);

  // Wait for the first answer; once it came, take what follows within a short pause too.
  QElapsedTimer clock;
  clock.start();
  // -1 means no answer yet. If the first bytes come after 300 ms, the loop ends just past 400 ms;
  // later bytes do not extend the pause.
  qint64 answeredAt = -1;
  while (lost.isEmpty()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (answeredAt < 0 && !answer.empty()) answeredAt = clock.elapsed();
    if (answeredAt >= 0 && clock.elapsed() - answeredAt > 100) break;
    if (answeredAt < 0 && clock.elapsed() > static_cast<qint64>(timeout * 1000)) break;
  }
  comm.stop();
  // A lost link is an error even when part of an answer arrived.
  if (!lost.isEmpty()) throw Error("the port " + port + " went away: " + lost.toStdString());
  if (answer.empty()) throw Error("no answer from " + port + " within " + a.option("--timeout").value_or("2") + " s");
  c.out << cp936ToUtf8(answer);
}

}  // namespace tarnic::cli
