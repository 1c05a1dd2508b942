#pragma once
// The page designer tab: maps its controls to the PageDesigner and back. The designer reads
// the console's script when the user enters it and writes the script back when the user
// ends the design.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "designer/page_designer.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "window/tab_designer.h"

class QTabWidget;

namespace tarnic {

class LcdScreen;

class PageDesignerController : public QObject {
  Q_OBJECT

 public:
  // Made once the work image is loaded: the simulated screen reads its font layout from
  // it. Sets the screen size from `resolution` at once.
  PageDesignerController(const FlashImage& flash, DesignerTab& tab, ConsoleTab& console, QTabWidget& pages,
                         MessagePresenter& presenter, QObject* parent = nullptr);
  ~PageDesignerController() override;

  PageDesigner& designer() { return *designer_; }
  // Asks for the file that the screen is saved to; an empty name cancels. Tests put their
  // own in place of the file dialog.
  void setScreenFileChooser(std::function<QString()> chooser) { chooseScreenFile_ = std::move(chooser); }

  void enter();
  void importScript();
  void drawList();
  // The fonts in the image may have changed (a font job ended): the page is drawn again and
  // its missing glyphs listed anew. A command the screen cannot draw was said when the list
  // was drawn by the user; it is not said again here.
  void drawAgain();
  void endDesign();
  void pickCommand(const QString& caption);
  void selectEntry(int index);
  void refreshCommandText();
  void setResolution();
  void centreScreen();
  void commandTextChanged(const QString& text);
  void parametersChanged();
  void saveScreen();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void connectHandlers(ConsoleTab& console);
  void showSelection();
  void showParameters();
  void showEntries();
  void noteGlyph(const GlyphUse& use);
  void showLacking();

  DesignerTab& tab_;
  QPlainTextEdit* sendArea_;
  QWidget* consolePage_;
  QTabWidget& pages_;
  MessagePresenter& presenter_;
  QPointer<LcdScreen> lcd_;
  std::unique_ptr<PageDesigner> designer_;
  std::function<QString()> chooseScreenFile_;
  // The characters of the page drawn last that lack a glyph of their size, each once.
  std::vector<GlyphUse> lacking_;
  QString helpShown_;  // the syntax help without them
  bool lackingShown_ = false;
};

}  // namespace tarnic
