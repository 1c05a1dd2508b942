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

 signals:
  // A value was changed by the user (not by setStrings or setValue).
  void stringsChanged();
  // The focus came into the editor or left it; moving between its cells and their
  // in-place editors is neither.
  void entered();
  void exited();

 private:
  bool filling_ = false;
};

}  // namespace tarnic
