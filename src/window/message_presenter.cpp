/*
 * Shows the program's messages as modal Qt boxes titled with the application's display name. Each
 * call blocks until the user answers and reduces the button pressed to a bool or an Answer, so
 * callers never handle Qt's buttons.
 */
#include "window/message_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
  // No is the default button, so Enter pressed without thought does not agree; anything but Yes
  // counts as no.
  return QMessageBox::question(parent_, QApplication::applicationDisplayName(), question,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

MessagePresenter::Answer DialogMessagePresenter::choose(const QString& question, const QString& first,
                                                        const QString& second, const QString& neither) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                  parent_);
  QPushButton* firstButton = box.addButton(first, QMessageBox::AcceptRole);
  QPushButton* secondButton = box.addButton(second, QMessageBox::DestructiveRole);
  QPushButton* neitherButton = box.addButton(neither, QMessageBox::RejectRole);
  box.setDefaultButton(firstButton);
  // Escape and closing the box both count as this button, and so end in Neither.
  box.setEscapeButton(neitherButton);
  box.exec();
  // The box owns its buttons, so these pointers are compared while it still exists.
  if (box.clickedButton() == firstButton) return Answer::First;
  if (box.clickedButton() == secondButton) return Answer::Second;
  return Answer::Neither;
}

}  // namespace tarnic
