#pragma once
// The tab "系统设置" (the V3 edition's "帮助与说明") at work: the colour calculator, and where
// the edition has it, the memory allocation computed and stored.

#include <QColor>
#include <QObject>

#include "window/message_presenter.h"
#include "window/tab_settings.h"
#include "workspace/workspace.h"

namespace tarnic {

class ColourChooser;
class WorkGate;

class SettingsController : public QObject {
  Q_OBJECT

 public:
  SettingsController(Workspace& workspace, SettingsTab& tab, MessagePresenter& presenter, ColourChooser& chooser,
                     QObject* parent = nullptr);

  // Connects the tab's buttons to this.
  void connectTab(const WorkGate& gate);
  // Start-up: the stored memory allocation, where the tab shows one.
  void showStored();
  void setColourChooser(ColourChooser& chooser) { chooser_ = &chooser; }

 private:
  Workspace& workspace_;
  SettingsTab& tab_;
  MessagePresenter& presenter_;
  ColourChooser* chooser_;
  QColor lastPickedColour_ = Qt::black;
};

}  // namespace tarnic
