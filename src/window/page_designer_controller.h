#pragma once
// The page designer tab: maps its controls to the PageDesigner and back. The designer reads
// the console's script when the user enters it and writes the script back when the user
// ends the design.

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "designer/page_designer.h"
#include "designer/snapping.h"
#include "window/designer_undo.h"
#include "window/live_sync.h"
#include "window/message_presenter.h"
#include "window/parameter_help.h"
#include "window/tab_console.h"
#include "window/tab_designer.h"

class QAction;
class QMenu;
class QTabWidget;

namespace tarnic {

class LcdScreen;

class PageDesignerController : public QObject {
  Q_OBJECT

 public:
  // Made once the work image is loaded: the simulated screen reads its font layout from
  // it. Sets the screen size from `resolution` at once. `pictureFolder` holds the
  // pictures that the help offers.
  PageDesignerController(const FlashImage& flash, DesignerTab& tab, ConsoleTab& console, QTabWidget& pages,
                         MessagePresenter& presenter, std::filesystem::path pictureFolder, QObject* parent = nullptr);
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

  DesignerUndo& undo() { return *undo_; }
  LiveSync& liveSync() { return *liveSync_; }
  // The editor of a text in place, while it is open.
  QLineEdit* textInPlace() const { return textInPlace_; }

  // The gestures on the screen, in module pixels.
  void screenPressed(QPoint at, Qt::KeyboardModifiers modifiers);
  void screenDragged(QPoint at, Qt::KeyboardModifiers modifiers);
  void screenReleased(QPoint at, Qt::KeyboardModifiers modifiers);
  // A drag ends where it is: one step of the history when it moved anything.
  void endDrag();
  void screenDoubleClicked(QPoint at);
  void screenKey(int key, Qt::KeyboardModifiers modifiers);
  // The edits of the menus and keys.
  void deleteSelected();
  void duplicateSelected();
  void copySelected();
  void paste();
  void bringForward();
  void sendBackward();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void connectHandlers(ConsoleTab& console);
  void showSelection();
  void showParameters();
  void showEntries();
  void noteGlyph(const GlyphUse& use);
  void showLacking();

  // An edit of the page: `change` makes it (false: nothing changed), then it is one step
  // of the history, and the list, the editors, the screen and the module follow.
  void edit(const char* what, const std::function<bool()>& change,
            DesignerUndo::Joins joins = DesignerUndo::Joins::Never);
  // An edit made from `before` to the page as it stands: a step of the history, and the
  // module follows.
  void noteEdit(const QString& text, const PageDesigner::Snapshot& before,
                DesignerUndo::Joins joins = DesignerUndo::Joins::Never);
  void restorePage(const PageDesigner::Snapshot& page);
  // After a change of the page: the list (whole, or the selected caption alone), the
  // editors, the screen and its marks, and the module.
  void showChangedPage(bool wholeList);
  void showMarks();
  void showReadout();
  void showParameterHelp();
  void parameterHelpClicked(int row);
  void makeActions();
  void showContextMenu(QPoint globalPos);
  void setZoom();
  void stepZoom(int step);
  void startTextInPlace();
  void finishTextInPlace(bool take);
  std::vector<PixelBox> otherBoxes() const;

  static constexpr int kFitZoom = 4;  // the zoom list's last item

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
  // A drag on the screen: what it moves, from where, and the page before it.
  struct Drag {
    enum class Kind { None, Move, Resize } kind = Kind::None;
    QPoint from;
    HandleKind handle = HandleKind::TopLeft;
    PageDesigner::Snapshot before;
    PixelBox box;  // the item's box as the drag began
    SnapTargets targets;
    bool moved = false;
    std::vector<int> guideXs, guideYs;
  } drag_;
  std::optional<QPoint> hovered_;
  std::unique_ptr<DesignerUndo> undo_;
  LiveSync* liveSync_ = nullptr;
  ParameterHelp parameterHelp_;
  std::filesystem::path pictureFolder_;
  QLineEdit* textInPlace_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction *deleteAction_ = nullptr, *duplicateAction_ = nullptr, *copyAction_ = nullptr, *pasteAction_ = nullptr,
          *forwardAction_ = nullptr, *backwardAction_ = nullptr;
  int helpShownFor_ = -2;  // the entry whose pictures the help shows
  // The pictures that commands of the page drawn last name and the flash lacks.
  std::vector<int64_t> missingPictures_;
};

}  // namespace tarnic
