/*
 * Holds "key=value" lines as table rows and joins them again on request. Typing runs from the
 * delegate's line editor through commitData into the table item, whose itemChanged becomes
 * stringsChanged. Code that fills the table raises filling_ around its writes, which keeps that
 * signal for the user's edits.
 */
#include "window/widgets/value_list_editor.h"

#include "window/widget_text.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace tarnic {
namespace {

// A value takes each keystroke at once, not only when its editor closes, so that what
// depends on it follows the typing.
class KeystrokeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // textEdited comes from typing only, not from setText, so loading a value into the editor
      // commits nothing. The cast is needed because createEditor is const while the signal is not.
      connect(line, &QLineEdit::textEdited, this,
              [this, line] { emit const_cast<KeystrokeDelegate*>(this)->commitData(line); });
    }
    return editor;
  }
};

}  // namespace

ValueListEditor::ValueListEditor(QWidget* parent) : QTableWidget(0, 2, parent) {
  setHorizontalHeaderLabels({qtr("form", "参数"), qtr("form", "值")});
  verticalHeader()->hide();
  setColumnWidth(0, 60);
  setColumnWidth(1, 147);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new KeystrokeDelegate(this));
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_ && item->column() == 1) emit stringsChanged();
  });
}

// Each line is split at its first '=': "a=b=c" gives key "a" and value "b=c". A line without one
// becomes a key with an empty value, so "a" comes back from strings() as "a=".
void ValueListEditor::setStrings(const QStringList& keyValues) {
  filling_ = true;
  setRowCount(static_cast<int>(keyValues.size()));
  for (int row = 0; row < keyValues.size(); ++row) {
    const QString& line = keyValues[row];
    const qsizetype eq = line.indexOf('=');
    auto* keyItem = new QTableWidgetItem(eq < 0 ? line : line.left(eq));
    // Leaving out the editable flag is what fixes the key; the value item keeps Qt's default flags
    // and can be edited.
    keyItem->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, keyItem);
    setItem(row, 1, new QTableWidgetItem(eq < 0 ? QString() : line.mid(eq + 1)));
  }
  filling_ = false;
}

QStringList ValueListEditor::strings() const {
  QStringList out;
  for (int row = 0; row < rowCount(); ++row) out << key(row) + '=' + value(row);
  return out;
}

QString ValueListEditor::key(int row) const {
  const QTableWidgetItem* it = item(row, 0);
  return it ? it->text() : QString();
}

QString ValueListEditor::value(int row) const {
  const QTableWidgetItem* it = item(row, 1);
  return it ? it->text() : QString();
}

void ValueListEditor::setValue(int row, const QString& value) {
  // A row without a value item, such as one out of range, is left alone.
  if (QTableWidgetItem* it = item(row, 1)) {
    filling_ = true;
    it->setText(value);
    filling_ = false;
  }
}

}  // namespace tarnic
