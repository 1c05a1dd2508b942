#include "window/form_builder.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace tarnic::form {
namespace {

// Qt Linguist separates the length variants of a translation with this character.
constexpr QChar kVariantSeparator(0x9c);

constexpr const char* kWholeCaption = "wholeCaption";

// Shows the caption that fits the control, and the whole of it as a tool tip when that is
// a shortened one.
template <typename W>
W* captioned(W* w, const QString& caption, int room) {
  const QString shown = fitting(caption, w->font(), room);
  w->setText(shown);
  const QString full = fullWhenShortened(caption, shown);
  if (!full.isEmpty()) {
    w->setToolTip(full);
    w->setProperty(kWholeCaption, full);
  }
  return w;
}

// Room for the text of a control of `width`, leaving its frame and margins.
constexpr int kButtonMargins = 8;

// The Chinese captions that the host's fonts make wider than their controls, with the short
// form they show then (the whole in the tool tip), as a translation gives its length variants.
QString withChineseShortForm(const char* source, const QString& text) {
  struct ShortForm {
    const char* whole;
    const char* shortForm;
  };
  static constexpr ShortForm kShortForms[] = {
      {"生产16点阵GBK字体", "生产16点阵GBK"},
      {"生产24点阵GBK字体", "生产24点阵GBK"},
      {"生产32点阵GBK字体", "生产32点阵GBK"},
  };
  if (text != QString::fromUtf8(source)) return text;  // a translation, with its own variants
  for (const ShortForm& f : kShortForms) {
    if (std::strcmp(f.whole, source) == 0) return text + kVariantSeparator + QString::fromUtf8(f.shortForm);
  }
  return text;
}

}  // namespace

QString formTextVariants(const char* source) {
  return withChineseShortForm(source, QCoreApplication::translate("form", source));
}
QString formText(const char* source) { return formTextVariants(source).section(kVariantSeparator, 0, 0); }

QString fitting(const QString& caption, const QFont& font, int room) {
  const QStringList variants = caption.split(kVariantSeparator);
  const QFontMetrics metrics(font);
  for (const QString& v : variants) {
    if (metrics.horizontalAdvance(v) <= room) return v;
  }
  return variants.last();
}

QString shortest(const QString& caption) { return caption.section(kVariantSeparator, -1); }

QString fullWhenShortened(const QString& caption, const QString& shown) {
  const QString full = caption.section(kVariantSeparator, 0, 0);
  return full == shown ? QString() : full;
}

QPushButton* button(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* b = placed(new QPushButton(parent), name, place);
  return captioned(b, formTextVariants(caption), place.width() - kButtonMargins);
}

QString wholeCaption(const QAbstractButton* button) {
  const QVariant whole = button->property(kWholeCaption);
  return whole.isValid() ? whole.toString() : button->text();
}

QLabel* label(QWidget* parent, const char* name, QPoint at, const char* caption) {
  // A label takes the room its text needs, so the shortest variant keeps it off its
  // neighbours.
  auto* l = placed(new QLabel(parent), name);
  captioned(l, formTextVariants(caption), 0);
  l->move(at);
  l->adjustSize();
  return l;
}

void keepLeftOf(QLabel* label, const QWidget* field) {
  const int overlap = label->geometry().right() - field->x() + 2;
  if (overlap > 0) label->move(std::max(0, label->x() - overlap), label->y());
}

QLineEdit* edit(QWidget* parent, const char* name, QRect place, const char* textValue) {
  return placed(new QLineEdit(text(textValue), parent), name, place);
}

QCheckBox* check(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* c = placed(new QCheckBox(parent), name, place);
  // The box and its gap take about 20 pixels before the text.
  captioned(c, formTextVariants(caption), place.width() - 20);
  // The host's fonts may be wider than the form's: never cut a caption short.
  if (*caption) c->resize(std::max(place.width(), c->sizeHint().width()), place.height());
  return c;
}

QRadioButton* radio(QWidget* parent, const char* name, QPoint at, const char* caption) {
  auto* r = placed(new QRadioButton(parent), name);
  captioned(r, formTextVariants(caption), 0);
  r->move(at);
  r->adjustSize();
  return r;
}

QGroupBox* group(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* g = placed(new QGroupBox(parent), name, place);
  const QString whole = formTextVariants(caption);
  const QString title = fitting(whole, g->font(), place.width() - 2 * kButtonMargins);
  g->setTitle(title);
  if (const QString full = fullWhenShortened(whole, title); !full.isEmpty()) g->setToolTip(full);
  return g;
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
  for (const char* l : utf8) out << formText(l);
  return out;
}

int selectedItem(const QComboBox* combo) {
  const int i = combo->currentIndex();
  return i >= 0 && combo->itemText(i) == combo->currentText() ? i : -1;
}

}  // namespace tarnic::form
