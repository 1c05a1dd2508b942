#include "window/colour_calculator.h"

#include "pictures/gpu_colour.h"
#include "window/widgets/colour_chooser.h"

namespace tarnic {

void convertColour(SettingsTab& t) {
  const uint16_t colour = gpuColourFromHex(t.edit4->text().toStdString());
  t.edit5->setText(QString::number(colour));
  t.hexcolor->setText(QString::fromStdString(gpuColourHexCaption(colour)));
  t.hexcolor->adjustSize();
}

void pickColour(SettingsTab& t, ColourChooser& chooser, QColor& last) {
  const std::optional<QColor> chosen = chooser.choose(last);
  if (!chosen) return;
  last = *chosen;
  t.edit4->setText(
      QString::fromStdString(hexColourText(static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()),
                                           static_cast<uint8_t>(chosen->blue()))));
  QPalette palette = t.pcolor->palette();
  palette.setColor(QPalette::Window, *chosen);
  t.pcolor->setPalette(palette);
}

}  // namespace tarnic
