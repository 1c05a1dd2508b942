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

#include "build/module_record.h"
#include "build/upload_plan.h"
#include "cli/command_context.h"
#include "cli/core_application.h"
#include "cli/progress_bar.h"
#include "fonts/full_font_job.h"
#include "link/qt_link_job_runner.h"
#include "link/receive.h"
#include "link/tcomm.h"
#include "link/upload_commands.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

using Clock = std::chrono::steady_clock;

UploadCommand commandNamed(const std::string& given) {
  // A full font by the name `fonts full` gives it (gb2312-24) is its upload (gb24).
  const FullFontSet* set = findFullFontSet(given);
  const std::string key = set ? std::string(set->key) : given;
  for (const UploadCommandInfo& info : kUploadCommands) {
    if (info.key == key) return info.command;
  }
  std::string keys;
  for (const UploadCommandInfo& info : kUploadCommands) keys += (keys.empty() ? "" : ", ") + std::string(info.key);
  throw UsageError("unknown upload \"" + key + "\" (" + keys + ")");
}

// The record of what the module on `port` holds; one that cannot be read is set aside
// with a message, and the upload sends everything and writes it anew.
// With `forget` (and for a plan), the file is left alone here: the upload writes it anew.
std::unique_ptr<ModuleRecord> recordFor(CommandContext& c, const std::string& port, bool changedOnly, bool forget) {
  Workspace& w = c.workspace;
  auto record = std::make_unique<ModuleRecord>(w.flash(), w.memoryMap(), changedOnly);
  const auto file = ModuleRecord::fileOf(w.root(), port);
  if (forget) return record;
  try {
    record->load(file);
    if (const auto& other = record->otherLayout()) {
      c.err << "tarnic-cli: " << file.string() << ": the record is of another memory allocation (" << *other << "; now "
            << record->layout() << "): the sectors it knew are taken as unknown, sent again or erased\n";
    }
  } catch (const InputError& e) {
    c.err << "tarnic-cli: " << e.what() << "\ntarnic-cli: the record is set aside: everything is sent, and "
          << file.string() << " is written anew\n";
  }
  return record;
}

std::string duration(double seconds) {
  char text[32];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.0f s", seconds);
  } else {
    std::snprintf(text, sizeof text, "%d min %02d s", int(seconds) / 60, int(seconds) % 60);
  }
  return text;
}

// One module being uploaded to.
struct PortRun {
  std::string port;
  LinkState link;
  std::unique_ptr<TComm> comm;
  std::unique_ptr<QtLinkJobRunner> runner;
  UploadJob* job = nullptr;  // owned by the runner while it runs
  std::unique_ptr<ModuleRecord> record;
  std::unique_ptr<QTimer> silence;
  int64_t planned = 0;  // blocks
  int64_t sent = 0;
  std::string region;
  std::string summary;
  std::string failure;
  std::string gaveUpLine;
  std::optional<std::string> refusedPages;
  bool done = false;
  int shownTenth = -1;
  std::string shownRegion;
  Clock::time_point started;

  int percent() const { return planned > 0 ? int(std::min<int64_t>(100, sent * 100 / planned)) : (done ? 100 : 0); }
  std::string timeLeft() const {
    const double took = std::chrono::duration<double>(Clock::now() - started).count();
    const auto left = secondsLeft(sent, planned, took);
    if (!left || planned <= sent) return "";
    return ", " + duration(*left) + " left";
  }
};

}  // namespace

