#pragma once
// sg1, sg2: a grid of text cells addressed as (column, row), with the first row and the
// first column fixed as headers.

#include <QTableWidget>

namespace tarnic {

class StringGrid : public QTableWidget {
  Q_OBJECT

 public:
  StringGrid(int columns, int rows, QWidget* parent = nullptr);

  void setColumnAndRowCount(int columns, int rows);
  QString cell(int column, int row) const;
  void setCell(int column, int row, const QString& text);
  // The arrow keys and Page Up/Down choose the row they move to, as a click does.
  void setKeysChoose(bool on) { keysChoose_ = on; }

 signals:
  void cellChosen(int column, int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool keysChoose_ = false;
};

}  // namespace tarnic
