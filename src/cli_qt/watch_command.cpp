// tarnic-cli watch: the module follows the workspace's files. Each settled change is made
// into the image, what changed goes to the module, and the page in view is shown on it;
// one line a cycle says what happened and how long it took from the save to the module's
// last answer.

#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

#include "cli/command_context.h"
#include "cli_qt/core_application.h"
#include "cli_qt/qt_commands.h"
#include "flash/work_image_file.h"
#include "link/console.h"
#include "link/receive.h"
#include "production/upload_session.h"
#include "production/watch_cycle.h"
#include "serial/qt_link_job_runner.h"
#include "serial/tcomm.h"
#include "text/bytes.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSilenceSeconds = 5;  // unless --timeout says
constexpr int kSettleMs = 50;       // a burst of writes is over once the files are quiet this long

volatile std::sig_atomic_t stopAsked = 0;
// The first Ctrl+C asks the watch to end at the next block; a second one ends it at once.
extern "C" void askToStop(int signal) {
  stopAsked = 1;
  std::signal(signal, SIG_DFL);
}

struct WatchArguments {
  std::string port;
  std::optional<int> page;
  uint32_t baud = 0;
  uint32_t delayMs = 3;
  int timeout = kSilenceSeconds;
  int settleMs = kSettleMs;
  std::vector<UploadCommand> regions;
};

WatchArguments watchArguments(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "watch 不带操作数"));
  WatchArguments w;
  w.port = a.required("--port");
  w.baud = baudOption(a);
  if (const auto page = a.option("--page")) {
    const auto n = parseDecimal(*page, kPageCount);
    if (!n || *n == 0) throw UsageError(withArgs(translate("cli", "--page：“%1”不是页号（1至128）"), {*page}));
    w.page = int(*n);
  }
  auto number = [&](const char* option, int fallback, uint64_t least, uint64_t most, const char* says) {
    const auto text = a.option(option);
    if (!text) return fallback;
    const auto n = parseDecimal(*text, most);
    if (!n || *n < least) throw UsageError(withArgs(translate("cli", says), {*text}));
    return int(*n);
  };
  w.delayMs = uint32_t(number("--delay", 3, 0, INT32_MAX, TR_NOOP("cli", "--delay：“%1”不是毫秒数")));
  w.timeout = number("--timeout", kSilenceSeconds, 1, 3600, TR_NOOP("cli", "--timeout：“%1”不是秒数（1至3600）"));
  w.settleMs = number("--settle", kSettleMs, 0, 10000, TR_NOOP("cli", "--settle：“%1”不是毫秒数（0至10000）"));
  if (const auto list = a.option("--regions")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const size_t comma = std::min(rest.find(','), rest.size());
      const std::string_view key = trimmed(rest.substr(0, comma));
      if (!key.empty()) w.regions.push_back(uploadCommandNamed(std::string(key)));
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
  }
  return w;
}

// "12:03:04" of the wall clock, which a user compares with their editor's save.
std::string clockTime() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
  return text;
}

std::string listed(const std::vector<std::string>& items, size_t most) {
  std::string text;
  for (size_t i = 0; i < items.size() && i < most; ++i) text += (i ? ", " : "") + items[i];
  if (items.size() > most) text += withArgs(translate("cli", " 等%1个"), {std::to_string(items.size())});
  return text;
}

