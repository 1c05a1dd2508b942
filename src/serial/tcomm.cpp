/*
 * Cuts the bytes read from the port into deliveries: full pieces go out at once, and a shorter
 * rest waits in pending_ until the quiet timer ends it.
 */
#include "serial/tcomm.h"

#include <QTimer>
#include <utility>

namespace tarnic {

void TComm::gathered(const QByteArray& bytes) {
  pending_ += bytes;
  // An arrival of 10,000 bytes gives two pieces of 4,096 and leaves 1,808 waiting.
  while (pending_.size() >= kLargestDelivery) {
    const QByteArray piece = pending_.left(kLargestDelivery);
    pending_.remove(0, kLargestDelivery);
    deliver(piece);
  }
  if (pending_.isEmpty()) return;
  if (settings_.readIntervalTimeout == 0) {
    deliverPending();
  } else {
    quiet_->start(static_cast<int>(settings_.readIntervalTimeout));  // restarted by every arrival
  }
}

void TComm::deliverPending() {
  if (pending_.isEmpty()) return;
  // pending_ is emptied before the handlers run, so one that calls back in cannot meet the same
  // bytes again.
  deliver(std::exchange(pending_, {}));
}

void TComm::deliver(const QByteArray& piece) {
  if (tap) tap(ChunkFrom::Module, std::string_view(piece.constData(), size_t(piece.size())));
  emit receivedData(piece);
  if (onReceived) onReceived(std::string_view(piece.constData(), size_t(piece.size())));
}

void TComm::failed(const QString& reason) {
  // Closed first, so that the handlers of the loss find the port closed.
  stop();
  emit linkLost(reason);
  if (onLost) onLost(reason.toStdString());
}

}  // namespace tarnic
