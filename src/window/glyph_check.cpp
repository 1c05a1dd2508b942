/*
 * Turns a coverage check of the workspace's pages into two services, wired as callbacks into the
 * font editor and the upload controller. Both compute the coverage anew at each call, so they
 * answer for the pages and flash as they then stand. The editor receives the characters to add to
 * a slot; the upload receives a yes or no, put to the user when a glyph is missing.
 */
#include "window/glyph_check.h"

#include "production/slot_fill.h"
#include "window/widget_text.h"

namespace tarnic {

QString missingGlyphQuestion(const CoverageReport& report) {
  const auto missing = report.missing();
  if (missing.empty()) return {};
  constexpr size_t kListed = 20;
  QString text =
      qtr("window", "页面上有%1个字符在模块中没有对应点阵，将以16点阵代替，或显示为空白或方块：\n").arg(missing.size());
  for (size_t i = 0; i < missing.size() && i < kListed; ++i) {
    const CharacterCoverage& c = *missing[i];
    QString pages;
    int last = 0;
    for (const CommandUse& use : c.uses) {
      // Only neighbouring repeats are dropped: uses on pages 3, 3 and 5 read "3、5".
      if (use.page == last) continue;
      pages += (pages.isEmpty() ? QString() : qtr("window", "、")) + QString::number(use.page);
      last = use.page;
    }
    text += qtr("window", "%1  %2点阵  第%3页\n")
                .arg(QString::fromStdString(characterText(c.character)))
                .arg(c.size)
                .arg(pages);
  }
  // With 25 missing, 20 are listed and this line counts the other 5.
  if (missing.size() > kListed) text += qtr("window", "……另有%1个未列出\n").arg(missing.size() - kListed);
  return text + qtr("window", "仍然上传吗？");
}

void connectGlyphChecks(Workspace& w, const Tgd& screen, FontEditor& fonts, UploadController& upload,
                        MessagePresenter& presenter) {
  // The callback holds references, so the workspace and the screen must outlive the editor's use
  // of it.
  fonts.setPageCharacters([&w, &screen](const FontSlotTable& table, int slot) {
    return charactersToAdd(coverPages(w.flash(), w.pages(), screen.width(), screen.height()), table, slot);
  });
  upload.setPageCheck([&w, &screen, &presenter] {
    const QString question = missingGlyphQuestion(coverPages(w.flash(), w.pages(), screen.width(), screen.height()));
    return question.isEmpty() || presenter.ask(question);
  });
}

}  // namespace tarnic
