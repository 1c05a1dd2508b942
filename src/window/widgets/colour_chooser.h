#pragma once
// ColorDialog1: asks the user for a colour. Tests put a scripted chooser in its place.

#include <QColor>
#include <QObject>
#include <optional>

class QWidget;

namespace tarnic {

class ColourChooser {
 public:
  virtual ~ColourChooser() = default;
  // The chosen colour, or nothing when the user cancelled.
  virtual std::optional<QColor> choose(const QColor& initial) = 0;
};

// The system's colour chooser dialog over `parent`.
class ColorDialogChooser : public QObject, public ColourChooser {
  Q_OBJECT

 public:
  explicit ColorDialogChooser(QWidget* parent);
  std::optional<QColor> choose(const QColor& initial) override;

 private:
  QWidget* parent_;
};

}  // namespace tarnic
