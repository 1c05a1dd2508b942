#include "window/live_sync.h"

#include "text/errors.h"
#include "window/widget_text.h"

namespace tarnic {

LiveSync::LiveSync(QCheckBox* tick, MessagePresenter& presenter, Script script, QObject* parent)
    : QObject(parent), tick_(tick), presenter_(presenter), script_(std::move(script)) {
  waiting_.setSingleShot(true);
  connect(&waiting_, &QTimer::timeout, this, [this] { sendNow(); });
  // Ticked: the module is brought up to the page at once.
  connect(tick_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      changed();
    } else {
      waiting_.stop();
    }
  });
}

void LiveSync::setSender(Send send, Ready ready) {
  send_ = std::move(send);
  ready_ = std::move(ready);
}

void LiveSync::changed() {
  if (!tick_->isChecked() || !send_) return;
  if (waiting_.isActive()) return;  // the send at the end of the interval takes this change too
  const qint64 since = sinceLast_.isValid() ? sinceLast_.elapsed() : kIntervalMs;
  if (since >= kIntervalMs) {
    sendNow();
  } else {
    waiting_.start(int(kIntervalMs - since));
  }
}

void LiveSync::sendNow() {
  if (!tick_->isChecked()) return;
  // The port closed or busy with an upload: the page goes once it is free again.
  if (ready_ && !ready_()) {
    waiting_.start(kIntervalMs);
    return;
  }
  sinceLast_.start();
  try {
    send_(script_());
  } catch (const std::exception& e) {
    tick_->setChecked(false);
    // Said once the gesture that made the change is over, not in the middle of it.
    QTimer::singleShot(0, this, [this, reason = QString::fromUtf8(e.what())] {
      presenter_.show(MessagePresenter::Kind::Error, qtr("window", "同步到模块已停止：%1").arg(reason));
    });
  }
}

}  // namespace tarnic
