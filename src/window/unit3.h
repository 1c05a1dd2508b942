#pragma once
// TForm3, the main window of tarnic. It owns the workspace for its whole life: start-up
// runs when it is created, the close steps when the user closes it, shut-down when it is
// destroyed.

#include <QColor>
#include <QMainWindow>

#include "link/tcomm.h"
#include "window/console_controller.h"
#include "window/font_editor.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "window/tab_designer.h"
#include "window/tab_fonts.h"
#include "window/tab_pictures.h"
#include "window/tab_settings.h"
#include "window/upload_controller.h"
#include "workspace/workspace.h"

class QTabWidget;

namespace tarnic {

class ColorDialogChooser;
class JobRunner;
class PictureController;
class ColourChooser;
class ImageList;
class PageDesignerController;

class TForm3 : public QMainWindow {
  Q_OBJECT

 public:
  // `presenter` shows every message of the window and must outlive it.
  // `systemPorts` lists the serial ports that the system knows of (tests give their own).
  TForm3(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts = systemSerialPorts,
         QWidget* parent = nullptr);
  ~TForm3() override;

  Workspace& workspace() { return workspace_; }
  // False when start-up found the workspace unusable and the program is ending.
  bool started() const { return started_; }
  QTabWidget* pageControl() const { return pageControl1_; }
  TComm& comm() { return *comm1_; }
  FontEditor& fontEditor() { return *fontEditor_; }
  JobRunner& jobs() { return *jobs_; }
  PageDesignerController& pageDesigner() { return *pageDesigner_; }
  // Puts another colour chooser in place of the dialog (tests); nullptr restores it.
  void setColourChooser(ColourChooser* chooser);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildForm();
  void connectHandlers();
  void startUp(const PortSource& systemPorts);

  Workspace workspace_;
  MessagePresenter& presenter_;
  ImageList* imageList1_ = nullptr;
  TComm* comm1_ = nullptr;
  ConsoleController* console1_ = nullptr;
  UploadController* upload1_ = nullptr;
  FontEditor* fontEditor_ = nullptr;
  JobRunner* jobs_ = nullptr;
  PictureController* pictures1_ = nullptr;
  PageDesignerController* pageDesigner_ = nullptr;
  ColorDialogChooser* colorDialog1_ = nullptr;
  ColourChooser* colourChooser_ = nullptr;
  QColor lastPickedColour_ = Qt::black;
  QTabWidget* pageControl1_ = nullptr;
  ConsoleTab console_{};
  DesignerTab designer_{};
  FontsTab fonts_{};
  PicturesTab pictures_{};
  SettingsTab settings_{};
  bool started_ = false;
};

}  // namespace tarnic
