#include "window/upload_log.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "window/widget_text.h"

namespace tarnic {

void UploadLog::begin(const QString& heading) {
  if (!lines_.empty()) lines_.push_back(QString());
  add(heading);
}

void UploadLog::add(const QString& line) {
  lines_.push_back(line);
  while (lines_.size() > kMostLines) lines_.pop_front();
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
  QScrollBar* bar = text_->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  text_->setPlainText(log_.text());
  // The newest lines stay in sight unless the user scrolled up to read.
  if (atEnd) bar->setValue(bar->maximum());
}

}  // namespace tarnic
