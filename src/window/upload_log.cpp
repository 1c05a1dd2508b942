/*
 * Keeps the log as a queue with a running total, so a line's number is its place among all lines
 * ever added and stays the same when older ones are dropped. The window copies the log into its
 * text box and remembers up to which number it has shown; a refresh then removes from the top what
 * the log dropped and appends what is new. The log does not announce its lines: whoever adds them
 * calls refresh().
 */
#include "window/upload_log.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "window/widget_text.h"

namespace tarnic {

void UploadLog::begin(const QString& heading) {
  if (!lines_.empty()) add(QString());
  add(heading);
}

void UploadLog::add(const QString& line) {
  lines_.push_back(line);
  ++added_;
  while (lines_.size() > kMostLines) lines_.pop_front();
}

// Turns line numbers into places in the queue: with 50 lines dropped, `first` = 30 starts at place
// 0 and `first` = 60 at place 10. `first` must not exceed added().
std::vector<QString> UploadLog::linesFrom(uint64_t first) const {
  const uint64_t oldestHeld = dropped();
  const uint64_t from = std::max(first, oldestHeld) - oldestHeld;
  return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

QString UploadLog::text() const {
  QString all;
  for (const QString& line : lines_) all += line + '\n';
  return all;
}

UploadLogWindow::UploadLogWindow(const UploadLog& log, QWidget* parent) : QDialog(parent), log_(log) {
  setObjectName("UploadLogWindow");
  setWindowTitle(qtr("window", "上传记录"));
  resize(720, 420);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("UploadLogText");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlaceholderText(qtr("window", "本次运行还没有上传"));
  auto* copy = new QPushButton(qtr("window", "复制全部"), this);
  copy->setObjectName("CopyUploadLog");
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(log_.text()); });
  auto* close = new QPushButton(qtr("window", "关闭"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  refresh();
}

void UploadLogWindow::refresh() {
  if (log_.added() == shown_) return;
  QScrollBar* bar = text_->verticalScrollBar();
  // Read before the text changes, since removing and appending lines moves the bar's range.
  const bool atEnd = bar->value() == bar->maximum();
  const int kept = bar->value();
  // The window holds what the log holds: the lines the log dropped go from its top too.
  const uint64_t gone = log_.dropped() - dropped_;
  if (gone >= shown_ - dropped_) {
    text_->clear();
  } else if (gone > 0) {
    QTextCursor top(text_->document());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(gone));
    top.removeSelectedText();
  }
  dropped_ = log_.dropped();
  for (const QString& line : log_.linesFrom(shown_)) text_->appendPlainText(line);
  shown_ = log_.added();
  // The newest lines stay in sight unless the user scrolled up to read.
  bar->setValue(atEnd ? bar->maximum() : kept);
}

}  // namespace tarnic
