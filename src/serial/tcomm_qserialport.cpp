/*
 * Runs the serial component over QSerialPort on the owner's event loop. start() opens the port,
 * applies the settings and drops old input; from then on readyRead leads to gathered(), which
 * delivers full pieces itself and leaves the rest to the quiet_ timer. A device error on an open
 * port ends in failed(), which closes it through stop() before the loss is told.
 */
#include "serial/tcomm.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include "link/port_failure.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// None, like a value outside the enumeration, leaves the switch and gets NoParity.
QSerialPort::Parity parityOf(CommSettings::Parity p) {
  switch (p) {
    case CommSettings::Parity::Odd:
      return QSerialPort::OddParity;
    case CommSettings::Parity::Even:
      return QSerialPort::EvenParity;
    case CommSettings::Parity::Mark:
      return QSerialPort::MarkParity;
    case CommSettings::Parity::Space:
      return QSerialPort::SpaceParity;
    case CommSettings::Parity::None:
      break;
  }
  return QSerialPort::NoParity;
}

QSerialPort::StopBits stopBitsOf(CommSettings::StopBits s) {
  switch (s) {
    case CommSettings::StopBits::OneAndHalf:
      return QSerialPort::OneAndHalfStop;
    case CommSettings::StopBits::Two:
      return QSerialPort::TwoStop;
    case CommSettings::StopBits::One:
      break;
  }
  return QSerialPort::OneStop;
}

}  // namespace

TComm::TComm(QObject* parent) : QObject(parent), port_(new QSerialPort(this)), quiet_(new QTimer(this)) {
  setObjectName("Comm1");
  quiet_->setSingleShot(true);
  connect(quiet_, &QTimer::timeout, this, &TComm::deliverPending);
  connect(port_, &QSerialPort::readyRead, this, &TComm::readArrived);
  // A failed open is signalled here too, but the port is not open then, so start() alone reports
  // it, by throwing.
  connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
    // A device that went away makes the port report read errors without end, at full
    // speed, and stay open; the first one closes it.
    if (port_->isOpen() &&
        (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError)) {
      failed(port_->errorString());
    }
  });
}

TComm::~TComm() { stop(); }

void TComm::start() {
  if (port_->isOpen()) throw Error(translate("link", comm_messages::kAlreadyOpen));
  port_->setPortName(QString::fromStdString(settings_.commName));
  if (!port_->open(QIODevice::ReadWrite)) {
    throw Error(portOpenFailure(settings_.commName, port_->errorString().toStdString(),
                                port_->error() == QSerialPort::PermissionError));
  }
  // The chain stops at the first setting refused. XON/XOFF in either direction turns software
  // control on for both, since QSerialPort has one setting for the two.
  const bool set =
      port_->setBaudRate(static_cast<qint32>(settings_.baudRate)) &&
      port_->setDataBits(static_cast<QSerialPort::DataBits>(settings_.byteSize)) &&
      port_->setParity(parityOf(settings_.parity)) && port_->setStopBits(stopBitsOf(settings_.stopBits)) &&
      port_->setFlowControl(settings_.outxXonXoffFlow || settings_.inxXonXoffFlow ? QSerialPort::SoftwareControl
                                                                                  : QSerialPort::NoFlowControl);
  if (!set) {
    // Closed before the throw, so that a failed start leaves isOpen() false and start() can be
    // called again.
    port_->close();
    throw Error(translate("link", comm_messages::kBuffersFailed));
  }
  // A pseudo-terminal has no modem lines: the port works without them.
  port_->setDataTerminalReady(settings_.dtrEnable);
  port_->setRequestToSend(settings_.rtsEnable);
  // What the device sent before this start (to an earlier user of the port) is not an
  // answer to anything we send.
  port_->clear(QSerialPort::AllDirections);
  port_->clearError();
  pending_.clear();
}

void TComm::stop() {
  // Bytes still waiting for their pause are dropped, not delivered, and the stopped timer cannot
  // fire into a later session. Calling this on a closed port does no harm, which the destructor
  // relies on.
  quiet_->stop();
  pending_.clear();
  if (port_->isOpen()) port_->close();
}

bool TComm::isOpen() const { return port_->isOpen(); }

bool TComm::write(std::string_view bytes) {
  if (!port_->isOpen() || bytes.empty()) return false;
  // QSerialPort buffers the bytes and sends them from the event loop, so true means queued, not
  // sent. The tap sees only writes that were taken whole.
  const bool written =
      port_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  if (written && tap) tap(ChunkFrom::Host, bytes);
  return written;
}

void TComm::readArrived() { gathered(port_->readAll()); }

std::vector<std::string> systemSerialPorts() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) names.push_back(info.portName().toStdString());
  return names;
}

}  // namespace tarnic
