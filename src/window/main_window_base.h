#pragma once
// What the main windows of both editions share: the workspace they own for their whole life
// (start-up when made, the close steps when closed, shut-down when destroyed), the serial
// component, and the controllers of the console, the uploads, the font editor, the pictures
// and the colour calculator, wired to the tabs each edition builds.

#include <QColor>
#include <QMainWindow>
#include <memory>

#include "window/console_controller.h"
#include "window/edition_profile.h"
#include "window/font_editor.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "window/tab_fonts.h"
#include "window/tab_pictures.h"
#include "window/tab_settings.h"
#include "window/upload_controller.h"
#include "workspace/workspace.h"

class QTabWidget;

namespace tarnic {

class BuildController;
class FirmwareExportController;
class ColorDialogChooser;
class ColourChooser;
class ImageList;
class JobRunner;
class PictureController;
class SerialLink;
class SettingsController;
class WorkGate;

class MainWindowBase : public QMainWindow {
  Q_OBJECT

 public:
  ~MainWindowBase() override;

  const EditionProfile& profile() const { return profile_; }
  Workspace& workspace() { return workspace_; }
  // False when start-up found the workspace unusable and the program is ending.
  bool started() const { return started_; }
  QTabWidget* pageControl() const { return pageControl1_; }
  // The serial link: Comm1, the port over QSerialPort, unless the window was given another.
  SerialLink& comm() { return *comm1_; }
  FontEditor& fontEditor() { return *fontEditor_; }
  UploadController& uploads() { return *upload1_; }
  ConsoleController& console() { return *console1_; }
  // "导出C代码"; nullptr in an edition without it.
  FirmwareExportController* firmwareExport() { return firmware1_; }
  JobRunner& jobs() { return *jobs_; }
  // Puts another colour chooser in place of the dialog (tests); nullptr restores it.
  void setColourChooser(ColourChooser* chooser);

 protected:
  // `presenter` shows every message of the window and must outlive it. `link` stands in
  // for the serial port (tests give the emulated module in their own process); none: Comm1.
  MainWindowBase(std::filesystem::path workspaceRoot, MessagePresenter& presenter, Edition edition,
                 std::unique_ptr<SerialLink> link, QWidget* parent = nullptr);

  // The edition's window and its tabs first, then this: the controllers, their handlers
  // and the start-up steps both editions share, in their order. `systemPorts` lists the
  // serial ports that the system knows of (tests give their own).
  QTabWidget* makePageControl();
  void makeStatusBar();  // StatusBar1, at the foot of the form
  QWidget* addTab(const char* name, const char* caption);
  void setUp(const PortSource& systemPorts);
  void closeEvent(QCloseEvent* event) override;

  Workspace workspace_;
  MessagePresenter& presenter_;
  ImageList* imageList1_ = nullptr;
  ConsoleTab console_{};
  FontsTab fonts_{};
  PicturesTab pictures_{};
  SettingsTab settings_{};

 private:
  const EditionProfile& profile_;
  QTabWidget* pageControl1_ = nullptr;
  std::unique_ptr<SerialLink> givenLink_;
  SerialLink* comm1_ = nullptr;  // Comm1, a child of the window, or the given link
  ConsoleController* console1_ = nullptr;
  UploadController* upload1_ = nullptr;
  FontEditor* fontEditor_ = nullptr;
  JobRunner* jobs_ = nullptr;
  PictureController* pictures1_ = nullptr;
  BuildController* build1_ = nullptr;              // the full edition's "生产全部数据"
  FirmwareExportController* firmware1_ = nullptr;  // the full edition's "导出C代码"
  SettingsController* settings1_ = nullptr;
  std::unique_ptr<WorkGate> gate_;
  ColorDialogChooser* colorDialog1_ = nullptr;
  ColourChooser* colourChooser_ = nullptr;
  bool started_ = false;
};

}  // namespace tarnic
