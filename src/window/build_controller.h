#pragma once
// "生产全部数据": the whole image from the workspace's sources, as `tarnic-cli build` makes
// it, run as a job with the window live: the other jobs and the uploads wait, the progress
// shows the regions done and the current region's count, and the log says of each region
// what was made and what was unchanged.

#include <QObject>
#include <memory>

#include "production/image_build.h"
#include "window/job_runner.h"
#include "window/tab_fonts.h"

namespace tarnic {

class WorkGate;

class BuildController : public QObject {
  Q_OBJECT

 public:
  // `fonts` are the font editor's: the build draws with the faces the window has open.
  BuildController(Workspace& workspace, FontsTab& tab, JobRunner& jobs, FontLibrary& fonts, QObject* parent = nullptr);
  ~BuildController() override;

  // Connects "生产全部数据" to this.
  void connectTab(const WorkGate& gate);
  void buildAll();

 private:
  Workspace& workspace_;
  FontsTab& tab_;
  JobRunner& jobs_;
  FontLibrary& fonts_;
  std::unique_ptr<ImageBuild> build_;  // the build running or run last
  int made_ = 0;                       // its regions made so far
};

}  // namespace tarnic
