/*
 * Keeps the designer tab's widgets and the page held by PageDesigner in step. Typing in the
 * command or parameter editor follows one path: a snapshot is taken, the designer applies the
 * change or reports that there was none, noteEdit records the step, and the list and the screen
 * follow. Each drawing also collects the glyphs and pictures that the simulated module lacks, and
 * these are listed under the syntax help. The page comes from the console's send area in
 * importScript and returns there in endDesign.
 */
#include "window/page_designer_controller.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTabWidget>
#include <algorithm>

#include "screen_png/screen_png.h"
#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/lcd_screen.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {

PageDesignerController::PageDesignerController(const FlashImage& flash, DesignerTab& tab, ConsoleTab& console,
                                               QTabWidget& pages, MessagePresenter& presenter,
                                               std::filesystem::path pictureFolder, QObject* parent)
    : QObject(parent),
      tab_(tab),
      sendArea_(console.sendArea),
      consolePage_(console.page),
      pages_(pages),
      presenter_(presenter),
      lcd_(tab.screen),
      parameterHelp_(tab.parameterHelp),
      pictureFolder_(std::move(pictureFolder)) {
  // The designer works in code page 936 bytes and the widgets in QString, so text is converted
  // wherever it crosses between them, as here.
  designer_ = std::make_unique<PageDesigner>(
      flash, [trace = tab.trace](const std::string& line) { form::addLine(trace, fromCp936(line)); });
  tab_.screen->setScreen(&designer_->screen());
  designer_->cmd().simulator().setGlyphObserver([this](const GlyphUse& use) { noteGlyph(use); });
  // Keeps each number once, in the order met: pictures 7, 3, 7 leave 7, 3, which showLacking later
  // sorts to 3, 7.
  designer_->cmd().simulator().setMissingPictureObserver([this](int64_t n) {
    if (std::find(missingPictures_.begin(), missingPictures_.end(), n) == missingPictures_.end()) {
      missingPictures_.push_back(n);
    }
  });
  undo_ = std::make_unique<DesignerUndo>([this](const PageDesigner::Snapshot& page) { restorePage(page); });
  liveSync_ = new LiveSync(
      tab_.syncToModule, presenter_,
      [this] {
        std::string script;
        for (const std::string& line : designer_->scriptLines()) script += line + "\r\n";
        return script;
      },
      this);
  // helpShown_ holds the help without the list of missing glyphs and pictures, so that showLacking
  // can go back to it.
  helpShown_ = tab_.syntaxHelp->toPlainText();
  chooseScreenFile_ = [this] {
    return QFileDialog::getSaveFileName(tab_.screen, qtr("window", "保存模拟屏幕"), "screen.png", "PNG (*.png)");
  };
  connectHandlers(console);
  setResolution();
}

PageDesignerController::~PageDesignerController() {
  // The screen widget may outlive the screen it paints.
  if (lcd_) lcd_->setScreen(nullptr);
}

