#pragma once
// The window's general error handler: an action that fails with an error ends there, and
// the error is shown in a message box. What the action changed before the error stays.

#include <exception>

#include "window/message_presenter.h"

namespace tarnic {

// Wraps `action` for a signal connection.
template <typename Action>
auto guarded(MessagePresenter& presenter, Action action) {
  return [&presenter, action]() {
    try {
      action();
    } catch (const std::exception& e) {
      presenter.show(MessagePresenter::Kind::Error, QString::fromUtf8(e.what()));
    }
  };
}

}  // namespace tarnic
