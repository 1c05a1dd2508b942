#pragma once
// Small helpers that place the window's controls where the form says: each takes the
// parent, the control's objectName, its place in device-independent pixels and its text.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace tarnic::form {

// Source texts are UTF-8.
inline QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The captions of the form are marked TR_NOOP("form", …) where they are written and
// translated here, in the language of the program: whole, or with the shorter variants a
// translation may give (Qt Linguist's length variants, for a control that knows its room).
QString formText(const char* source);
QString formTextVariants(const char* source);
// A caption that fits `room` pixels in `font`: a translation may hold shorter variants of
// itself (Qt Linguist's length variants) and the first that fits is taken, else the last.
QString fitting(const QString& caption, const QFont& font, int room);
// The whole caption (its first variant) when `shown` is a shorter one, else an empty string.
QString fullWhenShortened(const QString& caption, const QString& shown);
// The shortest variant of a caption.
QString shortest(const QString& caption);

// Gives `w` its objectName and, when `place` is valid, its place in the parent.
template <typename W>
W* placed(W* w, const char* name, QRect place = {}) {
  w->setObjectName(QString::fromLatin1(name));
  if (place.isValid()) w->setGeometry(place);
  return w;
}

QPushButton* button(QWidget* parent, const char* name, QRect place, const char* caption);
// A button's whole caption, also where it shows a shorter one: for the messages that name it.
QString wholeCaption(const QAbstractButton* button);
// A label sized to its text, at `at`.
QLabel* label(QWidget* parent, const char* name, QPoint at, const char* caption);
QLineEdit* edit(QWidget* parent, const char* name, QRect place, const char* textValue);
// Moves a label that would run into the field it names to the left, so that it ends just
// before it: the host's fonts may be wider than the form's.
void keepLeftOf(QLabel* label, const QWidget* field);
QCheckBox* check(QWidget* parent, const char* name, QRect place, const char* caption);
QRadioButton* radio(QWidget* parent, const char* name, QPoint at, const char* caption);
QGroupBox* group(QWidget* parent, const char* name, QRect place, const char* caption);
// A multi-line text holding `lines`.
QPlainTextEdit* memo(QWidget* parent, const char* name, QRect place, const QStringList& lines);
// An editable drop-down list: `items`, no item selected and `textValue` in its edit field.
QComboBox* combo(QWidget* parent, const char* name, QRect place, const QStringList& items, const char* textValue);
// A plain raised panel.
QFrame* panel(QWidget* parent, const char* name, QRect place = {});

// Adds a line to a memo whose lines each end in a line break, as its own lines do.
void addLine(QPlainTextEdit* memo, const QString& line);
// The lines of such a memo (the empty end after the last line break not counted).
int lineCount(const QPlainTextEdit* memo);
// Translated, as captions are.
QStringList lines(std::initializer_list<const char*> utf8);

// An image control: a fixed area that a picture is drawn into from its top-left corner.
QLabel* image(QWidget* parent, const char* name, QRect place);

// Panels aligned in their parent, one after another along `direction`: each with a size
// (its width across a row, its height down a column) keeps it, the one of size 0 takes
// the rest.
struct Aligned {
  QWidget* widget;
  int size;
};
void align(QWidget* parent, Qt::Orientation direction, std::initializer_list<Aligned> panels);

// A layout whose children touch each other and its edges, as panels aligned in a form do.
template <typename Layout>
Layout* flush(Layout* layout) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// The index of the item that a drop-down list shows, or -1 when its text was typed and
// matches no item.
int selectedItem(const QComboBox* combo);

}  // namespace tarnic::form
