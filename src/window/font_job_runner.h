#pragma once
// Runs a font job from the window's event loop, a slice at a time, so that the window stays
// live through tens of thousands of glyphs. Meanwhile the actions that would move the job's
// write positions or end its production mode are disabled, the preview follows the latest
// glyph a few dozen times a second, and a label counts "n / total".

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "fonts/font_job.h"
#include "window/message_presenter.h"

class QLabel;
class QWidget;

namespace tarnic {

class FontJobRunner : public QObject {
  Q_OBJECT

 public:
  // `blocked` are the controls disabled while a job runs; `progress` shows its count.
  FontJobRunner(MessagePresenter& presenter, QLabel* progress, std::vector<QWidget*> blocked,
                QObject* parent = nullptr);
  ~FontJobRunner() override;

  void start(std::unique_ptr<FontJob> job);
  // The window is going: the job stops where it is, with what it wrote kept.
  void abandon();
  bool running() const { return job_ != nullptr; }

 signals:
  // The latest glyph is worth showing: throttled while the job runs, and once at its end.
  void showLatest(const FontJob& job);
  void ended();

 private:
  void runSlice();
  void finish();

  MessagePresenter& presenter_;
  QLabel* progress_;
  std::vector<QWidget*> blocked_;
  std::vector<bool> wasEnabled_;
  std::unique_ptr<FontJob> job_;
  QTimer slices_;
  QElapsedTimer sinceShown_;
  uint64_t shownGlyph_ = 0;
};

}  // namespace tarnic
