/*
 * Keeps a read-only text table whose callers say (column, row) where Qt says (row, column); the
 * swap happens here and nowhere else. Cells get their item on the first write, so an unwritten
 * cell has none and reads as empty text. Clicks, and row-moving keys once setKeysChoose is on, end
 * in the same cellChosen signal.
 */
#include "window/widgets/string_grid.h"

#include <QKeyEvent>

#include <QHeaderView>

namespace tarnic {

StringGrid::StringGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setColumnAndRowCount(columns, rows);
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) { emit cellChosen(column, row); });
}

void StringGrid::setColumnAndRowCount(int columns, int rows) {
  setColumnCount(columns);
  setRowCount(rows);
}

QString StringGrid::cell(int column, int row) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
  QTableWidgetItem* it = item(row, column);
  if (!it) {
    it = new QTableWidgetItem;
    // The header row and column look fixed, as in a grid of records.
    if (row == 0 || column == 0) it->setBackground(palette().button());
    setItem(row, column, it);
  }
  it->setText(text);
}

// The base class moves the current cell first, and the row before and after is compared. Up in the
// top row therefore chooses nothing, and a current row of -1, meaning no current cell, is never
// sent out.
void StringGrid::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QTableWidget::keyPressEvent(event);
  const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                     event->key() == Qt::Key_PageDown;
  if (keysChoose_ && moves && currentRow() != before && currentRow() >= 0)
    emit cellChosen(currentColumn(), currentRow());
}

}  // namespace tarnic
