/*
 * Shows Qt's modal colour dialog over the parent widget and turns the invalid colour it gives on
 * cancel into an empty optional.
 */
#include "window/widgets/colour_chooser.h"

#include <QColorDialog>
#include <QWidget>

namespace tarnic {

ColorDialogChooser::ColorDialogChooser(QWidget* parent) : QObject(parent), parent_(parent) {
  setObjectName("ColorDialog1");
}

std::optional<QColor> ColorDialogChooser::choose(const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

}  // namespace tarnic