void PageDesignerController::connectHandlers(ConsoleTab& console) {
  // Qt does not support exceptions that leave a slot, so actions that may throw are wrapped with
  // guarded before they are connected.
  auto on = [this](auto action) { return guarded(presenter_, action); };
  connect(console.enterDesigner, &QPushButton::clicked, this, on([this] { enter(); }));
  connect(tab_.importScript, &QPushButton::clicked, this, on([this] { importScript(); }));
  connect(tab_.drawCommands, &QPushButton::clicked, this, on([this] { drawList(); }));
  connect(tab_.endDesign, &QPushButton::clicked, this, on([this] { endDesign(); }));
  connect(tab_.refreshCommand, &QPushButton::clicked, this, on([this] { refreshCommandText(); }));
  // A handler with arguments builds its guarded action for each signal and calls it at once, so
  // that the action can capture them.
  connect(tab_.commandCatalogue, &CategoryButtons::buttonClicked, this,
          [this, on](int, int, const QString& caption) { on([this, caption] { pickCommand(caption); })(); });
  connect(tab_.commandList, &ButtonGroup::buttonClicked, this, [this](int index) { selectEntry(index); });
  connect(tab_.commandList, &ButtonGroup::buttonMoved, this, [this, on](int from, int to) {
    on([=, this] {
      // A text open in place is dropped before the snapshot, because the move changes the
      // positions of the entries.
      finishTextInPlace(false);
      const PageDesigner::Snapshot before = designer_->snapshot();
      designer_->moveEntry(from, to);
      noteEdit(qtr("window", "调整顺序"), before);
      drawList();
    })();
  });
  // A choice from the list, and each keystroke in the field (a text that is no item means
  // the default size).
  connect(tab_.resolution, &QComboBox::currentIndexChanged, this, on([this] { setResolution(); }));
  // textEdited comes from typing only, not from text that the program sets.
  connect(tab_.resolution->lineEdit(), &QLineEdit::textEdited, this, on([this] { setResolution(); }));
  // textChanged also fires when setText changes the field, so showSelection and parametersChanged
  // pass through here too. commandTextChanged goes on only if the designer takes the text as an
  // edit.
  connect(tab_.commandText, &QLineEdit::textChanged, this,
          [this, on](const QString& text) { on([this, text] { commandTextChanged(text); })(); });
  connect(tab_.parameters, &ValueListEditor::stringsChanged, this, on([this] { parametersChanged(); }));
  // Taken from where the focus lands, in one place: Qt tells the widget that gains the
  // focus before it tells anyone that the other one lost it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now == tab_.commandText) {
      designer_->editFocus = EditFocus::CommandText;
    } else if (tab_.parameters->holds(now)) {
      designer_->editFocus = EditFocus::Parameters;
    } else {
      designer_->editFocus = EditFocus::None;
    }
  });
  connect(tab_.screen, &LcdScreen::saveRequested, this, on([this] { saveScreen(); }));
  // A plain widget has no signal for being resized; the filter lets eventFilter see it.
  tab_.screenPanel->installEventFilter(this);
  LcdScreen* lcd = tab_.screen;
  connect(lcd, &LcdScreen::pressed, this,
          [this, on](QPoint at, Qt::KeyboardModifiers m) { on([=, this] { screenPressed(at, m); })(); });
  connect(lcd, &LcdScreen::dragged, this,
          [this, on](QPoint at, Qt::KeyboardModifiers m) { on([=, this] { screenDragged(at, m); })(); });
  connect(lcd, &LcdScreen::released, this,
          [this, on](QPoint at, Qt::KeyboardModifiers m) { on([=, this] { screenReleased(at, m); })(); });
  connect(lcd, &LcdScreen::doubleClicked, this,
          [this, on](QPoint at) { on([=, this] { screenDoubleClicked(at); })(); });
  connect(lcd, &LcdScreen::keyPressed, this,
          [this, on](int key, Qt::KeyboardModifiers m) { on([=, this] { screenKey(key, m); })(); });
  connect(lcd, &LcdScreen::hovered, this, [this](QPoint at) {
    hovered_ = at;
    showReadout();
  });
  connect(lcd, &LcdScreen::mouseLeft, this, [this] {
    hovered_.reset();
    showReadout();
  });
  connect(lcd, &LcdScreen::zoomStepped, this, [this](int step) { stepZoom(step); });
  // A drag whose release never comes (a message took the mouse): it ends where it was.
  connect(lcd, &LcdScreen::dragBroken, this, [this, on] { on([this] { endDrag(); })(); });
  connect(lcd, &LcdScreen::contextMenuWanted, this, [this, on](QPoint at, QPoint global) {
    on([=, this] {
      // A drag still going on is closed as its own step before the selection can change under it.
      endDrag();
      const int entry = designer_->entryAt(at.x(), at.y());
      // A click beside every entry keeps the selection. Nor is the selected entry selected again,
      // which would close a text in place and fill the editors anew.
      if (entry >= 0 && entry != designer_->selectedEntry()) selectEntry(entry);
      showContextMenu(global);
    })();
  });
  // Without this policy Qt does not emit customContextMenuRequested. Its point is in viewport
  // coordinates for a list, as itemAt and the mapping below expect; on empty space the selection
  // stays and the menu still opens.
  tab_.commandList->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tab_.commandList, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    if (QListWidgetItem* item = tab_.commandList->itemAt(at)) selectEntry(tab_.commandList->row(item));
    showContextMenu(tab_.commandList->viewport()->mapToGlobal(at));
  });
  connect(tab_.zoom, &QComboBox::currentIndexChanged, this, [this] { setZoom(); });
  // Queued: the list may be filled anew by the edit, which must not happen inside its signal.
  connect(tab_.parameterHelp, &QListWidget::itemClicked, this, [this, on](QListWidgetItem* item) {
    // The row is passed on, not the item, which may be deleted before the queued call runs.
    const int row = tab_.parameterHelp->row(item);
    QMetaObject::invokeMethod(this, on([this, row] { parameterHelpClicked(row); }), Qt::QueuedConnection);
  });
  makeActions();
}

