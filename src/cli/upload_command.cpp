// tarnic-cli upload: regions of the flash image to one module or several at once, all of
// it or only what changed since the module last took it, with a plan before and a summary
// after.

#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "cli/command_context.h"
#include "cli/core_application.h"
#include "cli/progress_bar.h"
#include "fonts/full_font_job.h"
#include "link/qt_link_job_runner.h"
#include "link/receive.h"
#include "link/tcomm.h"
#include "link/upload_commands.h"
#include "production/module_record.h"
#include "production/upload_plan.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

using Clock = std::chrono::steady_clock;

// Names that are not full font sets pass through unchanged and are looked up as upload keys. An
// unknown one throws with the list of all keys.
UploadCommand commandNamed(const std::string& given) {
  // A full font by the name `fonts full` gives it (gb2312-24) is its upload (gb24).
  const FullFontSet* set = findFullFontSet(given);
  const std::string key = set ? std::string(set->key) : given;
  for (const UploadCommandInfo& info : kUploadCommands) {
    if (info.key == key) return info.command;
  }
  std::string keys;
  for (const UploadCommandInfo& info : kUploadCommands) keys += (keys.empty() ? "" : ", ") + std::string(info.key);
  throw UsageError(withArgs(translate("cli", "未知的上传“%1”（%2）"), {key, keys}));
}

// The record of what the module on `port` holds; one that cannot be read is set aside
// with a message, and the upload sends everything and writes it anew.
// With `forget` (and for a plan), the file is left alone here: the upload writes it anew.
std::unique_ptr<ModuleRecord> recordFor(CommandContext& c, const std::string& port, bool changedOnly, bool forget) {
  Workspace& w = c.workspace;
  auto record = std::make_unique<ModuleRecord>(w.flash(), w.memoryMap(), changedOnly);
  const auto file = ModuleRecord::fileOf(w.root(), port);
  // The record is returned without loading, so the caller gets an object that has read nothing
  // from the file.
  if (forget) return record;
  try {
    record->load(file);
    if (const auto& other = record->otherLayout()) {
      c.err << "tarnic-cli: "
            << withArgs(
                   translate("cli", "%1：记录属于另一种内存分配（%2；现在是%3）：其中的扇区都当作未知，重新发送或擦除"),
                   {file.string(), *other, record->layout()})
            << "\n";
    }
  } catch (const InputError& e) {
    // Only InputError is absorbed here; other exceptions end the command. The record object is
    // returned after this too, so the result is never null.
    c.err << "tarnic-cli: " << e.what()
          << "\ntarnic-cli: " << withArgs(translate("cli", "记录不用了：全部发送，并重新写 %1"), {file.string()})
          << "\n";
  }
  return record;
}

// Below a minute the seconds are rounded, so 42.6 prints as 43. From a minute on they are cut and
// padded: 125.7 gives 2 minutes and 05 seconds.
std::string duration(double seconds) {
  char text[32];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return withArgs(translate("cli", "%1秒"), {text});
  }
  std::snprintf(text, sizeof text, "%02d", int(seconds) % 60);
  return withArgs(translate("cli", "%1分%2秒"), {std::to_string(int(seconds) / 60), text});
}

// One module being uploaded to.
struct PortRun {
  std::string port;
  // The job is built on this state, received chunks are fed into it, and it is marked closed when
  // the port fails or falls silent.
  LinkState link;
  // Declared before the runner, which is built on it, so that it is destroyed after the runner.
  std::unique_ptr<TComm> comm;
  std::unique_ptr<QtLinkJobRunner> runner;
  UploadJob* job = nullptr;  // owned by the runner while it runs
  std::unique_ptr<ModuleRecord> record;
  // Single shot and restarted by received data; it fires only after the whole timeout has passed
  // without any.
  std::unique_ptr<QTimer> silence;
  // The total that progress and time left are measured against, taken from a plan made before the
  // job starts.
  int64_t planned = 0;  // blocks
  int64_t sent = 0;
  std::string region;
  std::string summary;
  // Set when the port does not open, breaks off or stops answering; it comes first when the final
  // reason is chosen.
  std::string failure;
  // This and the refused pages are copied from the job at its last log line, because the job is
  // gone by the time the results are gathered.
  std::string gaveUpLine;
  std::optional<std::string> refusedPages;
  bool done = false;
  // No tenth is -1, so the first report is printed in any case.
  int shownTenth = -1;
  std::string shownRegion;
  Clock::time_point started;

