/*
 * Moves font slots between the workspace's table and the editor's fields, draws test glyphs from
 * those fields, and starts the jobs that produce fonts for the flash image. The fields are the
 * working copy: opening a slot loads them, storing writes them back, and rendering reads them
 * rather than the table. The open slot's number and the last glyph's size are kept in the
 * workspace's FontJobState, which the jobs are given together with the one work bitmap. Jobs go
 * through a single runner, whose callbacks update the widgets.
 */
#include "window/font_editor.h"

#include "window/field_number.h"
#include "window/status_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "fonts/full_font_recipe.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/job_runner.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/string_grid.h"
#include "window/work_gate.h"

namespace tarnic {
namespace {

constexpr int kWidthLogMostLines = 200;
constexpr const char* kSlotOpenAlready = TR_NOOP("window", "您正在编辑字体信息，请保存当前字体信息后再编辑其他字体!");

int wholeNumber(const QString& text) { return wholeNumberOf(text.toStdString()); }

}  // namespace

FontEditor::FontEditor(Workspace& workspace, FontsTab& tab, SettingsTab& settings, MessagePresenter& presenter,
                       const EditionProfile& profile, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      tab_(tab),
      settings_(settings),
      presenter_(presenter),
      profile_(profile),
      fonts_(std::make_unique<FontLibrary>()) {}

void FontEditor::connectTab(const WorkGate& gate, JobRunner& jobs) {
  MessagePresenter& presenter = gate.presenter();
  // Slots open from the buttons where the tab has them, otherwise from the grid's rows. Both
  // signals carry a number, so each handler builds a guarded() action around it and calls it at
  // once; an error ends in a message box.
  if (tab_.slotButtons) {
    connect(tab_.slotButtons, &ButtonGroup::buttonClicked, this,
            [this, &presenter](int index) { guarded(presenter, [this, index] { openSlot(index); })(); });
  } else {
    connect(tab_.slotGrid, &StringGrid::cellChosen, this,
            [this, &presenter](int, int row) { guarded(presenter, [this, row] { openSlotRow(row); })(); });
  }
  gate.onClick(tab_.storeSlot, this, [this] { store(); });
  gate.onClick(tab_.cancelSlot, this, [this] { cancel(); });
  gate.onClick(tab_.testPosition, this, [this] { testPosition(); });
  gate.onClick(tab_.nudgeUp, this, [this] { nudge(0, -1); });
  gate.onClick(tab_.nudgeDown, this, [this] { nudge(0, 1); });
  gate.onClick(tab_.nudgeLeft, this, [this] { nudge(-1, 0); });
  gate.onClick(tab_.nudgeRight, this, [this] { nudge(1, 0); });
  if (tab_.startSmallFont12) gate.onClick(tab_.startSmallFont12, this, [this] { startSmallFont("12"); });
  if (tab_.startSmallFont16) gate.onClick(tab_.startSmallFont16, this, [this] { startSmallFont("16"); });
  if (tab_.collectPageCharacters) gate.onClick(tab_.collectPageCharacters, this, [this] { collectPageCharacters(); });
  gate.onClick(tab_.render, this, [this] { renderGlyph(); });
  gate.onClick(tab_.drawPreview, this, [this] { drawGlyphPreview(); });
  gate.onClick(tab_.produceExtracted, this, [this] { produceExtractedFonts(); });
  for (size_t i = 0; i < tab_.fullFontButtons.size(); ++i)
    gate.onClick(tab_.fullFontButtons[i], this, [this, i] { produceFullFont(i); });
  gate.onClick(tab_.produceAscii, this, [this] { produceAscii(); });
  // The full-font buttons follow the memory settings' ticks at once.
  for (QCheckBox* tick : settings_.fullFonts) {
    if (tick) connect(tick, &QCheckBox::toggled, this, &FontEditor::offerFullFonts);
  }
  // A job's start and its end both change what offerFullFonts() allows.
  connect(&jobs, &JobRunner::started, this, &FontEditor::offerFullFonts);
  connect(&jobs, &JobRunner::ended, this, &FontEditor::offerFullFonts);
  // Only the user's choice or typing shows the sample, not the start-up's own setting.
  connect(tab_.faceChooser, &QComboBox::textActivated, this, [this] { showFaceSample(); });
  connect(tab_.faceChooser->lineEdit(), &QLineEdit::textEdited, this, [this] { showFaceSample(); });
}

void FontEditor::fillFaceList() {
  tab_.faceChooser->clear();
  for (const std::string& family : fonts_->families()) tab_.faceChooser->addItem(QString::fromStdString(family));
  // Index -1 drops the selection, so the default face stands as plain text whether or not the list
  // contains it.
  tab_.faceChooser->setCurrentIndex(-1);
  tab_.faceChooser->setEditText(QString::fromUtf8(kDefaultFace));
}

// Row 0 holds the headers, so a slot's number is also its grid row.
void FontEditor::showSlots() {
  for (size_t c = 0; c < kSlotColumns; ++c) tab_.slotGrid->setCell(int(c), 0, qtr("fonts", kSlotHeaders[c]));
  for (int n = 1; n <= kSlotCount; ++n) showSlotRow(n);
}

void FontEditor::showSlotRow(int n) {
  const SlotRow& row = workspace_.fontSlots().row(n);
  for (size_t c = 0; c < kSlotColumns; ++c) tab_.slotGrid->setCell(int(c), n, fromCp936(row[c]));
  // The state is the program's word, kept in the file as it stands and shown in the window's language.
  if (row[kState] == utf8ToCp936(kSlotEditing)) tab_.slotGrid->setCell(int(kState), n, qtr("fonts", kSlotEditing));
}

// Stores the slot being edited before opening another. If store() throws on its dot size, nothing
// of the new slot has been opened yet.
void FontEditor::openSlot(int index) {
  FontJobState& job = workspace_.fontJob();
  if (job.slotEditing) store();
  job.slotEditing = true;
  // This must follow store(), which ends in setEditorEnabled(false) and so clears the selected
  // button.
  tab_.slotButtons->setItemIndex(index);
  // Buttons count from 0 and slots from 1: button 2 opens slot 3.
  job.currentSlot = index + 1;
  tab_.slotGrid->setCurrentCell(job.currentSlot, 0);
  loadSlotIntoEditor();
  setEditorEnabled(true);
}

void FontEditor::openSlotRow(int row) {
  // Rows 9 … 16 of the grid belong to no slot: what was typed there no file would keep.
  if (row < 1 || row > kSlotCount) return;
  FontJobState& job = workspace_.fontJob();
  // Unlike openSlot(), this refuses while a slot is open instead of storing it.
  if (job.slotEditing) {
    presenter_.show(MessagePresenter::Kind::Information, qtr("window", kSlotOpenAlready));
    return;
  }
  job.slotEditing = true;
  job.currentSlot = row;
  loadSlotIntoEditor();
  setEditorEnabled(true);
}

// Fills the fields from the slot that currentSlot names, so callers set that first. It marks the
// row as being edited but leaves slotEditing and the enabled state alone, which lets the
// extracted-font job use it just to show a slot.
void FontEditor::loadSlotIntoEditor() {
  const int n = workspace_.fontJob().currentSlot;
  SlotRow& row = workspace_.fontSlots().row(n);
  tab_.faceChooser->setEditText(fromCp936(row[kFace]));
  tab_.fontWidth->setText(fromCp936(row[kFontWidth]));
  tab_.fontHeight->setText(fromCp936(row[kFontHeight]));
  tab_.xOffset->setText(fromCp936(row[kXOffset]));
  tab_.yOffset->setText(fromCp936(row[kYOffset]));
  row[kState] = utf8ToCp936(kSlotEditing);
  tab_.dotSize->setEditText(fromCp936(row[kDotSize]));
  // The width mode has no field of its own in the row: isFixedWidth() works it out, and store()
  // keeps the choice as the nominal width.
  const bool fixed = isFixedWidth(row);
  tab_.fixedWidth->setChecked(fixed);
  tab_.proportional->setChecked(!fixed);
  tab_.characters->setPlainText(fromCp936(row[kCharacters]));
  showSlotRow(n);
}

// Writes the fields back to the open slot and saves the slot file; with no slot open it does
// nothing. The nominal width has to wait until the dot size has been read as a number.
void FontEditor::store() {
  FontJobState& job = workspace_.fontJob();
  if (!job.slotEditing) return;
  job.slotEditing = false;
  const int n = job.currentSlot;
  SlotRow& row = workspace_.fontSlots().row(n);
  row[kFace] = toCp936(tab_.faceChooser->currentText());
  row[kFontWidth] = toCp936(tab_.fontWidth->text());
  row[kFontHeight] = toCp936(tab_.fontHeight->text());
  row[kXOffset] = toCp936(tab_.xOffset->text());
  row[kYOffset] = toCp936(tab_.yOffset->text());
  row[kState].clear();
  row[kDotSize] = toCp936(tab_.dotSize->currentText());
  // Shown here as well as below, so that the grid agrees with the table even if the dot size
  // throws.
  showSlotRow(n);
  // A dot size that is not a number stops here: the cells before stay written, no file is.
  const int dot = fromField(TR_NOOP("field", "点阵"), [this] { return wholeNumber(tab_.dotSize->currentText()); });
  // A dot size of 24 gives 12 when proportional and 24 when fixed. The half is rounded down: 15
  // gives 7.
  row[kNominalWidth] = std::to_string(tab_.proportional->isChecked() ? dot / 2 : dot);
  // The characters go on one line: line breaks typed by the user are dropped.
  row[kCharacters] = toCp936(tab_.characters->toPlainText().remove('\n').remove('\r'));
  showSlotRow(n);
  setEditorEnabled(false);
  workspace_.saveFontSlots();
}

// Appends to the characters field what pageCharacters_ returns for the open slot. It works on a
// copy of the slot table, so the workspace is unchanged until store(). Without an open slot or a
// callback it does nothing.
void FontEditor::collectPageCharacters() {
  const FontJobState& job = workspace_.fontJob();
  if (!job.slotEditing || !pageCharacters_) return;
  // The slot as the editor shows it, its characters as "设置" would store them.
  FontSlotTable table = workspace_.fontSlots();
  QString text = tab_.characters->toPlainText().remove('\n').remove('\r');
  table.row(job.currentSlot)[kCharacters] = toCp936(text);
  const QString added = fromCp936(pageCharacters_(table, job.currentSlot));
  if (added.isEmpty()) {
    sayInStatusLine(tab_.collectPageCharacters, qtr("window", "页面用到的字符，此槽都已有了"));
    return;
  }
  if (text == " ") text.clear();  // an empty cell
  tab_.characters->setPlainText(text + added);
  // The text came from CP936, whose characters each take one UTF-16 unit, so size() is the number
  // of characters.
  sayInStatusLine(tab_.collectPageCharacters,
                  qtr("window", "已加入页面用到的%1个字符：%2（按“设置”保存）").arg(added.size()).arg(added));
}

// Loading a slot changes only the state cell of its row, so clearing that cell undoes it. The
// fields keep their text but are disabled.
void FontEditor::cancel() {
  FontJobState& job = workspace_.fontJob();
  // startSmallFont() enables the editor without opening a slot, so there may be no row to unmark.
  if (job.currentSlot > 0) {
    workspace_.fontSlots().row(job.currentSlot)[kState].clear();
    showSlotRow(job.currentSlot);
  }
  setEditorEnabled(false);
  job.slotEditing = false;
}

// The order matters: the cursor is reset before the render receives the production state, and the
// preview needs the bitmap and glyph size that the render leaves behind.
void FontEditor::testPosition() {
  workspace_.production().writeCursor = ByteOffset{0};
  renderGlyph();
  drawGlyphPreview();
}

// Shifts the drawing offset by one step and redraws; up is a dy of -1. The sums are 64-bit, so a
// step beyond the largest int does not overflow here.
void FontEditor::nudge(int dx, int dy) {
  // Both numbers are read before either changes.
  const int64_t x =
      int64_t{fromField(TR_NOOP("field", "偏差：X"), [this] { return wholeNumber(tab_.xOffset->text()); })} + dx;
  const int64_t y =
      int64_t{fromField(TR_NOOP("field", "偏差：Y"), [this] { return wholeNumber(tab_.yOffset->text()); })} + dy;
  tab_.xOffset->setText(QString::number(x));
  tab_.yOffset->setText(QString::number(y));
  testPosition();
}

void FontEditor::showFaceSample() {
  tab_.faceSample->setText(tab_.characters->toPlainText());
  QFont face = tab_.faceSample->font();
  // The face the rasterizer draws with, also for the usual Chinese names.
  face.setFamily(QString::fromStdString(std::string(familyAlias(tab_.faceChooser->currentText().toStdString()))));
  tab_.faceSample->setFont(face);
  tab_.faceSample->resize(200, tab_.faceSample->height());
}

// The flag is set first because offerFullFonts() reads it. That method decides on the full-font
// buttons, which also depend on the dot size, the ticks and a running job.
void FontEditor::setEditorEnabled(bool on) {
  editorEnabled_ = on;
  for (QWidget* field : fontEditorFields(tab_)) field->setEnabled(on);
  offerFullFonts();
  if (!on && tab_.slotButtons) tab_.slotButtons->setItemIndex(-1);
}

void FontEditor::offerFullFonts() {
  if (tab_.fullFontButtons.empty()) return;  // no full fonts in this edition
  // With everything off first, the early return below leaves no button enabled from before.
  for (QPushButton* b : tab_.fullFontButtons) b->setEnabled(false);
  // No second job while one runs.
  if (!editorEnabled_ || (runner_ && runner_->running())) return;
  std::array<bool, 6> ticked{};
  // This point is reached only with full-font buttons present, and then all six ticks must exist;
  // connectTab() accepts null ones.
  for (size_t f = 0; f < ticked.size(); ++f) ticked[f] = settings_.fullFonts[f]->isChecked();
  const auto offered = fullFontButtonsOffered(tab_.dotSize->currentText().toStdString(), ticked);
  for (size_t b = 0; b < offered.size(); ++b) tab_.fullFontButtons[b]->setEnabled(offered[b]);
}

// Opens no slot: unless one was open already, store() will do nothing afterwards. The dot size is
// set first because enabling the editor reads it to choose the full-font buttons.
void FontEditor::startSmallFont(const char* dotSize) {
  tab_.dotSize->setEditText(QString::fromLatin1(dotSize));
  setEditorEnabled(true);
}

// Takes the fields as one set of values, so later typing does not affect a request already made. A
// number that cannot be read raises InputError with the field's caption in front.
GlyphRequest FontEditor::requestFromEditor() const {
  GlyphRequest r;
  r.dotSize = fromField(TR_NOOP("field", "点阵"), [this] { return wholeNumber(tab_.dotSize->currentText()); });
  r.face = tab_.faceChooser->currentText().toStdString();
  r.proportional = tab_.proportional->isChecked();
  r.height = fromField(TR_NOOP("field", "大小：高"), [this] { return wholeNumber(tab_.fontHeight->text()); });
  // The width field is read only for proportional fonts; for a fixed width the request carries 0,
  // and whatever stands in the field cannot stop the render.
  r.width =
      r.proportional ? fromField(TR_NOOP("field", "宽"), [this] { return wholeNumber(tab_.fontWidth->text()); }) : 0;
  r.x = fromField(TR_NOOP("field", "偏差：X"), [this] { return wholeNumber(tab_.xOffset->text()); });
  r.y = fromField(TR_NOOP("field", "偏差：Y"), [this] { return wholeNumber(tab_.yOffset->text()); });
  r.text = toCp936(tab_.testText->text());
  r.spaces = profile_.spaces;
  return r;
}

GlyphRender FontEditor::renderGlyph() {
  const GlyphRequest request = requestFromEditor();  // a bad number stops before anything is drawn
  // The qualified name is needed: inside the class, plain renderGlyph would find this member and
  // hide the free function.
  const GlyphRender r = tarnic::renderGlyph(*fonts_, request, bitmap_, workspace_.production(), workspace_.flash());
  showRender(r);
  // drawGlyphPreview() takes the size from here, not from the returned render.
  FontJobState& job = workspace_.fontJob();
  job.glyphWidth = r.width;
  job.glyphHeight = r.height;
  return r;
}

// Paints bitmap_ one pixel per dot, black on white, and logs the advance. The dots come from
// bitmap_ and only the numbers from `r`, so both must belong to the same render.
void FontEditor::showRender(const GlyphRender& r) {
  QImage actual(WorkBitmap::kSize, WorkBitmap::kSize, QImage::Format_RGB32);
  for (int y = 0; y < WorkBitmap::kSize; ++y) {
    for (int x = 0; x < WorkBitmap::kSize; ++x) actual.setPixel(x, y, bitmap_.ink(x, y) ? 0xFF000000 : 0xFFFFFFFF);
  }
  tab_.workBitmapView->setPixmap(QPixmap::fromImage(actual));

  // An advance of 12 in a cell 24 high is logged as "12:24", or as "12" where the profile leaves
  // the height out.
  form::addLine(tab_.widthLog, profile_.widthLogShowsHeight ? QString("%1:%2").arg(r.advance).arg(r.cellHeight)
                                                            : QString::number(r.advance));
  // The line that takes the count to 201 empties the log, itself included.
  if (profile_.widthLog == LogPolicy::CutWhenLong && form::lineCount(tab_.widthLog) > kWidthLogMostLines) {
    tab_.widthLog->clear();
  }
}

void FontEditor::drawGlyphPreview() {
  const FontJobState& job = workspace_.fontJob();
  const std::vector<uint32_t> pixels = glyphPreview(bitmap_, job.glyphWidth, job.glyphHeight);
  // This QImage borrows the vector's memory, at four bytes a pixel.
  const QImage image(reinterpret_cast<const uchar*>(pixels.data()), kPreviewWidth, kPreviewHeight, kPreviewWidth * 4,
                     QImage::Format_ARGB32);
  // copy() gives the picture memory of its own, since the vector ends with this method.
  tab_.preview->setPixmap(QPixmap::fromImage(image.copy()));
}

// Jobs draw with the editor's own fonts and bitmap; showLatest() relies on that when it paints
// bitmap_ after a job's progress.
FontJobContext FontEditor::jobContext() {
  return {*fonts_, bitmap_, workspace_.production(), workspace_.flash(), workspace_.fontJob()};
}

void FontEditor::produceFullFont(size_t set) {
  // A job's construction already takes over the write cursor: none while one runs.
  if (runner_->running()) return;
  const FullFontSet& font = kFullFontSets.at(set);
  // Goes into the field before the looks are read, since requestFromEditor() takes the dot size
  // from there.
  tab_.dotSize->setEditText(QString::number(font.dotSize));
  // The looks are taken once, so that an edit meanwhile cannot change the font halfway.
  const GlyphRequest looks = requestFromEditor();
  const PageRange region = fullFontRegion(font, workspace_.memoryMap(), workspace_.flash());
  // The recipe keeps how the region was made, so that the next build makes it the same.
  run(std::make_unique<FullFontJob>(jobContext(), font, region, looks),
      form::wholeCaption(tab_.fullFontButtons.at(set)), [this, &font, looks] {
        // The font is already made when this runs, so a recipe that cannot be written is reported
        // and the completion line still follows.
        try {
          recordFullFont(workspace_.root(), font, looks);
        } catch (const Error& e) {
          presenter_.show(MessagePresenter::Kind::Error, QString::fromUtf8(e.what()));
        }
      });
}

void FontEditor::produceExtractedFonts() {
  if (runner_->running()) return;
  // The job loads each slot into the editor: a slot being edited is stored first, as
  // opening another slot does, so that its edits are neither lost nor left out.
  if (workspace_.fontJob().slotEditing) store();
  // Called when a slot starts, to show it in the editor, and again afterwards, to refresh its row.
  // loadSlotIntoEditor() goes by currentSlot and not by `slot`, so the job must have set
  // currentSlot before the starting call.
  auto observer = [this](int slot, bool starting) {
    if (starting) {
      loadSlotIntoEditor();
    } else {
      showSlotRow(slot);
    }
  };
  run(std::make_unique<ExtractedFontJob>(jobContext(), workspace_.fontSlots(), observer, profile_.spaces),
      tab_.produceExtracted->text());
}

// The runner takes over the job, while both callbacks keep a plain pointer to it; they may run
// only as long as the runner keeps the job alive. `whenDone` is called only if the job reached its
// total.
void FontEditor::run(std::unique_ptr<FontJob> job, const QString& caption, std::function<void()> whenDone) {
  const FontJob* j = job.get();
  // Shared, so that copies of the callback keep one count; a plain captured copy could not be
  // changed inside the lambda.
  auto shown = std::make_shared<uint64_t>(0);
  auto progressed = [this, j, shown] {
    tab_.jobProgress->setText(QString("%1 / %2").arg(j->done()).arg(j->total()));
    // Progress without a newly drawn glyph changes only the counter text.
    if (j->drawn() != *shown) {
      *shown = j->drawn();
      showLatest(*j);
    }
  };
  auto ended = [this, j, caption, whenDone = std::move(whenDone)] {
    // Ended on an error, the job has said so already; ended at its end, it says what it made.
    const bool completed = j->ended() && j->done() == j->total();
    if (completed && whenDone) whenDone();
    if (completed) sayInStatusLine(tab_.jobProgress, caption + qtr("window", "完成：%1个字符").arg(j->drawn()));
    // Completion is not asked for: a job that ended short of its total can show its report too.
    if (j->ended() && j->noteworthy()) {
      QStringList lines;
      for (const std::string& line : j->report()) lines << QString::fromStdString(line);
      presenter_.show(MessagePresenter::Kind::Information, lines.join('\n'));
    }
  };
  runner_->start(std::move(job), {progressed, ended});
}

void FontEditor::produceAscii() {
  // This runs at once, not as a job. The result is a number of bytes; divided by the bytes of one
  // glyph it gives whole characters, and a partial glyph at the end is not counted.
  const size_t read =
      produceAscii16(workspace_.root() / kAsciiFontPath, workspace_.fontJob().asciiBuffer, workspace_.flash());
  sayInStatusLine(tab_.produceAscii,
                  form::wholeCaption(tab_.produceAscii) + qtr("window", "完成：%1个字符").arg(read / kAsciiGlyphBytes));
}

// Shows a job's newest glyph as a test render would be shown. The preview takes its size from
// FontJobState, so the job has to keep that up to date as it draws.
void FontEditor::showLatest(const FontJob& job) {
  tab_.testText->setText(fromCp936(job.latestText()));
  showRender(job.latest());
  drawGlyphPreview();
}

}  // namespace tarnic
