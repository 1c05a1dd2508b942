#pragma once
// ve: a two-column table of keys and values; keys are fixed, values are edited in place.

#include <QStringList>
#include <QTableWidget>

namespace tarnic {

class ValueListEditor : public QTableWidget {
  Q_OBJECT

 public:
  explicit ValueListEditor(QWidget* parent = nullptr);

  // Lines "key=value", one a row.
  void setStrings(const QStringList& keyValues);
  QStringList strings() const;
  QString key(int row) const;
  QString value(int row) const;
  void setValue(int row, const QString& value);
  // The editor itself or one of its in-place editors: where the focus is while a value is
  // being edited.
  bool holds(const QWidget* widget) const { return widget && (widget == this || isAncestorOf(widget)); }

 signals:
  // A value was changed by the user (not by setStrings or setValue).
  void stringsChanged();

 private:
  bool filling_ = false;
};

}  // namespace tarnic
