#include <QEventLoop>
#include <algorithm>

#include "cli/command_context.h"
#include "cli/core_application.h"
#include "cli/progress_bar.h"
#include "fonts/full_font_job.h"
#include "link/qt_link_job_runner.h"
#include "link/receive.h"
#include "link/tcomm.h"
#include "link/upload_commands.h"
#include "text/numbers.h"

namespace tarnic::cli {
namespace {

UploadCommand commandNamed(const std::string& given) {
  // A full font by the name `fonts full` gives it (gb2312-24) is its upload (gb24).
  const FullFontSet* set = findFullFontSet(given);
  const std::string key = set ? std::string(set->key) : given;
  for (const UploadCommandInfo& info : kUploadCommands) {
    if (info.key == key) return info.command;
  }
  std::string keys;
  for (const UploadCommandInfo& info : kUploadCommands) keys += (keys.empty() ? "" : ", ") + std::string(info.key);
  throw InputError("unknown upload \"" + key + "\" (" + keys + ")");
}

}  // namespace

void upload(CommandContext& c) {
  const Arguments a(c.args, {"--port", "--baud", "--delay"});
  if (a.operands().empty()) throw UsageError("upload needs at least one COMMAND");
  std::vector<UploadCommand> commands;
  for (const std::string& key : a.operands()) commands.push_back(commandNamed(key));
  const std::string port = a.required("--port");
  const auto baud = parseDecimal(a.option("--baud").value_or("115200"), UINT32_MAX);
  if (!baud || *baud == 0) throw InputError("--baud: \"" + *a.option("--baud") + "\" is not a baud rate");
  const auto delay = parseDecimal(a.option("--delay").value_or("3"), INT32_MAX);
  if (!delay) throw InputError("--delay: \"" + *a.option("--delay") + "\" is not a number of milliseconds");

  Workspace& ws = c.workspace;
  LinkState& link = ws.link();
  // A page that does not fit its record stops the upload here, before anything is sent.
  auto job = std::make_unique<UploadJob>(ws.flash(), ws.memoryMap(), ws.pages(), link, commands);

  const auto app = ensureCoreApplication();
  TComm comm;
  comm.settings().commName = port;
  comm.settings().baudRate = static_cast<uint32_t>(*baud);
  comm.setReadIntervalTimeout(static_cast<uint32_t>(*delay));
  comm.start();
  link.linkOpen = true;

  ProgressBar bar(c.err);
  QEventLoop loop;
  QString lost;
  QtLinkJobRunner runner(comm);
  QObject::connect(&runner, &QtLinkJobRunner::progress,
                   [&](const QString& text, int percent) { bar.show(text.toStdString(), percent); });
  QObject::connect(&runner, &QtLinkJobRunner::logLine,
                   [&](const QString& line) { c.out << line.toStdString() << std::endl; });
  QObject::connect(&runner, &QtLinkJobRunner::finished, &loop, &QEventLoop::quit);
  QObject::connect(&comm, &TComm::receivedData, [&](const QByteArray& bytes) {
    receiveChunk(link, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    runner.replyHandled();
  });
  QObject::connect(&comm, &TComm::linkLost, [&](const QString& reason) {
    lost = reason;
    link.linkOpen = false;
    runner.linkClosed();
  });

  runner.run(std::move(job));
  if (runner.running()) loop.exec();
  bar.done();
  comm.stop();
  link.linkOpen = false;
  if (!lost.isEmpty()) throw Error("the port " + port + " went away during the upload");
  // The page upload writes the page records into the flash image, which is saved.
  c.changed = std::find(commands.begin(), commands.end(), UploadCommand::Pages) != commands.end();
}

}  // namespace tarnic::cli
