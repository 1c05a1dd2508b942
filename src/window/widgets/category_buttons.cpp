/*
 * Shows categories of entries in a scrolling column, each as a header and a body of which one is
 * visible at a time. setCategories() replaces everything and wires the clicks: the header unfolds
 * a category, the upright caption in the body folds it, and an entry becomes the selected one
 * before buttonClicked goes out. Clicks carry category and item indices that hold until the next
 * setCategories(), which deletes the widgets that captured them.
 */
#include "window/widgets/category_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarnic {
namespace {

// A category's caption written upright, bottom to top; a click on it folds the category.
class VerticalCaption : public QAbstractButton {
 public:
  VerticalCaption(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  // Width and height change places because the text is turned: the font's height gives the width,
  // the caption's length the height, with 6 pixels to spare at each end.
  QSize sizeHint() const override {
    const QFontMetrics m(font());
    return {m.height() + 6, m.horizontalAdvance(text()) + 12};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // With the origin at the bottom left and a turn of -90 degrees, x runs up the widget and y to
    // the right. The rectangle is therefore height() long and width() high, less the 6 pixels left
    // free at the bottom.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(6, 0, height() - 6, width()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }
};

// Both styles have the same padding and border, so the caption does not shift on selection and the
// room that fit() works out holds for either.
const char* kButtonStyle =
    "QPushButton { background: white; border: 1px solid #c8c8c8; text-align: left; padding: 3px; }";
const char* kSelectedStyle =
    "QPushButton { background: rgb(230,230,230); border: 1px solid #a0a0a0; text-align: left; padding: 3px; }";

// An entry whose caption is drawn a little smaller when it would not fit its width, so that
// the long ones ("圆角实心方框:CBOF(暂不支持)") are read whole. The size goes into its style
// sheet, which a widget's own font does not override.
class FittingButton : public QPushButton {
 public:
  explicit FittingButton(const QString& caption) : QPushButton(caption) {
    setToolTip(caption);
    // As wide as the column, not as its caption: the caption fits itself to the width.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
  }
  // Only the pointer is kept, so `look` must outlive the button, as a string literal does.
  void setLook(const char* look) {
    look_ = look;
    fit();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPushButton::resizeEvent(event);
    fit();
  }

 private:
  // Starts from the application's font each time, not from the size set before, so a caption grows
  // back when the column widens. It shrinks in steps of half a point and stops at 6 points even if
  // the text is still too long. At a width of 120 the room is 112: 3 pixels of padding and 1 of
  // border go on each side. A font sized in pixels reports -1 points and is left as it is.
  void fit() {
    QFont fitting = QApplication::font(this);
    const double full = fitting.pointSizeF();
    const int room = width() - 8;  // the style's padding and border
    while (fitting.pointSizeF() > 6 && QFontMetrics(fitting).horizontalAdvance(text()) > room) {
      fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
    }
    QString sheet = QString::fromUtf8(look_);
    if (fitting.pointSizeF() < full) sheet += QString(" QPushButton { font-size: %1pt; }").arg(fitting.pointSizeF());
    // Setting a style sheet restyles the button, so an unchanged one is not set again on each
    // resize.
    if (sheet != styleSheet()) setStyleSheet(sheet);
  }

  const char* look_ = "";
};

}  // namespace

CategoryButtons::CategoryButtons(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(1);
  // This stretch stays the last item and takes the spare height; categories are inserted before
  // it, at count() - 1, so they gather at the top.
  column_->addStretch(1);
  setWidget(content);
}

void CategoryButtons::setCategories(const std::vector<ButtonCategory>& categories) {
  // Deleting the body deletes its caption and entries too, so selected_ would dangle if it were
  // not cleared below.
  for (Category& c : categories_) {
    delete c.header;
    delete c.body;
  }
  categories_.clear();
  selected_ = nullptr;

  for (const ButtonCategory& wanted : categories) {
    Category c;
    const QString colour = wanted.colour.name();
    c.header = new QToolButton;
    c.header->setText(wanted.caption);
    c.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c.header->setStyleSheet(QString("QToolButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                                    " stop:1 white); border: 1px solid #b0b0b0; font-weight: bold; padding: 3px; }")
                                .arg(colour));
    c.body = new QWidget;
    // The name limits the style to the body itself; a plain QWidget rule would reach the widgets
    // inside it as well.
    c.body->setObjectName("category");
    c.body->setStyleSheet(
        QString("QWidget#category { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 white);"
                " border: 1px solid #b0b0b0; }")
            .arg(colour));
    auto* row = new QHBoxLayout(c.body);
    row->setContentsMargins(1, 1, 2, 1);
    row->setSpacing(2);
    auto* caption = new VerticalCaption(wanted.caption, c.body);
    row->addWidget(caption);
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 1, 0, 1);
    buttons->setSpacing(1);
    row->addLayout(buttons, 1);
    const int categoryIndex = static_cast<int>(categories_.size());
    for (int i = 0; i < wanted.items.size(); ++i) {
      auto* b = new FittingButton(wanted.items[i]);
      // The tips may be fewer than the items: an entry without one keeps its caption as the tool
      // tip.
      if (i < wanted.tips.size()) b->setToolTip(wanted.tips[i]);
      b->setLook(kButtonStyle);
      // A click takes the focus from the editors of the entry, so that they count as left.
      b->setFocusPolicy(Qt::ClickFocus);
      buttons->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, b, categoryIndex, i] {
        select(b);
        emit buttonClicked(categoryIndex, i, b->text());
      });
      c.buttons.push_back(b);
    }
    buttons->addStretch(1);
    connect(caption, &QAbstractButton::clicked, this, [this, categoryIndex] { setCollapsed(categoryIndex, true); });
    column_->insertWidget(column_->count() - 1, c.header);
    column_->insertWidget(column_->count() - 1, c.body);
    connect(c.header, &QToolButton::clicked, this,
            [this, categoryIndex] { setCollapsed(categoryIndex, !isCollapsed(categoryIndex)); });
    categories_.push_back(c);
    // Must follow the push_back, because setCollapsed() looks the category up in categories_.
    setCollapsed(categoryIndex, wanted.collapsed);
  }
}

