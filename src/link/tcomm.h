#pragma once
// Comm1: the serial component, over QSerialPort. Writes are queued and return at once;
// received bytes are delivered on the owner's thread in pieces that a pause of the read
// interval time-out ends (at most 4,096 bytes a piece), as a signal and to the link's
// handlers.

#include <QByteArray>
#include <QObject>
#include <string>
#include <string_view>
#include <vector>

#include "link/comm_settings.h"
#include "link/serial_link.h"

class QSerialPort;
class QTimer;

namespace tarnic {

// The failures of start(), as the user reads them.
namespace comm_messages {
inline constexpr const char* kAlreadyOpen = "此串口已经打开";
inline constexpr const char* kMissingOrBusy = "打开串口出错\r\n此串口不存在或被占用";
inline constexpr const char* kBuffersFailed = "初始化缓冲区出错";
}  // namespace comm_messages

class TComm : public QObject, public SerialLink {
  Q_OBJECT

 public:
  static constexpr int kLargestDelivery = 4096;

  explicit TComm(QObject* parent = nullptr);
  ~TComm() override;

  CommSettings& settings() { return settings_; }
  const CommSettings& settings() const { return settings_; }

  // Opens the port with the settings. Throws tarnic::Error with one of comm_messages.
  void start();
  // Closes the port; nothing when it is not open. Bytes not yet delivered are dropped.
  void stop();
  bool isOpen() const override;
  // Queues the bytes and returns at once; false, sending nothing, when the port is not
  // open or there is nothing to send.
  bool write(std::string_view bytes) override;
  // Takes effect at once, also while the port is open. At most 2^31 - 1.
  void setReadIntervalTimeout(uint32_t milliseconds);

 signals:
  void receivedData(const QByteArray& bytes);
  // The device went away (an adapter pulled out) or failed: the port is closed now.
  void linkLost(const QString& reason);

 private:
  void readArrived();
  void deliverPending();
  void failed(const QString& reason);

  CommSettings settings_;
  QSerialPort* port_;
  QTimer* quiet_;
  QByteArray pending_;
};

// The serial ports that the system knows of, by name.
std::vector<std::string> systemSerialPorts();

}  // namespace tarnic
