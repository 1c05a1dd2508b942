// The page designer on the simulated screen: a click selects what was drawn there, a drag
// moves the selected item or one of its handles (snapping to the other items and the
// screen), keys move it and walk the list, a double click edits a text in place, and the
// screen shows the selection and the pixel under the mouse.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <cmath>

#include "text/translation.h"
#include "window/error_handler.h"
#include "window/page_designer_controller.h"
#include "window/tab_designer.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/lcd_screen.h"

namespace tarnic {
namespace {

// Characters of `text` that code page 936 has no code for.
QString outsideCp936(const QString& text) {
  QString out;
  for (const char32_t c : text.toStdU32String()) {
    const QString one = QString::fromStdU32String(std::u32string(1, c));
    if (c != U'?' && toCp936(one) == "?" && !out.contains(one)) out += one;
  }
  return out;
}

bool snapping(Qt::KeyboardModifiers modifiers) { return !(modifiers & Qt::AltModifier); }

}  // namespace

void PageDesignerController::edit(const char* what, const std::function<bool()>& change, DesignerUndo::Joins joins) {
  // An edit from a menu or a key while a text is open in place: the text stays as it was,
  // rather than landing later on whatever entry is selected then.
  finishTextInPlace(false);
  endDrag();
  const PageDesigner::Snapshot before = designer_->snapshot();
  if (!change()) return;
  const PageDesigner::Snapshot after = designer_->snapshot();
  undo_->record(qtr("window", what), before, after, joins);
  showChangedPage(before.entries.size() != after.entries.size() || before.selected != after.selected);
}

void PageDesignerController::noteEdit(const QString& text, const PageDesigner::Snapshot& before,
                                      DesignerUndo::Joins joins) {
  undo_->record(text, before, designer_->snapshot(), joins);
  liveSync_->changed();
}

void PageDesignerController::restorePage(const PageDesigner::Snapshot& page) {
  finishTextInPlace(false);
  drag_ = {};
  designer_->restore(page);
  showEntries();
  showSelection();
  try {
    drawList();
  } catch (const std::exception&) {
    // The list was drawn with its error when it was made; stepping through history does
    // not say it again.
  }
  liveSync_->changed();
}

void PageDesignerController::showChangedPage(bool wholeList) {
  const int selected = designer_->selectedEntry();
  if (wholeList) {
    showEntries();
  } else if (selected >= 0) {
    tab_.commandList->setCaption(selected, fromCp936(designer_->entries()[size_t(selected)]));
  }
  showSelection();
  liveSync_->changed();
  if (drag_.kind != Drag::Kind::None) {
    try {
      drawList();
    } catch (const std::exception&) {
      // Said once the drag ends, not at every step of it.
    }
    return;
  }
  drawList();
}

void PageDesignerController::showMarks() {
  LcdScreen::Marks marks;
  const int selected = designer_->selectedEntry();
  // Only what the screen shows is marked: nothing after a clear of a new screen size.
  if (const PixelBox box = designer_->entryBox(selected); selected >= 0 && !box.empty()) {
    marks.selection = box;
    for (const Handle& h : handlesOf(designer_->cmd(), designer_->entries()[size_t(selected)])) {
      marks.handles.emplace_back(int(h.x), int(h.y));
    }
  }
  marks.guideXs = drag_.guideXs;
  marks.guideYs = drag_.guideYs;
  tab_.screen->setMarks(marks);
  showReadout();
}

void PageDesignerController::showReadout() {
  QStringList parts;
  const int selected = designer_->selectedEntry();
  if (selected >= 0) {
    if (const PixelBox box = designer_->entryBox(selected); !box.empty()) {
      parts
          << qtr("window", "选中：x %1 y %2 宽 %3 高 %4").arg(box.left).arg(box.top).arg(box.width()).arg(box.height());
    }
  }
  const Tgd& screen = designer_->screen();
  if (hovered_ && hovered_->x() >= 0 && hovered_->y() >= 0 && hovered_->x() < screen.width() &&
      hovered_->y() < screen.height()) {
    const uint32_t c = screen.pixel(hovered_->x(), hovered_->y());
    const unsigned gpu = Tgd::colorToGpu(c);
    parts
        << qtr("window", "指针：%1, %2  RGB565 0x%3").arg(hovered_->x()).arg(hovered_->y()).arg(gpu, 4, 16, QChar('0'));
  }
  tab_.readout->setText(parts.join("    "));
}

void PageDesignerController::setZoom() {
  const int item = tab_.zoom->currentIndex();
  double zoom = item >= 0 && item < kFitZoom ? item + 1 : 1;
  const Tgd& screen = designer_->screen();
  if (item == kFitZoom && screen.width() > 0 && screen.height() > 0) {
    // The largest that fits the panel, leaving room for the readout above it.
    zoom = std::min(double(tab_.screenPanel->width() - 8) / screen.width(),
                    double(tab_.screenPanel->height() - 40) / screen.height());
    zoom = std::max(zoom, 0.25);
  }
  finishTextInPlace(false);
  tab_.screen->setZoom(zoom);
  centreScreen();
}

void PageDesignerController::stepZoom(int step) {
  int item = tab_.zoom->currentIndex();
  if (item == kFitZoom) item = std::clamp(int(std::floor(tab_.screen->zoom())) - 1, 0, kFitZoom - 1);
  tab_.zoom->setCurrentIndex(std::clamp(item + step, 0, kFitZoom - 1));
}

std::vector<PixelBox> PageDesignerController::otherBoxes() const {
  std::vector<PixelBox> boxes;
  for (int i = 0; i < int(designer_->entries().size()); ++i) {
    if (i != designer_->selectedEntry()) boxes.push_back(designer_->entryBox(i));
  }
  return boxes;
}

void PageDesignerController::screenPressed(QPoint at, Qt::KeyboardModifiers) {
  finishTextInPlace(false);
  endDrag();
  const double zoom = tab_.screen->zoom();
  // The nearest handle of the selected item first: it may stand over another item. On the
  // item's own pixels a handle must be close, so that a small item can still be moved.
  if (const int selected = designer_->selectedEntry(); selected >= 0) {
    const bool onItem = designer_->entryAt(at.x(), at.y()) == selected;
    double nearest = (onItem ? 2.0 : double(LcdScreen::kHandleReach)) + zoom / 2;
    for (const Handle& h : handlesOf(designer_->cmd(), designer_->entries()[size_t(selected)])) {
      const double distance = std::max(std::abs(double(h.x - at.x())), std::abs(double(h.y - at.y()))) * zoom;
      if (distance <= nearest) {
        nearest = distance;
        drag_.kind = Drag::Kind::Resize;
        drag_.handle = h.kind;
      }
    }
  }
  if (drag_.kind == Drag::Kind::None) {
    const int entry = designer_->entryAt(at.x(), at.y());
    if (entry != designer_->selectedEntry()) selectEntry(entry);
    if (entry < 0) return;
    drag_.kind = Drag::Kind::Move;
  }
  drag_.from = at;
  drag_.before = designer_->snapshot();
  drag_.box = designer_->entryBox(designer_->selectedEntry());
  drag_.targets = snapTargets(otherBoxes(), designer_->screen().width(), designer_->screen().height());
}

void PageDesignerController::screenDragged(QPoint at, Qt::KeyboardModifiers modifiers) {
  if (drag_.kind == Drag::Kind::None) return;
  // Four pixels of the screen the user looks at, in the module's pixels.
  const int reach = std::max(1, int(std::lround(4 / tab_.screen->zoom())));
  int dx = at.x() - drag_.from.x(), dy = at.y() - drag_.from.y();
  // A click that shakes a little is no move: a drag starts past the system's distance.
  if (!drag_.moved && (std::abs(dx) + std::abs(dy)) * tab_.screen->zoom() < QApplication::startDragDistance()) return;
  drag_.moved = true;
  drag_.guideXs.clear();
  drag_.guideYs.clear();
  designer_->restore(drag_.before);
  if (drag_.kind == Drag::Kind::Move) {
    if (snapping(modifiers) && !drag_.box.empty()) {
      const PixelBox moved{drag_.box.left + dx, drag_.box.top + dy, drag_.box.right + dx, drag_.box.bottom + dy};
      const Snap x = snapBoxX(moved, drag_.targets, reach), y = snapBoxY(moved, drag_.targets, reach);
      dx += x.pull;
      dy += y.pull;
      if (x.guide) drag_.guideXs.push_back(*x.guide);
      if (y.guide) drag_.guideYs.push_back(*y.guide);
    }
    designer_->moveSelected(dx, dy);
  } else {
    int x = at.x(), y = at.y();
    if (snapping(modifiers)) {
      const Snap sx = snapAxis({x}, drag_.targets.xs, reach), sy = snapAxis({y}, drag_.targets.ys, reach);
      x += sx.pull;
      y += sy.pull;
      if (sx.guide) drag_.guideXs.push_back(*sx.guide);
      if (sy.guide) drag_.guideYs.push_back(*sy.guide);
    }
    designer_->resizeSelected(drag_.handle, x, y);
  }
  showChangedPage(false);
}

void PageDesignerController::screenReleased(QPoint, Qt::KeyboardModifiers) { endDrag(); }

void PageDesignerController::endDrag() {
  const Drag drag = std::exchange(drag_, {});
  if (drag.kind == Drag::Kind::None) return;
  if (drag.moved) {
    noteEdit(qtr("window", drag.kind == Drag::Kind::Move ? TR_NOOP("window", "移动") : TR_NOOP("window", "调整大小")),
             drag.before);
    drawList();  // a command that cannot be drawn is said now
  }
  showMarks();
}

void PageDesignerController::screenDoubleClicked(QPoint at) {
  const int entry = designer_->entryAt(at.x(), at.y());
  if (entry >= 0 && entry != designer_->selectedEntry()) selectEntry(entry);
  startTextInPlace();
}

void PageDesignerController::screenKey(int key, Qt::KeyboardModifiers modifiers) {
  const int count = int(designer_->entries().size());
  const int selected = designer_->selectedEntry();
  const int step = modifiers & Qt::ShiftModifier ? 10 : 1;
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (count == 0) return;
      if (key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier)) {
        selectEntry(selected <= 0 ? count - 1 : selected - 1);
      } else {
        selectEntry(selected < 0 || selected + 1 >= count ? 0 : selected + 1);
      }
      return;
    case Qt::Key_Escape:
      if (textInPlace_) {
        finishTextInPlace(false);
      } else {
        selectEntry(-1);
      }
      return;
    case Qt::Key_Left:
      return edit(
          TR_NOOP("window", "移动"), [&] { return designer_->moveSelected(-step, 0); },
          DesignerUndo::Joins::ArrowMoves);
    case Qt::Key_Right:
      return edit(
          TR_NOOP("window", "移动"), [&] { return designer_->moveSelected(step, 0); }, DesignerUndo::Joins::ArrowMoves);
    case Qt::Key_Up:
      return edit(
          TR_NOOP("window", "移动"), [&] { return designer_->moveSelected(0, -step); },
          DesignerUndo::Joins::ArrowMoves);
    case Qt::Key_Down:
      return edit(
          TR_NOOP("window", "移动"), [&] { return designer_->moveSelected(0, step); }, DesignerUndo::Joins::ArrowMoves);
    default:
      return;
  }
}

