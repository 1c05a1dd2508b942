// tarnic-cli upload: regions of the flash image to one module or several at once, all of
// it or only what changed since the module last took it, with a plan before and a summary
// after.

#ifdef _WIN32
#include <io.h>
// The Windows runtime has the terminal test under another name and no constant for the descriptor
// of stderr, which is 2.
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "cli/command_context.h"
#include "cli/progress_bar.h"
#include "cli_qt/core_application.h"
#include "cli_qt/qt_commands.h"
#include "fonts/full_font_job.h"
#include "link/receive.h"
#include "link/upload_commands.h"
#include "production/upload_session.h"
#include "serial/qt_link_job_runner.h"
#include "serial/tcomm.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// How long an upload waits for a silent module before it gives up, unless --timeout says.
constexpr int kSilenceTimeoutSeconds = 5;

}  // namespace

// The key is matched exactly against the table, and an unknown one throws with the list of the
// valid keys, so a caller never gets a command that is not in the table. The watch command reads
// its region list through this too.
UploadCommand uploadCommandNamed(const std::string& given) {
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

// What was found of the record before the upload: told, never a reason to stop.
void sayRecordFinding(CommandContext& c, const UploadSession& session) {
  if (const auto& finding = session.recordFinding()) {
    // With another layout the finding only makes sectors unknown, and the message names both
    // layouts; with any other kind the detail is told first and then that the whole record is
    // dropped.
    if (finding->kind == RecordFinding::Kind::OtherLayout) {
      c.err << "tarnic-cli: "
            << withArgs(
                   translate("cli", "%1：记录属于另一种内存分配（%2；现在是%3）：其中的扇区都当作未知，重新发送或擦除"),
                   {finding->file.string(), finding->detail, finding->layout})
            << "\n";
    } else {
      c.err << "tarnic-cli: " << finding->detail << "\ntarnic-cli: "
            << withArgs(translate("cli", "记录不用了：全部发送，并重新写 %1"), {finding->file.string()}) << "\n";
    }
  }
}

namespace {

void sayFontsNeverSent(CommandContext& c, const UploadSession& session) {
  if (const auto& missing = session.fontsNeverSent(); !missing.empty()) {
    std::string names;
    for (const std::string& n : missing) names += (names.empty() ? "" : " ") + n;
    c.err << "tarnic-cli: "
          << withArgs(translate("cli", "注意：配置里的全字库从未上传到 %1 上的模块：请一并上传 %2"),
                      {session.port(), names})
          << "\n";
  }
}

// Below 60 only seconds are given; from there on whole minutes and two-digit seconds, the fraction
// cut off: 125.9 gives 2 minutes and 05 seconds.
std::string duration(double seconds) {
  char text[32];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.0f", seconds);
    return withArgs(translate("cli", "%1秒"), {text});
  }
  std::snprintf(text, sizeof text, "%02d", int(seconds) % 60);
  return withArgs(translate("cli", "%1分%2秒"), {std::to_string(int(seconds) / 60), text});
}

// The command line after checking. The ports can be empty only together with plan, which the code
// that opens ports relies on.
struct UploadArguments {
  std::vector<UploadCommand> commands;
  std::vector<std::string> ports;
  bool plan = false;
  UploadOptions options;
  LineTiming line;
  int64_t timeout = 5;  // seconds
  std::optional<std::string> recording;
};

// Every check throws before a session is made or a port opened, so a wrong command line has no
// effect on a module.
UploadArguments uploadArguments(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().empty()) throw UsageError(translate("cli", "upload 至少要一个 COMMAND"));
  UploadArguments u;
  for (const std::string& key : a.operands()) u.commands.push_back(uploadCommandNamed(key));
  u.ports = a.values("--port");
  u.plan = a.has("--plan");
  u.options.changedOnly = a.has("--changed");
  u.options.forgetRecord = a.has("--forget");
  u.options.eraseBlank = a.has("--erase-blank");
  // A plan can be worked out from the workspace alone; sending needs somewhere to send to.
  if (u.ports.empty() && !u.plan) throw UsageError(withArgs(translate("cli", "缺少选项 %1"), {"--port"}));
  u.recording = a.option("--record");
  if (u.recording && u.ports.size() > 1) throw UsageError(translate("cli", "--record 只录一个串口的会话，不能录多个"));
  if (u.options.changedOnly && u.options.forgetRecord)
    throw UsageError(translate("cli", "--changed 与 --forget：忘掉的记录没有可比较的"));
  const uint32_t baud = baudOption(a);
  // The default is put in as text and goes through the same parser. It always parses, so the
  // message below reads the option only when it was given. The limit of INT32_MAX keeps the later
  // cast to uint32_t lossless.
  const auto delay = parseDecimal(a.option("--delay").value_or("3"), INT32_MAX);
  if (!delay) throw UsageError(withArgs(translate("cli", "--delay：“%1”不是毫秒数"), {*a.option("--delay")}));
  const auto timeout = parseDecimal(a.option("--timeout").value_or(std::to_string(kSilenceTimeoutSeconds)), 3600);
  // Zero is refused because a timer of no length would fire as soon as the event loop ran. The
  // upper limit of 3600 makes at most 3600000 milliseconds, which fits the int the timer takes.
  if (!timeout || *timeout == 0) {
    throw UsageError(withArgs(translate("cli", "--timeout：“%1”不是秒数（1至3600）"), {*a.option("--timeout")}));
  }
  u.line = {baud, uint32_t(*delay)};
  u.timeout = int64_t(*timeout);
  return u;
}