bool PageDesignerController::eventFilter(QObject* watched, QEvent* event) {
  // Escape leaves a text in place as it was.
  if (watched == textInPlace_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    finishTextInPlace(false);
    // Consumed, so that the line edit and its parents do not act on the same Escape.
    return true;
  }
  if (watched == tab_.screenPanel && event->type() == QEvent::Resize) {
    // The zoom comes first because it can change the size of the screen, which centring needs.
    if (tab_.zoom->currentIndex() == kFitZoom) setZoom();
    centreScreen();
  }
  return false;
}

void PageDesignerController::enter() {
  pages_.setCurrentWidget(tab_.page);
  // Goes through the button, so the import runs under the same guarded handler as a user's click.
  tab_.importScript->click();
}

void PageDesignerController::importScript() {
  finishTextInPlace(false);
  designer_->importScript(cp936Text(sendArea_->toPlainText()));
  undo_->clear();  // a new page: its own history
  showEntries();
  // The editors showed an entry of the list that is gone.
  tab_.commandText->clear();
  tab_.parameters->setStrings({});
  tab_.syntaxHelp->setPlainText(qtr("form", "语法描述："));
  // Must match the help now on show, or the drawing below could bring back the help of an entry
  // that is gone.
  helpShown_ = tab_.syntaxHelp->toPlainText();
  showParameterHelp();
  // Last, because it can throw: the list and the editors already show the new page by then.
  drawList();
}

void PageDesignerController::drawList() {
  tab_.screen->update();  // also after a command that stops the list
  // The observers set in the constructor fill both lists while the designer draws. Without
  // clearing them, characters and pictures of deleted commands would stay listed.
  lacking_.clear();
  missingPictures_.clear();
  try {
    designer_->drawList();
  } catch (...) {
    // What was found up to the failing command is still shown; the exception then goes on to the
    // caller.
    showLacking();
    showMarks();
    throw;
  }
  showLacking();
  showMarks();
  showParameterHelp();
}

void PageDesignerController::drawAgain() {
  if (designer_->entries().empty()) return;
  try {
    drawList();
  } catch (const std::exception&) {
  }
}

void PageDesignerController::noteGlyph(const GlyphUse& use) {
  // Only a glyph drawn blank or taken from the 16-dot fallback counts as lacking. Size and both
  // bytes identify it, so one character lacking at sizes 24 and 32 gives two entries, however
  // often it occurs.
  if (!use.blank && use.source != GlyphSource::Fallback16) return;
  const bool met = std::any_of(lacking_.begin(), lacking_.end(), [&](const GlyphUse& u) {
    return u.size == use.size && u.lead == use.lead && u.trail == use.trail;
  });
  if (!met) lacking_.push_back(use);
}

