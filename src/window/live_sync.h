#pragma once
// "同步到模块": while it is ticked and the port is open, the page being designed goes to the
// module after each change, as "整体发送" sends it, so that the real screen follows the
// design. Sends are at most one per interval: a change within it is sent when it ends,
// always the page as it stands then; a change while the port is closed or busy goes once it
// is free. A send that fails unticks it and says why.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "window/message_presenter.h"

namespace tarnic {

class LiveSync : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 200;
  // Sends the script (code page 936, lines ended by CR LF); throws Error saying why not.
  using Send = std::function<void(const std::string& script)>;
  // Whether a send may go now: the port is open and no other work is on the line.
  using Ready = std::function<bool()>;
  // The page as it stands.
  using Script = std::function<std::string()>;

  LiveSync(QCheckBox* tick, MessagePresenter& presenter, Script script, QObject* parent = nullptr);
  void setSender(Send send, Ready ready);

  // The page changed.
  void changed();

 private:
  void sendNow();

  QCheckBox* tick_;
  MessagePresenter& presenter_;
  Script script_;
  Send send_;
  Ready ready_;
  QElapsedTimer sinceLast_;
  QTimer waiting_;
};

}  // namespace tarnic