// The watch: the files' notifications, the port, and the cycle going.
class Watch {
 public:
  Watch(CommandContext& c, WatchArguments a)
      : c_(c), a_(std::move(a)), files_(c.workspace.root()), cycles_(c.workspace, fonts_, a_.page, a_.regions) {
    settle_.setSingleShot(true);
    settle_.setInterval(a_.settleMs);
    QObject::connect(&settle_, &QTimer::timeout, [this] { settled(); });
    auto noted = [this](const QString&) { noticed(); };
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, noted);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, noted);
    silence_.setSingleShot(true);
    silence_.setInterval(a_.timeout * 1000);
    QObject::connect(&silence_, &QTimer::timeout, [this] { silent(); });
    stopPoll_.setInterval(50);
    QObject::connect(&stopPoll_, &QTimer::timeout, [this] {
      if (stopAsked && !stopping_) stop();
    });
    stopPoll_.start();
    cycles_.showFirst(files_.lastWrittenPage());
    follow();
  }
  ~Watch() {
    if (comm_) comm_->stop();
  }

  void run() {
    c_.out << withArgs(translate("cli", "监视 %1 的源文件；改动后上传到 %2 上的模块（Ctrl+C 结束）"),
                       {c_.workspace.root().string(), a_.port})
           << std::endl;
    loop_.exec();
    c_.out << translate("cli", "监视结束") << std::endl;
  }

 private:
  enum class Phase { Idle, Uploading, Showing };

  // The folders and the files as they are now: a file replaced by a rename is a new one.
  void follow() {
    QStringList paths;
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const auto& list : {files_.foldersToWatch(), files_.filesToWatch()}) {
      for (const std::filesystem::path& p : list) {
        const QString path = QString::fromStdString(p.string());
        if (!watched.contains(path)) paths << path;
      }
    }
    if (!paths.isEmpty()) watcher_.addPaths(paths);
  }

  void noticed() { settle_.start(); }

  // When the oldest change of the cycle was written, on the steady clock: the file's own
  // time, as notifications also come of the program's own writes.
  static Clock::time_point changedAt(const std::vector<SourceFiles::Change>& changes) {
    const auto now = Clock::now();
    const auto fileNow = std::filesystem::file_time_type::clock::now();
    Clock::duration oldest{0};
    for (const SourceFiles::Change& change : changes) {
      if (change.written == std::filesystem::file_time_type{}) continue;  // removed
      oldest = std::max(oldest, std::chrono::duration_cast<Clock::duration>(fileNow - change.written));
    }
    return now - oldest;
  }

  void settled() {
    follow();
    if (phase_ != Phase::Idle) {
      again_ = true;  // once the cycle going has ended
      return;
    }
    cycle();
  }

  void cycle() {
    const auto changes = files_.changes();
    if (changes.empty() || stopping_) return;
    started_ = changedAt(changes);
    lastAnswer_.reset();
    session_.reset();
    failure_.clear();
    sectors_ = blocks_ = 0;
    shown_.reset();
    try {
      prepared_ = cycles_.prepare(changes);
      // The image the cycle saved is no change of the user's; taken at once, so that a write
      // of another program's that comes later is still seen.
      if (prepared_.savedImage) files_.settle(kWorkImagePath);
    } catch (const std::exception& e) {
      prepared_ = {};
      for (const auto& change : changes) prepared_.changed.push_back(change.file);
      prepared_.faults.push_back(e.what());
    }
    for (const std::string& fault : prepared_.faults) c_.err << "tarnic-cli: " << fault << std::endl;
    if (stopAsked) stopping_ = true;  // asked while the cycle was being made
    if (!prepared_.upload.empty() && !stopping_) return upload();
    show();
  }

  bool openPort() {
    if (comm_) return true;
    comm_ = std::make_unique<TComm>();
    comm_->settings().commName = a_.port;
    comm_->settings().baudRate = a_.baud;
    comm_->setReadIntervalTimeout(a_.delayMs);
    try {
      comm_->start();
    } catch (const std::exception& e) {
      failure_ = e.what();
      comm_.reset();
      return false;
    }
    link_ = {};
    link_.linkOpen = true;
    runner_ = std::make_unique<QtLinkJobRunner>(*comm_);
    QObject::connect(runner_.get(), &QtLinkJobRunner::finished, [this] { uploadEnded(); });
    QObject::connect(comm_.get(), &TComm::receivedData, [this](const QByteArray& bytes) { received(bytes); });
    // What was written last tells what an answer answers: a block command, or a payload.
    comm_->tap = [this](ChunkFrom from, std::string_view bytes) {
      if (from == ChunkFrom::Host) awaitingPayload_ = bytes.starts_with("BUP(");
    };
    QObject::connect(comm_.get(), &TComm::linkLost, [this](const QString& reason) {
      lost(withArgs(translate("cli", "串口 %1 断开了：%2"), {a_.port, reason.toStdString()}));
    });
    // A module just found may hold half a block of a run that was cut.
    resync_ = true;
    return true;
  }

  // Ends the port; its objects go once the signal that told of its loss has returned.
  void closePort() {
    if (!comm_) return;
    comm_->stop();
    retired_.push_back(std::move(runner_));
    retired_.push_back(std::move(comm_));
    QTimer::singleShot(0, [this] { retired_.clear(); });
    link_.linkOpen = false;
  }

  void upload() {
    if (!openPort()) {
      cycles_.uploaded(prepared_.upload, false);
      return end();
    }
    UploadOptions options;
    options.changedOnly = true;
    options.resync = resync_;
    try {
      session_ = std::make_unique<UploadSession>(c_.workspace, a_.port, prepared_.upload, options);
    } catch (const std::exception& e) {
      failure_ = e.what();
      cycles_.uploaded(prepared_.upload, false);
      return end();
    }
    sayRecordFinding(c_, *session_);
    for (const PlannedCommand& p : session_->plan().commands) sectors_ += p.sectors;
    phase_ = Phase::Uploading;
    silence_.start();
    runner_->run(session_->start(link_));
    if (phase_ == Phase::Uploading && !runner_->running()) uploadEnded();
  }

  void received(const QByteArray& bytes) {
    lastAnswer_ = Clock::now();
    if (phase_ == Phase::Uploading) {
      silence_.start();
      receiveChunk(link_, std::string_view(bytes.constData(), size_t(bytes.size())));
      // Ctrl+C: at the answer to a payload the module is between blocks, and nothing more
      // goes (the record keeps what the module confirmed before); at the answer to a block
      // command its payload goes first.
      if (stopping_ && !awaitingPayload_ && runner_->running()) {
        session_->linkFailed(translate("cli", "被 Ctrl+C 中止"));
        link_.linkOpen = false;
        runner_->linkClosed();
        return;
      }
      runner_->replyHandled();
    } else if (phase_ == Phase::Showing) {
      answer_ += bytes.toStdString();
      if (answer_.find('\n') != std::string::npos) {
        silence_.stop();
        end();
      }
    }
  }

  void silent() {
    if (phase_ == Phase::Uploading) {
      session_->linkFailed(withArgs(
          translate("cli", "模块在%1秒内没有应答数据块 BUP(%2,%3)"),
          {std::to_string(a_.timeout), std::to_string(link_.uploadPage.value), std::to_string(kBlockCommandKey)}));
      link_.linkOpen = false;
      runner_->linkClosed();
    } else if (phase_ == Phase::Showing) {
      failure_ = withArgs(translate("cli", "%1 在%2秒内没有应答"), {a_.port, std::to_string(a_.timeout)});
      end();
    }
  }

  void lost(const std::string& why) {
    if (phase_ == Phase::Uploading) {
      session_->linkFailed(why);
      link_.linkOpen = false;
      runner_->linkClosed();
    } else {
      if (phase_ == Phase::Showing) failure_ = why;
      closePort();
      if (phase_ == Phase::Showing) end();
    }
  }

  void uploadEnded() {
    if (phase_ != Phase::Uploading) return;
    silence_.stop();
    phase_ = Phase::Idle;
    if (const auto why = session_->finish()) failure_ = *why;
    blocks_ = session_->progress().sent;
    if (const auto why = session_->failure()) failure_ = *why;
    cycles_.uploaded(prepared_.upload, failure_.empty());
    // A run that ended cleanly left the module between blocks; any other may not have.
    resync_ = !failure_.empty();
    if (!link_.linkOpen) closePort();
    if (!failure_.empty() || stopping_) return end();
    show();
  }

  // The page in view, as "整体发送" sends it, so that the module shows what was saved.
  void show() {
    if (!prepared_.page || stopping_) return end();
    const std::string text = scriptToText(c_.workspace.pages().row(*prepared_.page).script);
    if (trimmed(text).empty()) return end();
    if (!openPort()) return end();
    const console::SendWhole whole = console::sendWhole(text);
    if (whole.overBuffer) c_.err << "tarnic-cli: " << translate("link", console::kOverBufferWarning) << std::endl;
    answer_.clear();
    phase_ = Phase::Showing;
    shown_ = prepared_.page;
    silence_.start();
    comm_->write(whole.text);
  }

  void end() {
    phase_ = Phase::Idle;
    silence_.stop();
    c_.out << line() << std::endl;
    // A module that did not answer as it should may still be in the middle of a line.
    if (!failure_.empty()) resync_ = true;
    if (stopping_) return loop_.quit();
    if (again_) {
      again_ = false;
      settle_.start();  // what changed meanwhile, once it is quiet
    }
  }

  // One line for the cycle: when, what changed, what was made and sent, what the module
  // shows, and how long from the save to the module's last answer.
  std::string line() const {
    std::string text = "[" + clockTime() + "] " + listed(prepared_.changed, 3);
    text += translate("cli", "：");
    text += prepared_.made.empty() ? translate("cli", "没有生成")
                                   : withArgs(translate("cli", "生成 %1"), {listed(prepared_.made, 8)});
    if (session_ && failure_.empty()) {
      text += translate("cli", "；") +
              withArgs(translate("cli", "发送%1个扇区、%2块"), {std::to_string(sectors_), std::to_string(blocks_)});
    } else if (session_) {
      text += translate("cli", "；") +
              withArgs(translate("cli", "发送了%1块（共%2个扇区、%3块）"),
                       {std::to_string(blocks_), std::to_string(sectors_), std::to_string(session_->plan().blocks())});
    }
    if (shown_ && failure_.empty())
      text += translate("cli", "；") + withArgs(translate("cli", "显示第%1页"), {std::to_string(*shown_)});
    if (!prepared_.faults.empty())
      text += translate("cli", "；") +
              withArgs(translate("cli", "%1处错误（见上），其区域未发"), {std::to_string(prepared_.faults.size())});
    if (!failure_.empty()) {
      // One line a cycle, whatever the port's message holds.
      std::string why = failure_;
      std::replace(why.begin(), why.end(), '\n', ' ');
      std::erase(why, '\r');
      text += translate("cli", "；") + withArgs(translate("cli", "失败：%1"), {why});
    }
    const auto until = lastAnswer_.value_or(Clock::now());
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", std::chrono::duration<double>(until - started_).count());
    return text + translate("cli", "；") + withArgs(translate("cli", "%1秒"), {seconds});
  }

  void stop() {
    stopping_ = true;
    // An upload ends at its next answer, the page's send with its answer.
    if (phase_ == Phase::Idle) loop_.quit();
  }

  CommandContext& c_;
  WatchArguments a_;
  FontLibrary fonts_;
  SourceFiles files_;
  WatchCycles cycles_;
  QEventLoop loop_;
  QFileSystemWatcher watcher_;
  QTimer settle_, silence_, stopPoll_;
  Clock::time_point started_;
  std::optional<Clock::time_point> lastAnswer_;
  Phase phase_ = Phase::Idle;
  bool again_ = false;
  bool stopping_ = false;
  bool resync_ = true;
  bool awaitingPayload_ = false;

  std::unique_ptr<TComm> comm_;
  std::unique_ptr<QtLinkJobRunner> runner_;
  std::vector<std::unique_ptr<QObject>> retired_;  // a closed port's runner, then its port
  LinkState link_;
  std::unique_ptr<UploadSession> session_;
  PreparedCycle prepared_;
  std::string failure_;
  std::string answer_;
  int64_t sectors_ = 0, blocks_ = 0;
  std::optional<int> shown_;
};

}  // namespace

void watch(CommandContext& c) {
  WatchArguments a = watchArguments(c);
  const auto app = ensureCoreApplication();
  stopAsked = 0;
  std::signal(SIGINT, askToStop);
  std::signal(SIGTERM, askToStop);
  Watch(c, std::move(a)).run();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

const CliCommand kWatchCommand{
    "watch --port PATH [--page N] [--baud N] [--delay MS] [--timeout S]\n"
    "[--settle MS] [--regions LIST]",
    TR_NOOP("cli",
            "监视工作区的源文件（页面、字体槽、配方、\n"
            "pic/、work/asc、存储的内存分配）；每次改动\n"
            "平息 %1 毫秒后，只生成来源有变化的区域，\n"
            "只上传模块缺少的，再像整体发送那样发送\n"
            "--page N 或最后改动的页面；每次一行；\n"
            "LIST：只上传这些（如 pages,pictures）；\n"
            "Ctrl+C 在当前数据块之后结束"),
    watch, true, [] { return std::vector<std::string>{std::to_string(kSettleMs)}; }};

}  // namespace tarnic::cli
