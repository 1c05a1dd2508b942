#pragma once
// Comm1: the serial component, over QSerialPort (on Windows, over the system's COM port
// calls, read and written by threads of its own). Writes are queued and return at once;
// received bytes are delivered on the owner's thread in pieces that a pause of the read
// interval time-out ends (at most 4,096 bytes a piece), as a signal and to the link's
// handlers.

#include <QByteArray>
#include <QObject>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "link/comm_settings.h"
#include "link/serial_link.h"

class QSerialPort;
class QTimer;

namespace tarnic {

class TComm : public QObject, public SerialLink {
  Q_OBJECT

 public:
  static constexpr int kLargestDelivery = 4096;

  explicit TComm(QObject* parent = nullptr);
  ~TComm() override;

  void start() override;
  void stop() override;
  bool isOpen() const override;
  // Queues the bytes and returns at once; false, sending nothing, when the port is not
  // open or there is nothing to send.
  bool write(std::string_view bytes) override;
  // The bytes read from the port and not yet delivered: they wait for the pause of the
  // read interval that ends their delivery.
  qsizetype gatheredBytes() const { return pending_.size(); }

 signals:
  void receivedData(const QByteArray& bytes);
  // The device went away (an adapter pulled out) or failed: the port is closed now.
  void linkLost(const QString& reason);

 private:
  // Bytes read from the port, delivered in pieces as the read interval ends them.
  void gathered(const QByteArray& bytes);
  void deliverPending();
  void deliver(const QByteArray& piece);
  void failed(const QString& reason);

#ifdef _WIN32
  class Lines;  // the port and its reading and writing threads
  std::unique_ptr<Lines> lines_;
#else
  void readArrived();
  QSerialPort* port_;
#endif
  QTimer* quiet_;
  QByteArray pending_;
};

// The serial ports that the system knows of, by name.
std::vector<std::string> systemSerialPorts();

}  // namespace tarnic
