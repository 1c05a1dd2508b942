#include "window/designer_undo.h"

namespace tarnic {
namespace {

class PageEdit : public QUndoCommand {
 public:
  PageEdit(const QString& text, PageDesigner::Snapshot before, PageDesigner::Snapshot after, int joins,
           const DesignerUndo::Restore& restore)
      : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), joins_(joins), restore_(restore) {}

  // The edit is made already when it is recorded: the first redo has nothing to do.
  void redo() override {
    if (made_) restore_(after_);
    made_ = true;
  }
  void undo() override { restore_(before_); }
  int id() const override { return joins_; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const PageEdit*>(other);
    // Only edits of the same entry of the same list join.
    if (next->before_.selected != after_.selected || next->before_.entries.size() != after_.entries.size()) {
      return false;
    }
    after_ = next->after_;
    return true;
  }

 private:
  PageDesigner::Snapshot before_, after_;
  int joins_;
  const DesignerUndo::Restore& restore_;
  bool made_ = false;
};

}  // namespace

DesignerUndo::DesignerUndo(Restore restore, QObject* parent)
    : QObject(parent), stack_(new QUndoStack(this)), restore_(std::move(restore)) {}

void DesignerUndo::record(const QString& text, const PageDesigner::Snapshot& before,
                          const PageDesigner::Snapshot& after, Joins joins) {
  if (before.entries == after.entries) return;
  stack_->push(new PageEdit(text, before, after, int(joins), restore_));
}

}  // namespace tarnic
