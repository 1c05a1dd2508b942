#include "window/remembered_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <vector>

#include "window/tab_console.h"

namespace tarnic {
namespace {

// An item of the list when it has one of that text; the text typed otherwise.
void choose(QComboBox* combo, const QString& text) {
  if (text.isEmpty()) return;
  const int item = combo->findText(text);
  if (item >= 0) {
    combo->setCurrentIndex(item);
  } else if (combo->isEditable()) {
    combo->setEditText(text);
  }
}

// The upload ticks that are kept: the ticked uploads and "只传改动". "擦除空白扇区" is not kept:
// it erases the module's old data, which a run should ask for each time.
std::vector<QCheckBox*> keptTicks(const ConsoleTab& console) {
  std::vector<QCheckBox*> ticks(console.uploadChecks.begin(), console.uploadChecks.end());
  ticks.push_back(console.changedOnly);
  return ticks;
}

}  // namespace

bool keepsUserSettings() { return !QCoreApplication::organizationName().isEmpty(); }

void restoreRememberedSettings(QMainWindow& window, ConsoleTab& console) {
  if (!keepsUserSettings()) return;
  QSettings settings;
  // A port that is not there now is not put back: the list shows what the system has.
  if (const QString port = settings.value("port").toString(); console.portChooser->findText(port) >= 0) {
    choose(console.portChooser, port);
  }
  choose(console.baudRate, settings.value("baud").toString());
  if (console.receiveDelay && settings.contains("delay"))
    console.receiveDelay->setText(settings.value("delay").toString());
  if (settings.contains("uploads")) {
    const QStringList ticked = settings.value("uploads").toStringList();
    for (QCheckBox* check : keptTicks(console)) {
      if (check) check->setChecked(ticked.contains(check->objectName()));
    }
  }
  if (settings.contains("geometry")) window.restoreGeometry(settings.value("geometry").toByteArray());
}

void saveRememberedSettings(const QMainWindow& window, const ConsoleTab& console) {
  if (!keepsUserSettings()) return;
  QSettings settings;
  settings.setValue("port", console.portChooser->currentText());
  settings.setValue("baud", console.baudRate->currentText());
  if (console.receiveDelay) settings.setValue("delay", console.receiveDelay->text());
  QStringList ticked;
  for (const QCheckBox* check : keptTicks(console)) {
    if (check && check->isChecked()) ticked << check->objectName();
  }
  settings.setValue("uploads", ticked);
  settings.setValue("geometry", window.saveGeometry());
}

}  // namespace tarnic
