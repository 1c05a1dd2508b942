#pragma once
// Runs a production job (a font job, the picture walk) from the window's event loop, a
// slice at a time, so that the window stays live through tens of thousands of glyphs.
// One job at a time: meanwhile the actions that would move the job's write positions or
// end its production mode are disabled.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "flash/stepwise_job.h"
#include "window/message_presenter.h"

class QWidget;

namespace tarnic {

class JobRunner : public QObject {
  Q_OBJECT

 public:
  struct Watch {
    // A few dozen times a second while the job runs, and once at its end.
    std::function<void()> progressed;
    // When the job has ended, normally or on an error; the job still exists.
    std::function<void()> ended;
  };

  // `blocked` are the controls disabled while a job runs.
  JobRunner(MessagePresenter& presenter, std::vector<QWidget*> blocked, QObject* parent = nullptr);
  ~JobRunner() override;

  // Throws Error when a job is running already.
  void start(std::unique_ptr<StepwiseJob> job, Watch watch);
  // The window is going: the job stops where it is, with what it wrote kept.
  void abandon();
  bool running() const { return job_ != nullptr; }

 signals:
  void started();
  void ended();

 private:
  void runSlice();
  void finish();

  MessagePresenter& presenter_;
  std::vector<QWidget*> blocked_;
  std::vector<bool> wasEnabled_;
  std::unique_ptr<StepwiseJob> job_;
  Watch watch_;
  QTimer slices_;
  QElapsedTimer sinceProgress_;
};

}  // namespace tarnic