// Under the syntax help: the characters of the page that the module has no glyph of their
// size for, each once, by size.
void PageDesignerController::showLacking() {
  // With nothing lacking there is still work if an earlier list is on show: it has to be removed.
  if (lacking_.empty() && missingPictures_.empty() && !lackingShown_) return;
  // Starts from the bare help each time, so that lists do not pile up from one drawing to the
  // next.
  tab_.syntaxHelp->setPlainText(helpShown_);
  lackingShown_ = !lacking_.empty() || !missingPictures_.empty();
  if (!missingPictures_.empty()) {
    std::sort(missingPictures_.begin(), missingPictures_.end());
    QStringList numbers;
    for (int64_t n : missingPictures_) numbers << QString::number(n);
    form::addLine(tab_.syntaxHelp,
                  qtr("window", "缺图片（flash中没有，不显示）：%1").arg(numbers.join(qtr("window", "，"))));
  }
  if (lacking_.empty()) return;
  // The loop below starts a line wherever the size changes, so equal sizes must be neighbours. The
  // stable sort keeps the order of drawing within a size.
  std::stable_sort(lacking_.begin(), lacking_.end(),
                   [](const GlyphUse& a, const GlyphUse& b) { return a.size < b.size; });
  form::addLine(tab_.syntaxHelp, qtr("window", "缺字（将以16点阵代替或显示空白）："));
  QString line;
  for (size_t i = 0; i < lacking_.size(); ++i) {
    const GlyphUse& u = lacking_[i];
    // Sizes 16, 16, 24: the first starts a line, the second joins it, and the third writes that
    // line out and starts another. The last line is written after the loop.
    if (i == 0 || lacking_[i - 1].size != u.size) {
      if (!line.isEmpty()) form::addLine(tab_.syntaxHelp, line);
      line = qtr("window", "%1点阵：").arg(u.size);
    }
    std::string character;
    // A lead byte of 0 marks a one-byte character; otherwise the lead byte goes before the trail
    // byte, as code page 936 orders them.
    if (u.lead != 0) character += char(u.lead);
    character += char(u.trail);
    // One-byte characters appear as themselves from 0x21 to 0x7E. Others would be invisible and
    // are written as hex, so a space becomes <0x20>.
    line += u.lead != 0 || (u.trail > 0x20 && u.trail < 0x7F) ? fromCp936(character)
                                                              : QString("<0x%1>").arg(u.trail, 2, 16, QChar('0'));
  }
  form::addLine(tab_.syntaxHelp, line);
}

void PageDesignerController::endDesign() {
  finishTextInPlace(false);
  endDrag();
  // The script replaces the whole content of the send area, including anything typed there since
  // the import.
  sendArea_->clear();
  for (const std::string& line : designer_->scriptLines()) form::addLine(sendArea_, fromCp936(line));
  pages_.setCurrentWidget(consolePage_);
}

void PageDesignerController::pickCommand(const QString& caption) {
  const PageDesigner::Snapshot before = designer_->snapshot();
  // A refused command leaves before the history, the list and the screen are touched.
  if (!designer_->pickCommand(toCp936(caption))) return;
  noteEdit(qtr("window", "添加 %1").arg(fromCp936(Tcmd::commandName(designer_->entries().back()))), before);
  // The new entry is the last one, and its button is added last too, so list rows and entry
  // indexes stay equal.
  tab_.commandList->addButton(fromCp936(designer_->entries().back()));
  showSelection();
  drawList();
}

void PageDesignerController::selectEntry(int index) {
  // The open text belongs to the entry selected so far, so it is closed before the selection
  // moves.
  finishTextInPlace(false);
  designer_->selectEntry(index);
  showSelection();
  showMarks();
}

void PageDesignerController::refreshCommandText() {
  const int selected = designer_->selectedEntry();
  // Puts the stored line back into the field; with no selection (a negative index) the field is
  // left alone.
  if (selected >= 0) tab_.commandText->setText(fromCp936(designer_->entries()[size_t(selected)]));
}

