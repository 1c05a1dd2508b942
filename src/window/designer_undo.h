#pragma once
// The designer's history: every edit of the page (add, delete, reorder, a line or a
// parameter typed, a move, a resize, a text in place) is one step of a QUndoStack that
// holds the page's entries and selection before and after it. Putting a whole page back is
// what makes an undo return the script byte for byte.

#include <QString>
#include <QUndoStack>
#include <functional>

#include "designer/page_designer.h"

namespace tarnic {

class DesignerUndo : public QObject {
  Q_OBJECT

 public:
  using Restore = std::function<void(const PageDesigner::Snapshot&)>;
  // `restore` puts a page back and shows it.
  DesignerUndo(Restore restore, QObject* parent = nullptr);

  // Which edits of one entry in a row join into one step: the keystrokes of a line or of a
  // parameter, the steps of the arrow keys.
  enum class Joins { Never = -1, LineTyped = 1, ParameterTyped = 2, ArrowMoves = 3 };
  // An edit that has been made: from `before` to `after`. Nothing when they are the same.
  void record(const QString& text, const PageDesigner::Snapshot& before, const PageDesigner::Snapshot& after,
              Joins joins = Joins::Never);
  // A new page: no history.
  void clear() { stack_->clear(); }
  QUndoStack& stack() { return *stack_; }

 private:
  QUndoStack* stack_;
  Restore restore_;
};

}  // namespace tarnic
