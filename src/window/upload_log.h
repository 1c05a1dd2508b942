#pragma once
// What each upload said of itself: the plan, the warnings, why a record was set aside, the
// progress lines and the summary. The receive log cuts its oldest text when it grows long;
// this log keeps every upload of the run (up to a bound far beyond a day's work), and the
// console tab's "上传记录" shows it in a window of its own, selectable and copyable.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

class QPlainTextEdit;

namespace tarnic {

class UploadLog {
 public:
  // A new upload: a line with the time, the port and the speed, then its lines.
  void begin(const QString& heading);
  void add(const QString& line);
  QString text() const;
  bool empty() const { return lines_.empty(); }
  // Every line added since the log began, also those dropped since; the lines from number
  // `first` of them on that the log still holds.
  uint64_t added() const { return added_; }
  uint64_t dropped() const { return added_ - lines_.size(); }
  std::vector<QString> linesFrom(uint64_t first) const;

 private:
  // The oldest uploads go first once the log holds this many lines.
  static constexpr size_t kMostLines = 200000;
  std::deque<QString> lines_;
  uint64_t added_ = 0;
};

// The window of the upload log (objectName "UploadLogWindow"): the text ("UploadLogText"),
// "复制全部" ("CopyUploadLog") and "关闭". It shows the log as it is when opened and follows
// it while open.
class UploadLogWindow : public QDialog {
  Q_OBJECT

 public:
  UploadLogWindow(const UploadLog& log, QWidget* parent);
  // Shows the lines added since it last looked (called as lines arrive, while it is open),
  // leaving the view where the user scrolled it unless it was at the end.
  void refresh();

 private:
  const UploadLog& log_;
  QPlainTextEdit* text_;
  uint64_t shown_ = 0;    // the log's lines shown so far
  uint64_t dropped_ = 0;  // those of them the log had dropped, and the window too
};

}  // namespace tarnic
