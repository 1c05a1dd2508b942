// The page designer's edits of whole entries: delete, duplicate, copy and paste, drawing
// order; their keys and menus; undo and redo; and the help that offers a parameter's values.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "text/translation.h"
#include "window/error_handler.h"
#include "window/page_designer_controller.h"
#include "window/tab_designer.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/lcd_screen.h"

namespace tarnic {

void PageDesignerController::makeActions() {
  auto action = [this](const char* name, const char* caption, QList<QKeySequence> keys, auto handler) {
    auto* a = new QAction(qtr("window", caption), this);
    a->setObjectName(name);
    a->setShortcuts(keys);
    // Only where an entry is what the keys act on: in the list and on the screen, so that
    // Delete and the copy keys keep their meaning in the text editors.
    a->setShortcutContext(Qt::WidgetShortcut);
    tab_.screen->addAction(a);
    tab_.commandList->addAction(a);
    connect(a, &QAction::triggered, this, guarded(presenter_, handler));
    return a;
  };
  deleteAction_ =
      action("deleteEntry", TR_NOOP("window", "删除"), {QKeySequence::Delete}, [this] { deleteSelected(); });
  duplicateAction_ = action("duplicateEntry", TR_NOOP("window", "复制一份"), {QKeySequence("Ctrl+D")},
                            [this] { duplicateSelected(); });
  copyAction_ = action("copyEntry", TR_NOOP("window", "拷贝"), {QKeySequence::Copy}, [this] { copySelected(); });
  pasteAction_ = action("pasteEntry", TR_NOOP("window", "粘贴"), {QKeySequence::Paste}, [this] { paste(); });
  forwardAction_ = action("bringForward", TR_NOOP("window", "上移一层"), {}, [this] { bringForward(); });
  backwardAction_ = action("sendBackward", TR_NOOP("window", "下移一层"), {}, [this] { sendBackward(); });

  // Undo and redo anywhere on the tab; a text editor with the focus keeps its own. A drag
  // still going ends first, as a step of its own.
  QUndoStack& stack = undo_->stack();
  auto step = [&](const char* name, const char* caption, QList<QKeySequence> keys, bool back) {
    auto* a = new QAction(qtr("window", caption), this);
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setEnabled(false);
    tab_.page->addAction(a);
    connect(a, &QAction::triggered, this, guarded(presenter_, [this, back] {
              finishTextInPlace(false);
              endDrag();
              if (back) {
                undo_->stack().undo();
              } else {
                undo_->stack().redo();
              }
            }));
    connect(&stack, back ? &QUndoStack::canUndoChanged : &QUndoStack::canRedoChanged, a, &QAction::setEnabled);
    connect(&stack, back ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged, a,
            [a, caption](const QString& text) { a->setText(qtr("window", caption) + ' ' + text); });
    return a;
  };
  QAction* undo = step("designerUndo", TR_NOOP("window", "撤销"), {QKeySequence::Undo}, true);
  QAction* redo =
      step("designerRedo", TR_NOOP("window", "重做"), {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}, false);

  menu_ = new QMenu(tab_.screen);
  menu_->setObjectName("designerMenu");
  menu_->addActions({deleteAction_, duplicateAction_, copyAction_, pasteAction_});
  menu_->addSeparator();
  menu_->addActions({forwardAction_, backwardAction_});
  menu_->addSeparator();
  menu_->addActions({undo, redo});
  menu_->addSeparator();
  menu_->addAction(tab_.screen->saveAction());
}

void PageDesignerController::showContextMenu(QPoint globalPos) {
  const int selected = designer_->selectedEntry();
  const int count = int(designer_->entries().size());
  for (QAction* a : {deleteAction_, duplicateAction_, copyAction_}) a->setEnabled(selected >= 0);
  forwardAction_->setEnabled(selected >= 0 && selected + 1 < count);
  backwardAction_->setEnabled(selected > 0);
  menu_->popup(globalPos);
}

void PageDesignerController::deleteSelected() {
  edit(TR_NOOP("window", "删除"), [this] { return designer_->deleteSelected(); });
}

void PageDesignerController::duplicateSelected() {
  edit(TR_NOOP("window", "复制一份"), [this] { return designer_->duplicateSelected(); });
}

void PageDesignerController::copySelected() {
  const int selected = designer_->selectedEntry();
  if (selected >= 0) QGuiApplication::clipboard()->setText(fromCp936(designer_->entries()[size_t(selected)]));
}

void PageDesignerController::paste() {
  const std::string script = cp936Text(QGuiApplication::clipboard()->text());
  edit(TR_NOOP("window", "粘贴"), [&] { return designer_->paste(script); });
}

void PageDesignerController::bringForward() {
  edit(TR_NOOP("window", "上移一层"), [this] { return designer_->bringSelectedForward(); });
}

void PageDesignerController::sendBackward() {
  edit(TR_NOOP("window", "下移一层"), [this] { return designer_->sendSelectedBackward(); });
}

// The palette for a command with a colour number, the pictures for one with a picture
// number; the help above makes room for them.
void PageDesignerController::showParameterHelp() {
  const int selected = designer_->selectedEntry();
  const GpuCommand* command =
      selected < 0 ? nullptr : Tcmd::findCommand(Tcmd::commandName(designer_->entries()[size_t(selected)]));
  auto has = [command](const char* name) {
    if (!command || !command->offered()) return false;
    for (const std::string& p : command->parameters) {
      if (p.rfind(std::string(name) + ":", 0) == 0) return true;
    }
    return false;
  };
  // The pictures are read again when another entry is selected; the palette follows every
  // drawing (and is left alone while it is what the help shows already).
  if (has("c")) {
    parameterHelp_.showPalette(designer_->paletteAfter(selected));
  } else if (has("pn")) {
    if (parameterHelp_.shows() != ParameterHelp::Shows::Pictures || helpShownFor_ != selected) {
      parameterHelp_.showPictures(pictureFolder_);
    }
  } else {
    parameterHelp_.clear();
  }
  helpShownFor_ = selected;
  const bool shown = parameterHelp_.shows() != ParameterHelp::Shows::Nothing;
  tab_.parameterHelp->setVisible(shown);
  tab_.syntaxHelp->setFixedHeight(shown ? 88 : 158);
}

void PageDesignerController::parameterHelpClicked(int row) {
  const int number = parameterHelp_.numberAt(row);
  if (number < 0) return;
  const char* parameter = parameterHelp_.shows() == ParameterHelp::Shows::Palette ? "c" : "pn";
  edit(TR_NOOP("window", "编辑参数"), [&] { return designer_->setSelectedNumber(parameter, number); });
}

}  // namespace tarnic