void PageDesignerController::startTextInPlace() {
  finishTextInPlace(false);
  const int selected = designer_->selectedEntry();
  if (selected < 0) return;
  const auto text = textOf(designer_->cmd(), designer_->entries()[size_t(selected)]);
  if (!text) return;
  textInPlace_ = new QLineEdit(tab_.screen);
  textInPlace_->setObjectName("textInPlace");
  QRect place = tab_.screen->widgetRect(designer_->entryBox(selected));
  place.setWidth(std::max(place.width(), 160));
  place.setHeight(std::max(place.height(), textInPlace_->sizeHint().height()));
  textInPlace_->setGeometry(place);
  textInPlace_->setText(fromCp936(*text));
  textInPlace_->selectAll();
  connect(textInPlace_, &QLineEdit::returnPressed, this, guarded(presenter_, [this] { finishTextInPlace(true); }));
  textInPlace_->installEventFilter(this);
  textInPlace_->show();
  textInPlace_->setFocus(Qt::OtherFocusReason);
}

void PageDesignerController::finishTextInPlace(bool take) {
  if (!textInPlace_) return;
  const QString text = textInPlace_->text();
  if (take) {
    // The editor stays open with what was typed, so that nothing is lost.
    if (const QString outside = outsideCp936(text); !outside.isEmpty()) {
      presenter_.show(MessagePresenter::Kind::Error,
                      qtr("window", "这些字符不在GBK（代码页936）中，模块无法显示：%1").arg(outside));
      return;
    }
    if (const size_t bytes = toCp936(text).size(); bytes > kLongestText) {
      presenter_.show(MessagePresenter::Kind::Error,
                      qtr("window", "文字太长：%1字节，一条指令的文字最多%2字节").arg(bytes).arg(kLongestText));
      return;
    }
  }
  QLineEdit* editor = std::exchange(textInPlace_, nullptr);
  editor->hide();
  editor->deleteLater();
  tab_.screen->setFocus(Qt::OtherFocusReason);
  if (take) edit(TR_NOOP("window", "编辑文字"), [&] { return designer_->setSelectedText(toCp936(text)); });
}

}  // namespace tarnic