QString CategoryButtons::categoryCaption(int category) const {
  return category >= 0 && category < categoryCount() ? categories_[size_t(category)].header->text() : QString();
}

bool CategoryButtons::isCollapsed(int category) const {
  // isHidden() tells whether the body itself was hidden, so the answer is right even while the
  // whole window is not yet shown.
  return category >= 0 && category < categoryCount() && categories_[size_t(category)].body->isHidden();
}

void CategoryButtons::setCollapsed(int category, bool collapsed) {
  if (category < 0 || category >= categoryCount()) return;
  Category& c = categories_[size_t(category)];
  c.body->setHidden(collapsed);
  c.header->setHidden(!collapsed);
  // The header is seen only while the category is folded, so its arrow never needs to point down.
  c.header->setArrowType(Qt::RightArrow);
}

QPushButton* CategoryButtons::button(int category, int item) const {
  if (category < 0 || category >= categoryCount()) return nullptr;
  const auto& buttons = categories_[size_t(category)].buttons;
  return item >= 0 && item < int(buttons.size()) ? buttons[size_t(item)] : nullptr;
}

// `button` must be one of the entries made in setCategories(), not null: the casts rely on it. The
// old entry is reset first, so selecting the same one again leaves it marked.
void CategoryButtons::select(QPushButton* button) {
  if (selected_) static_cast<FittingButton*>(selected_)->setLook(kButtonStyle);
  selected_ = button;
  static_cast<FittingButton*>(selected_)->setLook(kSelectedStyle);
}

}  // namespace tarnic
