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

 signals:
  void cellChosen(int column, int row);
};

}  // namespace tarnic
