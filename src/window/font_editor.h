#pragma once
// The tab "字体点阵" at work: the font slots in their grid, the editor that opens,
// stores and cancels a slot, the test render with its nudges, and the previews.

#include <QObject>
#include <functional>
#include <memory>

#include "fonts/font_job.h"
#include "fonts/font_library.h"
#include "fonts/glyph_rasterizer.h"
#include "window/edition_profile.h"
#include "window/message_presenter.h"
#include "window/tab_fonts.h"
#include "window/tab_settings.h"
#include "workspace/workspace.h"

namespace tarnic {

class JobRunner;
class WorkGate;

class FontEditor : public QObject {
  Q_OBJECT

 public:
  FontEditor(Workspace& workspace, FontsTab& tab, SettingsTab& settings, MessagePresenter& presenter,
             const EditionProfile& profile, QObject* parent = nullptr);

  // Start-up: the installed faces into the face chooser, sorted, then "宋体" as its text.
  void fillFaceList();
  // Connects the tab's slot, editor and production controls, the memory settings' full-font
  // ticks and the jobs' start and end, to this.
  void connectTab(const WorkGate& gate, JobRunner& jobs);
  // Start-up: the slots into the slot grid.
  void showSlots();

  void openSlot(int index);  // a slot button, 0 … 7
  // Without slot buttons: a click on row `row` of the grid. While a slot is open it only says so; the rows
  // below the eight slots hold none.
  void openSlotRow(int row);
  void store();         // "设置"
  void cancel();        // "取消"
  void testPosition();  // "测试位置"
  void nudge(int dx, int dy);
  void showFaceSample();
  void setEditorEnabled(bool on);
  void startSmallFont(const char* dotSize);  // "开始设置12点阵数据", "开始设置16点阵数据"

  // "RUN": one render with what the editor shows. "draw": the large preview of it.
  GlyphRender renderGlyph();
  void drawGlyphPreview();

  // The jobs, run by `runner` (which must be set first).
  void setJobRunner(JobRunner* runner) { runner_ = runner; }
  void produceFullFont(size_t set);  // index into kFullFontSets
  void produceExtractedFonts();      // "生产所有抽取式汉字数据"
  void produceAscii();               // "生产8X16 ASC 点阵"
  // The full-font buttons as the editor's state offers them (after a job, they are off).
  void offerFullFonts();

  FontLibrary& fonts() { return *fonts_; }

  // What the pages draw that slot `slot` of `table` should hold and lacks (code page 936),
  // where the window can tell.
  using PageCharacters = std::function<std::string(const FontSlotTable& table, int slot)>;
  void setPageCharacters(PageCharacters find) { pageCharacters_ = std::move(find); }
  // "收集页面字符": those characters after the open slot's text; "设置" stores them.
  void collectPageCharacters();

 private:
  void loadSlotIntoEditor();
  void showSlotRow(int n);
  GlyphRequest requestFromEditor() const;
  void showRender(const GlyphRender& r);
  FontJobContext jobContext();
  // `whenDone` runs once the job has ended normally.
  // `caption` names the job in the line that says it has ended.
  void run(std::unique_ptr<FontJob> job, const QString& caption, std::function<void()> whenDone = {});
  // The latest glyph of a running job in the test text, the work bitmap, the width log and
  // the preview.
  void showLatest(const FontJob& job);

  Workspace& workspace_;
  FontsTab& tab_;
  SettingsTab& settings_;
  MessagePresenter& presenter_;
  const EditionProfile& profile_;
  std::unique_ptr<FontLibrary> fonts_;
  WorkBitmap bitmap_;  // the work bitmap, for the life of the window
  JobRunner* runner_ = nullptr;
  bool editorEnabled_ = false;
  PageCharacters pageCharacters_;
};

}  // namespace tarnic
