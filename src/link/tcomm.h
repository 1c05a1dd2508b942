#pragma once
// Comm1: the window's serial component. It holds the line settings; opening the port,
// writing and delivering received bytes are added over QSerialPort by the link.

#include <QObject>

#include "link/comm_settings.h"

namespace tarnic {

class TComm : public QObject {
  Q_OBJECT

 public:
  explicit TComm(QObject* parent = nullptr);

  CommSettings& settings() { return settings_; }
  const CommSettings& settings() const { return settings_; }

 private:
  CommSettings settings_;
};

}  // namespace tarnic