  // Capped, as more blocks may be sent than were planned: 50 of 200 gives 25, 210 of 200 gives
  // 100. With nothing planned it is 0 until the run is done, then 100.
  int percent() const { return planned > 0 ? int(std::min<int64_t>(100, sent * 100 / planned)) : (done ? 100 : 0); }
  // Empty when there is no estimate or the planned blocks are all sent, so the text can be
  // appended without a check.
  std::string timeLeft() const {
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    const auto left = secondsLeft(sent, planned, took);
    if (!left || planned <= sent) return "";
    return withArgs(translate("cli", "，还需%1"), {duration(*left)});
  }
};

}  // namespace

// Checks all options first, then either prints the plan and returns or uploads. An upload opens
// every port and connects its signals before the first job starts, then one event loop serves all
// ports together. Each port has its own PortRun, so one failing does not stop the others. Results
// are gathered after the loop, and any failure sets the exit status instead of throwing.
void upload(CommandContext& c) {
  const Arguments a(c.args, {"--port", "--baud", "--delay", "--timeout", "--record"},
                    {"--changed", "--forget", "--plan", "--erase-blank"});
  if (a.operands().empty()) throw UsageError(translate("cli", "upload 至少要一个 COMMAND"));
  std::vector<UploadCommand> commands;
  for (const std::string& key : a.operands()) commands.push_back(commandNamed(key));
  const std::vector<std::string> ports = a.values("--port");
  const bool plan = a.has("--plan"), changedOnly = a.has("--changed"), forget = a.has("--forget");
  const bool eraseBlank = a.has("--erase-blank");
  if (ports.empty() && !plan) throw UsageError(withArgs(translate("cli", "缺少选项 %1"), {"--port"}));
  if (a.option("--record") && ports.size() > 1)
    throw UsageError(translate("cli", "--record 只录一个串口的会话，不能录多个"));
  if (changedOnly && forget) throw UsageError(translate("cli", "--changed 与 --forget：忘掉的记录没有可比较的"));
  const auto baud = parseDecimal(a.option("--baud").value_or(std::to_string(kDefaultBaudRate)), UINT32_MAX);
  // Without the option the default is parsed, so the option is present when this message is built.
  if (!baud || *baud == 0)
    throw UsageError(withArgs(translate("cli", "--baud：“%1”不是波特率"), {*a.option("--baud")}));
  // Unlike the baud rate and the timeout, a delay of 0 is accepted.
  const auto delay = parseDecimal(a.option("--delay").value_or("3"), INT32_MAX);
  if (!delay) throw UsageError(withArgs(translate("cli", "--delay：“%1”不是毫秒数"), {*a.option("--delay")}));
  const auto timeout = parseDecimal(a.option("--timeout").value_or("5"), 3600);
  if (!timeout || *timeout == 0) {
    throw UsageError(withArgs(translate("cli", "--timeout：“%1”不是秒数（1至3600）"), {*a.option("--timeout")}));
  }

  Workspace& ws = c.workspace;
  // The pages alone, with one that does not fit its record: refused before anything is sent.
  if (commands == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(ws.pages());

  if (plan) {
    // Without a port the plan is made once, under an empty name and with no record to compare
    // against.
    for (const std::string& port : ports.empty() ? std::vector<std::string>{""} : ports) {
      const auto record = port.empty() ? nullptr : recordFor(c, port, changedOnly, forget);
      const UploadPlan p = planUpload(ws.flash(), ws.memoryMap(), ws.pages(), commands, record.get(), eraseBlank);
      if (!port.empty()) c.out << port << ":\n";
      for (const PlannedCommand& command : p.commands) {
        c.out << "  "
              << withArgs(translate("cli", "%1：%2"), {translate("form", infoOf(command.command).caption),
                                                       planLine(command, {uint32_t(*baud), uint32_t(*delay)})})
              << "\n";
      }
      const LineTiming line{uint32_t(*baud), uint32_t(*delay)};
      // With --changed the job is told to resync first, so the total includes that time.
      const double resync = changedOnly ? resyncSeconds(line) : 0;
      c.out << "  "
            << withArgs(translate("cli", "全部：%1块，%2，%3波特"),
                        {std::to_string(p.blocks()), duration(secondsAt(p.bytes(), p.blocks(), line) + resync),
                         std::to_string(*baud)})
            << "\n";
    }
    // A plan ends here, before any port is opened or the workspace is marked changed.
    return;
  }

  // Held until the function returns. The recording and the runs are declared after it, so they are
  // destroyed first, and the recording outlives the taps that refer to it.
  const auto app = ensureCoreApplication();
  std::optional<RecordingWriter> recording;
  if (const auto file = a.option("--record")) recording.emplace(*file);
  std::vector<std::unique_ptr<PortRun>> runs;
  for (const std::string& port : ports) {
    auto run = std::make_unique<PortRun>();
    run->port = port;
    run->record = recordFor(c, port, changedOnly, forget);
    // Only a warning: the configuration is still sent if the user leaves the fonts out.
    if (std::find(commands.begin(), commands.end(), UploadCommand::Config) != commands.end()) {
      const auto missing = fullFontsNeverSent(*run->record, ws.memoryMap(), ws.shownAllocation().fonts, commands);
      if (!missing.empty()) {
        std::string names;
        for (const std::string& n : missing) names += (names.empty() ? "" : " ") + n;
        c.err << "tarnic-cli: "
              << withArgs(translate("cli", "注意：配置里的全字库从未上传到 %1 上的模块：请一并上传 %2"), {port, names})
              << "\n";
      }
    }
    // Counted before the job starts, while the record still tells what the module held beforehand.
    run->planned = planUpload(ws.flash(), ws.memoryMap(), ws.pages(), commands, run->record.get(), eraseBlank).blocks();
    runs.push_back(std::move(run));
  }

  const bool terminal = isatty(STDERR_FILENO);
  ProgressBar bar(c.err);
  // On a terminal all ports share one line and the bar follows the slowest: with ports at 40% and
  // 70% it stands at 40.
  auto show = [&](PortRun& run) {
    if (terminal) {
      std::string line;
      int least = 100;
      for (const auto& r : runs) {
        least = std::min(least, r->percent());
        line += (line.empty() ? "" : " | ") + (runs.size() > 1 ? r->port + " " : "") + r->region + " " +
                std::to_string(r->percent()) + "%" + r->timeLeft();
      }
      bar.show(line, least);
      return;
    }
    // Not a terminal: a line as each region starts and at each tenth, never one a block.
    const int tenth = run.percent() / 10;
    // 30% to 39% share the tenth 3, so within one region they give a single line.
    if (run.region == run.shownRegion && tenth == run.shownTenth) return;
    run.shownRegion = run.region;
    run.shownTenth = tenth;
    c.err << (runs.size() > 1 ? run.port + ": " : "") << run.region << " " << run.percent() << "%" << run.timeLeft()
          << std::endl;
  };

  QEventLoop loop;
  auto allDone = [&] { return std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r->done; }); };
  for (auto& owned : runs) {
    PortRun& run = *owned;
    run.comm = std::make_unique<TComm>();
    if (recording) {
      // Set before the port is started, so that the recording holds the session from its first
      // bytes.
      run.comm->tap = [&recording](ChunkFrom from, std::string_view bytes) { recording->add(from, bytes); };
    }
    run.comm->settings().commName = run.port;
    run.comm->settings().baudRate = static_cast<uint32_t>(*baud);
    run.comm->setReadIntervalTimeout(static_cast<uint32_t>(*delay));
    try {
      run.comm->start();
    } catch (const std::exception& e) {
      // This port is finished without a runner. The loop that starts the jobs skips it, and the
      // reason is reported at the end with the others.
      run.failure = e.what();
      run.done = true;
      continue;
    }
    run.link.linkOpen = true;
    run.runner = std::make_unique<QtLinkJobRunner>(*run.comm);
    run.silence = std::make_unique<QTimer>();
    run.silence->setSingleShot(true);
    run.silence->setInterval(int(*timeout * 1000));
    QObject::connect(run.silence.get(), &QTimer::timeout, [&run, &timeout] {
      // Data that arrives after the job ended starts the timer again, so it may fire with nothing
      // running; that is no failure.
      if (!run.runner->running()) return;
      run.failure = withArgs(
          translate("cli", "模块在%1秒内没有应答数据块 BUP(%2,%3)"),
          {std::to_string(*timeout), std::to_string(run.link.uploadPage.value), std::to_string(kBlockCommandKey)});
      // The reason is stored and the link marked closed before the runner is told, so whatever
      // runs in response already finds both.
      run.link.linkOpen = false;
      run.runner->linkClosed();
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::progress, [&](const QString&, int) {
      // The count comes from the job, not from the signal's arguments. The job pointer is cleared
      // only in the finished handler.
      run.sent = run.job->blocksSoFar();
      show(run);
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::logLine, [&](const QString& text) {
      const std::string line = text.toStdString();
      // Log lines are sorted by how they begin. A starting line gives the region name for the
      // progress display, a closing line is kept for the summary, and anything else is printed at
      // once.
      if (line.starts_with(uploadGoingLine())) {
        run.region = line.substr(uploadGoingLine().size());
        show(run);
      } else if (line.starts_with(uploadDoneLine()) || line.starts_with(uploadCutLine())) {
        // The job's last line: what it knows of how it went is taken now, while it is there.
        run.summary = line;
        if (run.job->gaveUp()) run.gaveUpLine = run.job->gaveUpLine();
        run.refusedPages = run.job->refusedPages();
      } else {
        // A negative percentage keeps the bar where it was, while the empty text takes the port
        // details off the line before the log line is printed.
        if (terminal) bar.show("", -1);
        c.out << (runs.size() > 1 ? run.port + ": " : "") << line << std::endl;
      }
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::finished, [&] {
      // Stopped first, so that the silence after the last block is not taken for a module that
      // does not answer.
      run.silence->stop();
      run.job = nullptr;  // the runner lets go of it now
      run.done = true;
      // The ports share one loop, so only the last one to finish may end it.
      if (allDone()) loop.quit();
    });
    QObject::connect(run.comm.get(), &TComm::receivedData, [&](const QByteArray& bytes) {
      // Any bytes restart the timer, even if they do not complete a reply. The link state takes
      // them in before the runner is told, so that the job goes on from the new state.
      run.silence->start();
      receiveChunk(run.link, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      run.runner->replyHandled();
    });
    QObject::connect(run.comm.get(), &TComm::linkLost, [&](const QString& reason) {
      // A port that goes away after its job has ended does not turn the upload into a failure.
      if (!run.runner->running()) return;
      run.failure = withArgs(translate("cli", "上传时串口 %1 断开了（%2）"), {run.port, reason.toStdString()});
      run.link.linkOpen = false;
      run.runner->linkClosed();
    });
  }
  for (auto& owned : runs) {
    PortRun& run = *owned;
    if (run.done) continue;
    auto job = std::make_unique<UploadJob>(ws.flash(), ws.memoryMap(), ws.pages(), run.link, commands);
    // Taken before the job is moved into the runner; the handlers need it, and the runner owns the
    // job from then on.
    run.job = job.get();
    job->setBook(run.record.get());
    job->setResyncFirst(changedOnly);
    job->setEraseBlank(eraseBlank);
    // The record gets its file before the job runs.
    run.record->keepIn(ModuleRecord::fileOf(ws.root(), run.port));
    // A full upload writes the record anew: a module swapped on the port is then known again.
    if (!changedOnly) run.record->startAnew();
    run.started = Clock::now();
    // Started before the job, so that a module that never answers at all is noticed too.
    run.silence->start();
    run.runner->run(std::move(job));
  }
  // A job's first steps may end it at once (nothing to send).
  for (auto& owned : runs) owned->done = owned->done || !owned->runner || !owned->runner->running();
  // A quit() before exec() has no effect, so entering the loop with every job already finished
  // would wait forever.
  if (!allDone()) loop.exec();
  bar.done();

  std::vector<std::string> failed;
  for (auto& owned : runs) {
    PortRun& run = *owned;
    if (run.comm) run.comm->stop();
    run.link.linkOpen = false;
    // Done for failed ports as well, after the port is stopped, so that what the record gathered
    // before a failure is not held back.
    if (run.record) run.record->flush();
    if (!run.summary.empty()) c.out << (runs.size() > 1 ? run.port + ": " : "") << run.summary << std::endl;
    // One reason is reported for each port, the first that is set: a port failure or silence, then
    // the record's stop reason, then the job giving up, then refused pages.
    std::string why = run.failure;
    if (why.empty() && run.record && run.record->stopReason()) why = *run.record->stopReason();
    if (why.empty()) why = run.gaveUpLine;
    if (why.empty() && run.refusedPages) why = *run.refusedPages;
    if (!why.empty()) failed.push_back(run.port + ": " + why);
  }
  // The page upload writes the page records into the flash image, which is saved.
  c.changed = std::find(commands.begin(), commands.end(), UploadCommand::Pages) != commands.end();
  if (!failed.empty()) {
    for (const std::string& f : failed) {
      c.err << "tarnic-cli: " << withArgs(translate("cli", "上传失败：%1"), {f}) << "\n";
    }
    // One failed port is enough, even if the others took everything.
    c.status = 1;
  }
}

}  // namespace tarnic::cli