void PageDesignerController::setResolution() {
  const int item = form::selectedItem(tab_.resolution);
  const std::string text = item < 0 ? std::string() : tab_.resolution->itemText(item).toStdString();
  // The string_view points into text, which therefore has to be a local that outlives the call. A
  // text that is no item gives nullopt.
  designer_->setResolution(item < 0 ? std::nullopt : std::optional<std::string_view>(text));
  setZoom();
  showMarks();
}

// A screen larger than the panel stands out of it on both sides, still centred.
void PageDesignerController::centreScreen() {
  // A panel 500 wide and a screen 800 wide give x = -150, which hides 150 pixels on each side.
  tab_.screen->move((tab_.screenPanel->width() - tab_.screen->width()) / 2,
                    (tab_.screenPanel->height() - tab_.screen->height()) / 2);
}

void PageDesignerController::commandTextChanged(const QString& text) {
  const PageDesigner::Snapshot before = designer_->snapshot();
  if (!designer_->editCommandText(toCp936(text))) return;
  noteEdit(qtr("window", "编辑语句"), before, DesignerUndo::Joins::LineTyped);
  // Only the selected caption changes, so the list need not be filled again at each keystroke.
  tab_.commandList->setCaption(designer_->selectedEntry(), text);
  showParameters();  // before drawing, so that the editor follows even a line that cannot be drawn
  drawList();
}

void PageDesignerController::parametersChanged() {
  std::vector<std::string> values;
  // All rows are passed in their order, not just the changed one, since the designer makes the
  // whole line from them.
  for (int row = 0; row < tab_.parameters->rowCount(); ++row) values.push_back(toCp936(tab_.parameters->value(row)));
  const PageDesigner::Snapshot before = designer_->snapshot();
  const auto line = designer_->editParameters(values);
  if (!line) return;
  noteEdit(qtr("window", "编辑参数"), before, DesignerUndo::Joins::ParameterTyped);
  tab_.commandList->setCaption(designer_->selectedEntry(), fromCp936(*line));
  // If this changes the field, it calls commandTextChanged before returning. The designer already
  // holds the line and the step is already noted by then.
  tab_.commandText->setText(fromCp936(*line));
  drawList();
}

void PageDesignerController::saveScreen() {
  const QString file = chooseScreenFile_();
  // The picture is taken from the designer's screen, not from the widget that shows it.
  if (!file.isEmpty()) saveScreenPng(designer_->screen(), file.toStdString());
}

void PageDesignerController::showSelection() {
  const int selected = designer_->selectedEntry();
  // With nothing selected the field is emptied, and the negative index is passed on to the list.
  tab_.commandText->setText(selected < 0 ? QString() : fromCp936(designer_->entries()[size_t(selected)]));
  tab_.commandList->setItemIndex(selected);
  showParameters();
}

void PageDesignerController::showParameters() {
  const Parameters p = designer_->parameters();
  tab_.syntaxHelp->clear();
  for (const std::string& line : p.help) form::addLine(tab_.syntaxHelp, fromCp936(line));
  // Read back before any missing glyphs are added, so that the stored help is free of them.
  helpShown_ = tab_.syntaxHelp->toPlainText();
  if (lackingShown_) {
    // The new help has just replaced the old list. With the flag cleared, showLacking adds the
    // list again if anything is lacking and otherwise returns at once.
    lackingShown_ = false;
    showLacking();
  }
  QStringList rows;
  for (const ParameterRow& row : p.rows) rows << fromCp936(row.key) + '=' + fromCp936(row.value);
  tab_.parameters->setStrings(rows);
  showParameterHelp();
}

void PageDesignerController::showEntries() {
  // Filled in the order of the entries: selectEntry and setCaption use a row number as the entry's
  // index.
  tab_.commandList->clearButtons();
  for (const std::string& entry : designer_->entries()) tab_.commandList->addButton(fromCp936(entry));
}

}  // namespace tarnic
