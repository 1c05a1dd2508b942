#pragma once
// CategoryButtons2: coloured categories of full-width buttons, one below the other. An
// open category shows its caption upright along its left edge, a folded one only its
// caption across the top; a click on the caption folds or unfolds it.

#include <QColor>
#include <QScrollArea>
#include <QStringList>
#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tarnic {

struct ButtonCategory {
  QString caption;
  QColor colour;
  bool collapsed = false;
  QStringList items;
  // Each item's whole caption for its tool tip, where the item shows a shorter one (none: the
  // item's caption).
  QStringList tips;
};

class CategoryButtons : public QScrollArea {
  Q_OBJECT

 public:
  explicit CategoryButtons(QWidget* parent = nullptr);

  void setCategories(const std::vector<ButtonCategory>& categories);
  int categoryCount() const { return static_cast<int>(categories_.size()); }
  QString categoryCaption(int category) const;
  bool isCollapsed(int category) const;
  void setCollapsed(int category, bool collapsed);
  QPushButton* button(int category, int item) const;  // nullptr when there is none

 signals:
  void buttonClicked(int category, int item, const QString& caption);

 private:
  struct Category {
    QToolButton* header;  // shown while folded
    QWidget* body;        // the upright caption and the buttons, shown while open
    std::vector<QPushButton*> buttons;
  };
  void select(QPushButton* button);

  std::vector<Category> categories_;
  QVBoxLayout* column_;
  QPushButton* selected_ = nullptr;
};

}  // namespace tarnic