void upload(CommandContext& c) {
  const Arguments a(c.args, {"--port", "--baud", "--delay", "--timeout", "--record"},
                    {"--changed", "--forget", "--plan", "--erase-blank"});
  if (a.operands().empty()) throw UsageError("upload needs at least one COMMAND");
  std::vector<UploadCommand> commands;
  for (const std::string& key : a.operands()) commands.push_back(commandNamed(key));
  const std::vector<std::string> ports = a.values("--port");
  const bool plan = a.has("--plan"), changedOnly = a.has("--changed"), forget = a.has("--forget");
  const bool eraseBlank = a.has("--erase-blank");
  if (ports.empty() && !plan) throw UsageError("missing option --port");
  if (a.option("--record") && ports.size() > 1) throw UsageError("--record records one port's session, not several");
  if (changedOnly && forget) throw UsageError("--changed and --forget: a forgotten record has nothing to compare with");
  const auto baud = parseDecimal(a.option("--baud").value_or("115200"), UINT32_MAX);
  if (!baud || *baud == 0) throw UsageError("--baud: \"" + *a.option("--baud") + "\" is not a baud rate");
  const auto delay = parseDecimal(a.option("--delay").value_or("3"), INT32_MAX);
  if (!delay) throw UsageError("--delay: \"" + *a.option("--delay") + "\" is not a number of milliseconds");
  const auto timeout = parseDecimal(a.option("--timeout").value_or("5"), 3600);
  if (!timeout || *timeout == 0) {
    throw UsageError("--timeout: \"" + *a.option("--timeout") + "\" is not a number of seconds (1 to 3600)");
  }

  Workspace& ws = c.workspace;
  // The pages alone, with one that does not fit its record: refused before anything is sent.
  if (commands == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(ws.pages());

  if (plan) {
    for (const std::string& port : ports.empty() ? std::vector<std::string>{""} : ports) {
      const auto record = port.empty() ? nullptr : recordFor(c, port, changedOnly, forget);
      const UploadPlan p = planUpload(ws.flash(), ws.memoryMap(), ws.pages(), commands, record.get(), eraseBlank);
      if (!port.empty()) c.out << port << ":\n";
      for (const PlannedCommand& command : p.commands) {
        c.out << "  " << translate("form", infoOf(command.command).caption) << ": "
              << planLine(command, {uint32_t(*baud), uint32_t(*delay)}) << "\n";
      }
      const LineTiming line{uint32_t(*baud), uint32_t(*delay)};
      const double resync = changedOnly ? resyncSeconds(line) : 0;
      c.out << "  all: " << p.blocks() << " blocks, " << duration(secondsAt(p.bytes(), p.blocks(), line) + resync)
            << " at " << *baud << " baud\n";
    }
    return;
  }

  const auto app = ensureCoreApplication();
  std::optional<RecordingWriter> recording;
  if (const auto file = a.option("--record")) recording.emplace(*file);
  std::vector<std::unique_ptr<PortRun>> runs;
  for (const std::string& port : ports) {
    auto run = std::make_unique<PortRun>();
    run->port = port;
    run->record = recordFor(c, port, changedOnly, forget);
    if (std::find(commands.begin(), commands.end(), UploadCommand::Config) != commands.end()) {
      const auto missing = fullFontsNeverSent(*run->record, ws.memoryMap(), ws.shownAllocation().fonts, commands);
      if (!missing.empty()) {
        std::string names;
        for (const std::string& n : missing) names += (names.empty() ? "" : " ") + n;
        c.err << "tarnic-cli: warning: the configuration names full fonts the module on " << port
              << " was never sent: upload " << names << " too\n";
      }
    }
    run->planned = planUpload(ws.flash(), ws.memoryMap(), ws.pages(), commands, run->record.get(), eraseBlank).blocks();
    runs.push_back(std::move(run));
  }

  const bool terminal = isatty(STDERR_FILENO);
  ProgressBar bar(c.err);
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
      run.comm->tap = [&recording](ChunkFrom from, std::string_view bytes) { recording->add(from, bytes); };
    }
    run.comm->settings().commName = run.port;
    run.comm->settings().baudRate = static_cast<uint32_t>(*baud);
    run.comm->setReadIntervalTimeout(static_cast<uint32_t>(*delay));
    try {
      run.comm->start();
    } catch (const std::exception& e) {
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
      if (!run.runner->running()) return;
      run.failure = "no answer from the module within " + std::to_string(*timeout) + " s to the block BUP(" +
                    std::to_string(run.link.uploadPage.value) + "," + std::to_string(kBlockCommandKey) + ")";
      run.link.linkOpen = false;
      run.runner->linkClosed();
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::progress, [&](const QString&, int) {
      run.sent = run.job->blocksSoFar();
      show(run);
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::logLine, [&](const QString& text) {
      const std::string line = text.toStdString();
      if (line.starts_with(uploadGoingLine())) {
        run.region = line.substr(uploadGoingLine().size());
        show(run);
      } else if (line.starts_with(uploadDoneLine()) || line.starts_with(uploadCutLine())) {
        // The job's last line: what it knows of how it went is taken now, while it is there.
        run.summary = line;
        if (run.job->gaveUp()) run.gaveUpLine = run.job->gaveUpLine();
        run.refusedPages = run.job->refusedPages();
      } else {
        if (terminal) bar.show("", -1);
        c.out << (runs.size() > 1 ? run.port + ": " : "") << line << std::endl;
      }
    });
    QObject::connect(run.runner.get(), &QtLinkJobRunner::finished, [&] {
      run.silence->stop();
      run.job = nullptr;  // the runner lets go of it now
      run.done = true;
      if (allDone()) loop.quit();
    });
    QObject::connect(run.comm.get(), &TComm::receivedData, [&](const QByteArray& bytes) {
      run.silence->start();
      receiveChunk(run.link, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      run.runner->replyHandled();
    });
    QObject::connect(run.comm.get(), &TComm::linkLost, [&](const QString& reason) {
      if (!run.runner->running()) return;
      run.failure = "the port " + run.port + " went away during the upload (" + reason.toStdString() + ")";
      run.link.linkOpen = false;
      run.runner->linkClosed();
    });
  }
  for (auto& owned : runs) {
    PortRun& run = *owned;
    if (run.done) continue;
    auto job = std::make_unique<UploadJob>(ws.flash(), ws.memoryMap(), ws.pages(), run.link, commands);
    run.job = job.get();
    job->setBook(run.record.get());
    job->setResyncFirst(changedOnly);
    job->setEraseBlank(eraseBlank);
    run.record->keepIn(ModuleRecord::fileOf(ws.root(), run.port));
    // A full upload writes the record anew: a module swapped on the port is then known again.
    if (!changedOnly) run.record->startAnew();
    run.started = Clock::now();
    run.silence->start();
    run.runner->run(std::move(job));
  }
  // A job's first steps may end it at once (nothing to send).
  for (auto& owned : runs) owned->done = owned->done || !owned->runner || !owned->runner->running();
  if (!allDone()) loop.exec();
  bar.done();

  std::vector<std::string> failed;
  for (auto& owned : runs) {
    PortRun& run = *owned;
    if (run.comm) run.comm->stop();
    run.link.linkOpen = false;
    if (run.record) run.record->flush();
    if (!run.summary.empty()) c.out << (runs.size() > 1 ? run.port + ": " : "") << run.summary << std::endl;
    std::string why = run.failure;
    if (why.empty() && run.record && run.record->stopReason()) why = *run.record->stopReason();
    if (why.empty()) why = run.gaveUpLine;
    if (why.empty() && run.refusedPages) why = *run.refusedPages;
    if (!why.empty()) failed.push_back(run.port + ": " + why);
  }
  // The page upload writes the page records into the flash image, which is saved.
  c.changed = std::find(commands.begin(), commands.end(), UploadCommand::Pages) != commands.end();
  if (!failed.empty()) {
    for (const std::string& f : failed) c.err << "tarnic-cli: the upload failed on " << f << "\n";
    c.status = 1;
  }
}

}  // namespace tarnic::cli
