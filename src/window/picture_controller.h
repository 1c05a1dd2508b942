#pragma once
// The tab "图形处理" at work: one picture loaded as a preview, or every picture of the
// folder pic converted into the flash image by the walk.

#include <QObject>

#include "pictures/colour_reduction.h"
#include "pictures/picture_conversion.h"
#include "window/edition_profile.h"
#include "window/job_runner.h"
#include "window/message_presenter.h"
#include "window/tab_pictures.h"
#include "workspace/workspace.h"

namespace tarnic {

class WorkGate;

class PictureController : public QObject {
  Q_OBJECT

 public:
  PictureController(Workspace& workspace, PicturesTab& tab, JobRunner& jobs, MessagePresenter& presenter,
                    const EditionProfile& profile, QObject* parent = nullptr);

  // Connects the tab's buttons to this.
  void connectTab(const WorkGate& gate);
  void convertOne();  // "图片处理": the picture whose number "图片编号：" holds
  void produceAll();  // "生产全部图片的数据"

 private:
  void show(const Picture& picture, ColourReduction reduction);
  void log(const std::vector<std::string>& lines, size_t from = 0);
  std::filesystem::path folder() const { return workspace_.root() / "pic"; }

  Workspace& workspace_;
  PicturesTab& tab_;
  JobRunner& jobs_;
  MessagePresenter& presenter_;
  const EditionProfile& profile_;
};

}  // namespace tarnic