// --plan: what would go to each port and how long it would take; nothing is sent.
void printPlans(CommandContext& c, const UploadArguments& u) {
  Workspace& ws = c.workspace;
  // Without a port the loop still runs once, with an empty name that stands for no port: no
  // session is made and no heading is printed.
  for (const std::string& port : u.ports.empty() ? std::vector<std::string>{""} : u.ports) {
    std::optional<UploadSession> session;
    if (!port.empty()) {
      session.emplace(ws, port, u.commands, u.options);
      sayRecordFinding(c, *session);
    }
    // A session plans for its own port; with none, the plan is made straight from the image, the
    // memory map and the pages.
    const UploadPlan p =
        session ? session->plan()
                : planUpload(ws.flash(), ws.memoryMap(), ws.pages(), u.commands, nullptr, u.options.eraseBlank);
    if (!port.empty()) c.out << port << ":\n";
    for (const PlannedCommand& command : p.commands) {
      c.out << "  "
            << withArgs(translate("cli", "%1：%2"),
                        {translate("form", infoOf(command.command).caption), planLine(command, u.line)})
            << "\n";
    }
    // The resync costs time but belongs to no planned block, so it is added to the total alone and
    // not to the lines of the commands.
    const double resync = u.options.changedOnly ? resyncSeconds(u.line) : 0;
    c.out << "  "
          << withArgs(translate("cli", "全部：%1块，%2，%3波特"),
                      {std::to_string(p.blocks()), duration(secondsAt(p.bytes(), p.blocks(), u.line) + resync),
                       std::to_string(u.line.baud)})
          << "\n";
  }
}

// One module being uploaded to.
struct PortRun {
  // The signal handlers keep a reference to the run, so it must stay at one address; that is why
  // runs are held by pointer. Members are destroyed from the last to the first, so the runner goes
  // before the port it was built on, and both before the link and the session.
  std::unique_ptr<UploadSession> session;
  LinkState link;
  // Empty until the port is opened. If opening fails, this one is set while the runner and the
  // silence timer stay empty, so those two must be checked before use.
  std::unique_ptr<TComm> comm;
  std::unique_ptr<QtLinkJobRunner> runner;
  std::unique_ptr<QTimer> silence;
  std::string summary;
  std::string region;  // the one going, as its starting line said
  // Set when the port fails to open, when the runner finishes, or when the job is found not
  // running right after its start. The event loop ends once it is set for every run.
  bool done = false;
  // No tenth is ever -1, so the first progress is printed even while the region is still empty and
  // the percentage 0.
  int shownTenth = -1;
  std::string shownRegion;

  const std::string& port() const { return session->port(); }
  std::string timeLeft() const {
    const UploadProgress p = session->progress();
    // No estimate yet, or nothing left to send: the line then ends at the percentage.
    if (!p.secondsLeft || p.planned <= p.sent) return "";
    return withArgs(translate("cli", "，还需%1"), {duration(*p.secondsLeft)});
  }
};

// The progress of every run: one line kept redrawn on a terminal; elsewhere a line as each
// region starts and at each tenth, never one a block.
class UploadProgressView {
 public:
  // The terminal test is on stderr since the bar is drawn there; output redirected from stdout
  // alone keeps the bar. The view holds the list of runs by reference, so the list must outlive
  // it.
  UploadProgressView(CommandContext& c, const std::vector<std::unique_ptr<PortRun>>& runs)
      : c_(c), runs_(runs), terminal_(isatty(STDERR_FILENO)), bar_(c.err) {}

