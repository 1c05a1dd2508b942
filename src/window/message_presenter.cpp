#include "window/message_presenter.h"

#include <QApplication>
#include <QMessageBox>

namespace tarnic {

void DialogMessagePresenter::show(Kind kind, const QString& text) {
  const QString title = QApplication::applicationDisplayName();
  if (kind == Kind::Error) {
    QMessageBox::critical(parent_, title, text);
  } else {
    QMessageBox::information(parent_, title, text);
  }
}

bool DialogMessagePresenter::ask(const QString& question) {
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace tarnic
