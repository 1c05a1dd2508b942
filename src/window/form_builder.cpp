#include "window/form_builder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnic::form {

QPushButton* button(QWidget* parent, const char* name, QRect place, const char* caption) {
  return placed(new QPushButton(text(caption), parent), name, place);
}

QLabel* label(QWidget* parent, const char* name, QPoint at, const char* caption) {
  auto* l = placed(new QLabel(text(caption), parent), name);
  l->move(at);
  l->adjustSize();
  return l;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect place, const char* textValue) {
  return placed(new QLineEdit(text(textValue), parent), name, place);
}

QCheckBox* check(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* c = placed(new QCheckBox(text(caption), parent), name, place);
  // The host's fonts may be wider than the form's: never cut a caption short.
  if (*caption) c->resize(std::max(place.width(), c->sizeHint().width()), place.height());
  return c;
}

QRadioButton* radio(QWidget* parent, const char* name, QPoint at, const char* caption) {
  auto* r = placed(new QRadioButton(text(caption), parent), name);
  r->move(at);
  r->adjustSize();
  return r;
}

QGroupBox* group(QWidget* parent, const char* name, QRect place, const char* caption) {
  return placed(new QGroupBox(text(caption), parent), name, place);
}

QPlainTextEdit* memo(QWidget* parent, const char* name, QRect place, const QStringList& textLines) {
  auto* m = placed(new QPlainTextEdit(parent), name, place);
  m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // A memo has no scroll bars unless the form gives it one.
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each line ends in a line break, as a memo's lines always do.
  m->setPlainText(textLines.isEmpty() ? QString() : textLines.join('\n') + '\n');
  return m;
}

QComboBox* combo(QWidget* parent, const char* name, QRect place, const QStringList& items, const char* textValue) {
  auto* c = placed(new QComboBox(parent), name, place);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  c->setCurrentIndex(-1);
  c->setEditText(text(textValue));
  return c;
}

QFrame* panel(QWidget* parent, const char* name, QRect place) {
  auto* p = placed(new QFrame(parent), name, place);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return p;
}

QLabel* image(QWidget* parent, const char* name, QRect place) {
  auto* l = placed(new QLabel(parent), name, place);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

void align(QWidget* parent, Qt::Orientation direction, std::initializer_list<Aligned> panels) {
  QBoxLayout* layout = direction == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(parent))
                                                   : static_cast<QBoxLayout*>(new QVBoxLayout(parent));
  flush(layout);
  for (const Aligned& p : panels) {
    if (p.size > 0 && direction == Qt::Horizontal) p.widget->setFixedWidth(p.size);
    if (p.size > 0 && direction == Qt::Vertical) p.widget->setFixedHeight(p.size);
    layout->addWidget(p.widget, p.size > 0 ? 0 : 1);
  }
}

void addLine(QPlainTextEdit* memo, const QString& line) {
  QTextCursor end(memo->document());
  end.movePosition(QTextCursor::End);
  const bool lastLineEnded = memo->document()->lastBlock().text().isEmpty();
  end.insertText((lastLineEnded ? QString() : QString('\n')) + line + '\n');
  memo->ensureCursorVisible();
}

int lineCount(const QPlainTextEdit* memo) {
  const QTextDocument* d = memo->document();
  return d->blockCount() - (d->lastBlock().text().isEmpty() ? 1 : 0);
}

QStringList lines(std::initializer_list<const char*> utf8) {
  QStringList out;
  for (const char* l : utf8) out << text(l);
  return out;
}

int selectedItem(const QComboBox* combo) {
  const int i = combo->currentIndex();
  return i >= 0 && combo->itemText(i) == combo->currentText() ? i : -1;
}

}  // namespace tarnic::form