  void show(PortRun& run) {
    if (terminal_) {
      std::string line;
      int least = 100;
      for (const auto& r : runs_) {
        const UploadProgress p = r->session->progress();
        // The bar stands at the run that is furthest behind: with runs at 40% and 70% it shows 40,
        // while the text gives both.
        least = std::min(least, p.percent(r->done));
        line += (line.empty() ? "" : " | ") + (runs_.size() > 1 ? r->port() + " " : "") + r->region + " " +
                std::to_string(p.percent(r->done)) + "%" + r->timeLeft();
      }
      bar_.show(line, least);
      return;
    }
    const UploadProgress p = run.session->progress();
    const int tenth = p.percent(run.done) / 10;
    // The division drops the last digit: 47% and 49% are both tenth 4 and print one line, 50%
    // prints the next. A new region prints at once, whatever its tenth.
    if (run.region == run.shownRegion && tenth == run.shownTenth) return;
    run.shownRegion = run.region;
    run.shownTenth = tenth;
    c_.err << portPrefix(run) << run.region << " " << p.percent(run.done) << "%" << run.timeLeft() << std::endl;
  }
  // A line of the log, above the bar.
  void say(PortRun& run, const std::string& line) {
    // The log goes to stdout and the bar to stderr, which may share one screen, so the bar's text
    // is emptied before the line is written.
    if (terminal_) bar_.show("", -1);
    c_.out << portPrefix(run) << line << std::endl;
  }
  void done() { bar_.done(); }
  std::string portPrefix(const PortRun& run) const { return runs_.size() > 1 ? run.port() + ": " : ""; }

 private:
  CommandContext& c_;
  const std::vector<std::unique_ptr<PortRun>>& runs_;
  const bool terminal_;
  ProgressBar bar_;
};

// Opens the run's port and ties its answers, its silence and its loss to the upload.
void openPort(PortRun& run, const UploadArguments& u, std::optional<RecordingWriter>& recording,
              UploadProgressView& view, const std::function<void()>& ended) {
  run.comm = std::make_unique<TComm>();
  // Set before the port starts, so that the recording misses nothing. The handler refers to the
  // caller's recorder, which has to live longer than the port.
  if (recording) run.comm->tap = [&recording](ChunkFrom from, std::string_view bytes) { recording->add(from, bytes); };
  run.comm->settings().commName = run.port();
  run.comm->settings().baudRate = u.line.baud;
  run.comm->setReadIntervalTimeout(u.line.delayMs);
  try {
    run.comm->start();
  } catch (const std::exception& e) {
    // A port that does not open fails its own run only: the reason is kept in the session for the
    // summary, and the other ports go on.
    run.session->linkFailed(e.what());
    run.done = true;
    return;
  }
  run.link.linkOpen = true;
  run.runner = std::make_unique<QtLinkJobRunner>(*run.comm);
  run.silence = std::make_unique<QTimer>();
  run.silence->setSingleShot(true);
  run.silence->setInterval(int(u.timeout * 1000));
  // Shared by silence and loss of the port. Once the runner has stopped, a late timeout or loss
  // changes nothing. The reason is given to the session first, then the link is marked closed, and
  // only then is the runner told. The handlers below copy this function, as the local one is gone
  // when openPort returns.
  auto stop = [&run](const std::string& why) {
    if (!run.runner->running()) return;
    run.session->linkFailed(why);
    run.link.linkOpen = false;
    run.runner->linkClosed();
  };
  // The page in the message is read when the timer fires, so it names the block being waited for
  // then.
  QObject::connect(run.silence.get(), &QTimer::timeout, [&run, stop, timeout = u.timeout] {
    stop(withArgs(
        translate("cli", "模块在%1秒内没有应答数据块 BUP(%2,%3)"),
        {std::to_string(timeout), std::to_string(run.link.uploadPage.value), std::to_string(kBlockCommandKey)}));
  });
  QObject::connect(run.runner.get(), &QtLinkJobRunner::progress,
                   [&run, &view](const QString&, int) { view.show(run); });
  QObject::connect(run.runner.get(), &QtLinkJobRunner::logLine,
                   [&run, &view](const QString& text, UploadStep::Line role, int item) {
                     if (role == UploadStep::Line::RegionStarts) {
                       run.region = run.session->region(item);
                       view.show(run);
                     }
                     // The summary is printed once every run has ended, below the progress.
                     else if (role == UploadStep::Line::Summary)
                       run.summary = text.toStdString();
                     else
                       view.say(run, text.toStdString());
                   });
  // The run is marked done before the callback, which looks at the runs to decide whether the loop
  // can end.
  QObject::connect(run.runner.get(), &QtLinkJobRunner::finished, [&run, ended] {
    run.silence->stop();
    run.done = true;
    ended();
  });
  // Any bytes restart the timer, so the timeout measures a gap between answers and not the whole
  // upload. The link takes in the bytes before the runner is told of a reply, since the runner
  // goes on from the state they leave.
  QObject::connect(run.comm.get(), &TComm::receivedData, [&run](const QByteArray& bytes) {
    run.silence->start();
    receiveChunk(run.link, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    run.runner->replyHandled();
  });
  QObject::connect(run.comm.get(), &TComm::linkLost, [&run, stop](const QString& reason) {
    stop(withArgs(translate("cli", "上传时串口 %1 断开了（%2）"), {run.port(), reason.toStdString()}));
  });
}

}  // namespace

