/*
 * Two actions share the hex field: one turns its text into the 16-bit colour, shown in decimal and
 * as a hex caption; the other fills it from the chooser, leaving the conversion to a separate
 * call.
 */
#include "window/colour_calculator.h"

#include "pictures/gpu_colour.h"
#include "window/widgets/colour_chooser.h"

namespace tarnic {

void convertColour(SettingsTab& t) {
  const uint16_t colour = gpuColourFromHex(t.hexColour->text().toStdString());
  t.gpuColour->setText(QString::number(colour));
  t.gpuColourHex->setText(QString::fromStdString(gpuColourHexCaption(colour)));
  t.gpuColourHex->adjustSize();
}

void pickColour(SettingsTab& t, ColourChooser& chooser, QColor& last) {
  const std::optional<QColor> chosen = chooser.choose(last);
  if (!chosen) return;
  last = *chosen;
  t.hexColour->setText(
      QString::fromStdString(hexColourText(static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()),
                                           static_cast<uint8_t>(chosen->blue()))));
  // palette() is read-only, so a copy is changed and set back.
  QPalette palette = t.pickedColour->palette();
  palette.setColor(QPalette::Window, *chosen);
  t.pickedColour->setPalette(palette);
}

}  // namespace tarnic
