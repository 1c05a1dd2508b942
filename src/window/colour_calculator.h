#pragma once
// The group "颜色计算": a 24-bit colour, typed or picked, into the module's 16-bit colour.

#include <QColor>

#include "window/tab_settings.h"

namespace tarnic {

class ColourChooser;

// "转换": Edit4 into Edit5 and hexcolor. A text that is not a colour raises InputError
// before anything changes.
void convertColour(SettingsTab& t);

// "颜色": the chooser starts on `last`; a chosen colour goes into Edit4 and pcolor (not
// converted) and becomes `last`. Cancelling changes nothing.
void pickColour(SettingsTab& t, ColourChooser& chooser, QColor& last);

}  // namespace tarnic