void upload(CommandContext& c) {
  const UploadArguments u = uploadArguments(c);
  Workspace& ws = c.workspace;
  // The pages alone, with one that does not fit its record: refused before anything is sent.
  if (u.commands == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(ws.pages());
  // Returns before the Qt application, the recording and the ports, so a plan creates none of
  // them.
  if (u.plan) return printPlans(c, u);

  const auto app = ensureCoreApplication();
  // Declared before the runs and so destroyed after them, as the port's tap refers to it.
  std::optional<RecordingWriter> recording;
  if (u.recording) recording.emplace(pathFromUtf8(*u.recording));
  std::vector<std::unique_ptr<PortRun>> runs;
  for (const std::string& port : u.ports) {
    auto run = std::make_unique<PortRun>();
    // All sessions are made before the first port is opened; if one throws, nothing has been sent
    // to any module.
    run->session = std::make_unique<UploadSession>(ws, port, u.commands, u.options);
    sayRecordFinding(c, *run->session);
    sayFontsNeverSent(c, *run->session);
    runs.push_back(std::move(run));
  }

  UploadProgressView view(c, runs);
  QEventLoop loop;
  auto allDone = [&] { return std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r->done; }); };
  for (auto& run : runs)
    openPort(*run, u, recording, view, [&] {
      if (allDone()) loop.quit();
    });
  for (auto& run : runs) {
    // A run whose port did not open has neither a timer nor a runner to start.
    if (run->done) continue;
    // Started ahead of the job, so that a module that never answers at all is also given up.
    run->silence->start();
    run->runner->run(run->session->start(run->link));
  }
  // A job's first steps may end it at once (nothing to send).
  for (auto& run : runs) run->done = run->done || !run->runner || !run->runner->running();
  // Quitting a loop that is not yet running has no effect, so if all the jobs ended during their
  // start, entering it here would wait forever.
  if (!allDone()) loop.exec();
  view.done();

  std::vector<std::string> failed;
  for (auto& run : runs) {
    if (run->comm) run->comm->stop();
    run->link.linkOpen = false;
    run->session->finish();
    if (!run->summary.empty()) c.out << view.portPrefix(*run) << run->summary << std::endl;
    // Failures are gathered and printed after all the summaries, each with its port, even when
    // there is only one.
    if (const auto why = run->session->failure()) failed.push_back(run->port() + ": " + *why);
  }
  // The page upload writes the page records into the flash image, which is saved.
  c.changed = std::find(u.commands.begin(), u.commands.end(), UploadCommand::Pages) != u.commands.end();
  if (!failed.empty()) {
    for (const std::string& f : failed) {
      c.err << "tarnic-cli: " << withArgs(translate("cli", "上传失败：%1"), {f}) << "\n";
    }
    // One failed port is enough for a failing exit status, even if the others took everything.
    c.status = 1;
  }
}

// The %1 in the help text is filled from the same constant that sets the default timeout, so the
// two cannot drift apart.
const CliCommand kUploadCommand{
    "upload --port PATH [--port PATH]... [--baud N] [--delay MS] [--timeout S]\n"
    "[--changed | --forget] [--erase-blank] [--plan] [--record FILE] COMMAND...",
    TR_NOOP("cli",
            "把存储器映像的区域上传到一个或同时上传到\n"
            "多个模块；COMMAND：config、font12、font16、\n"
            "ascii16、fonts、pages、pictures、gb24、\n"
            "gb32、gb48、gbk16、gbk24、gbk32（或全字库\n"
            "的 SET 名）。--changed：只传模块缺少的，\n"
            "依据 work/module-PORT.record；--forget：\n"
            "清除该记录；--plan：只说明将发送什么、需要\n"
            "多久，不发送（无需串口）；--erase-blank：\n"
            "映像中空白的扇区也擦除，使用过的模块最后\n"
            "与映像相同；--timeout：模块无应答多久后\n"
            "放弃（默认 %1 秒）；--record：把会话录到\n"
            "FILE（只能一个串口）"),
    upload, true, [] { return std::vector<std::string>{std::to_string(kSilenceTimeoutSeconds)}; }};

}  // namespace tarnic::cli
