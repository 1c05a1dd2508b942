// Comm1 on Windows: the COM port is read by a thread of its own, which hands what it reads to
// the owner's thread through the event loop, and written by another, so that write() returns
// at once as it does over QSerialPort.
#include <QMetaObject>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "link/com_port_windows.h"
#include "link/port_failure.h"
#include "serial/tcomm.h"
#include "text/errors.h"
#include "text/translation.h"
#include "text/windows_error.h"

namespace tarnic {

class TComm::Lines {
 public:
  ComPort port;
  std::thread reader, writer;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> outgoing;
  bool stopping = false;
  // Each start is a new session: what a reader of an earlier one posted is dropped.
  unsigned session = 0;

  void stopThreads() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    port.cancel();
    if (reader.joinable()) reader.join();
    if (writer.joinable()) writer.join();
    port.close();
    outgoing.clear();
  }
};

TComm::TComm(QObject* parent) : QObject(parent), lines_(std::make_unique<Lines>()), quiet_(new QTimer(this)) {
  setObjectName("Comm1");
  quiet_->setSingleShot(true);
  connect(quiet_, &QTimer::timeout, this, &TComm::deliverPending);
}

TComm::~TComm() { stop(); }

void TComm::start() {
  if (lines_->port.isOpen()) throw Error(translate("link", comm_messages::kAlreadyOpen));
  // A port in use is refused as access denied, which is no matter of the user's rights here.
  if (const unsigned long error = lines_->port.open(settings_.commName)) {
    throw Error(portOpenFailure(settings_.commName, windowsErrorText(error), false));
  }
  if (lines_->port.configure(settings_) != 0) {
    lines_->port.close();
    throw Error(translate("link", comm_messages::kBuffersFailed));
  }
  pending_.clear();
  Lines& lines = *lines_;
  lines.stopping = false;
  const unsigned session = ++lines.session;
  lines.reader = std::thread([this, &lines, session] {
    char buffer[kLargestDelivery];
    for (;;) {
      const long n = lines.port.read(buffer, sizeof buffer, 100);
      {
        const std::lock_guard lock(lines.mutex);
        if (lines.stopping) return;
      }
      if (n > 0) {
        QByteArray bytes(buffer, n);
        QMetaObject::invokeMethod(
            this,
            [this, session, bytes] {
              if (lines_->session == session && isOpen()) gathered(bytes);
            },
            Qt::QueuedConnection);
      } else if (n < 0) {
        const QString reason = QString::fromStdString(windowsErrorText(lines.port.error()));
        QMetaObject::invokeMethod(
            this,
            [this, session, reason] {
              if (lines_->session == session && isOpen()) failed(reason);
            },
            Qt::QueuedConnection);
        return;
      }
    }
  });
  lines.writer = std::thread([&lines] {
    std::unique_lock lock(lines.mutex);
    for (;;) {
      lines.wake.wait(lock, [&lines] { return lines.stopping || !lines.outgoing.empty(); });
      if (lines.stopping) return;
      const std::string bytes = std::move(lines.outgoing.front());
      lines.outgoing.pop_front();
      lock.unlock();
      // A failed write is told by the reader, which fails on the same device.
      lines.port.write(bytes.data(), bytes.size());
      lock.lock();
    }
  });
}

void TComm::stop() {
  quiet_->stop();
  pending_.clear();
  if (!lines_->port.isOpen()) return;
  lines_->stopThreads();
  ++lines_->session;
}

bool TComm::isOpen() const { return lines_->port.isOpen(); }

bool TComm::write(std::string_view bytes) {
  if (!isOpen() || bytes.empty()) return false;
  {
    const std::lock_guard lock(lines_->mutex);
    lines_->outgoing.emplace_back(bytes);
  }
  lines_->wake.notify_one();
  if (tap) tap(ChunkFrom::Host, bytes);
  return true;
}

std::vector<std::string> systemSerialPorts() { return systemComPorts(); }

}  // namespace tarnic
