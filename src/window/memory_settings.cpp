/*
 * Moves a memory allocation between the settings tab's controls and the workspace. Storing reads
 * the controls into a choice, hands it to the workspace and shows the resulting total; a refused
 * layout sends control back through the display of the stored one. The picture size travels in one
 * of two forms, a list item or a byte count, and reading and showing both try the item first.
 */
#include "window/memory_settings.h"

#include "flash/config_record.h"
#include "flash/messages.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "window/form_builder.h"
#include "window/widget_text.h"

namespace tarnic {

AllocationChoice readAllocationChoice(const SettingsTab& t) {
  AllocationChoice choice;
  const int item = form::selectedItem(t.pictureSize);
  // With no item selected and an empty field, neither size is set and the choice keeps its initial
  // state.
  if (item >= 0) {
    choice.pictureSizeItem = static_cast<size_t>(item);
  } else if (const QString typed = t.pictureSize->currentText().trimmed(); !typed.isEmpty()) {
    // A size of the user's own is used as typed, never silently replaced by the default.
    const auto bytes = parseDecimal(typed.toStdString(), kFlashBytes);
    // Zero parses as a number but is no usable size, so it is refused with the same message as
    // text.
    if (!bytes || *bytes == 0) {
      throw InputError(withArgs(translate("window", "图片空间大小：\"%1\"不是字节数（1到%2的整数）"),
                                {typed.toStdString(), std::to_string(kFlashBytes)}));
    }
    choice.pictureBytes = static_cast<uint32_t>(*bytes);
  }
  for (size_t f = 0; f < kFullFonts; ++f) choice.fonts[f] = t.fullFonts[f]->isChecked();
  return choice;
}

void showStoredAllocation(SettingsTab& t, const Workspace& workspace) {
  // Without a valid record there is nothing stored to show, and the user's entries stay.
  if (!readConfigRecord(workspace.flash()).valid) return;
  const AllocationChoice choice = workspace.shownAllocation();
  if (choice.pictureSizeItem) {
    t.pictureSize->setCurrentIndex(static_cast<int>(*choice.pictureSizeItem));
  } else if (choice.pictureBytes) {
    t.pictureSize->setEditText(QString::number(*choice.pictureBytes));
  }
  for (size_t f = 0; f < kFullFonts; ++f) t.fullFonts[f]->setChecked(choice.fonts[f]);
  t.totalLength->setText(QString::number(computeAllocation(choice).totalBytes));
  t.totalLength->adjustSize();
}

void computeAndStoreAllocation(Workspace& workspace, SettingsTab& t, MessagePresenter& presenter) {
  // An InputError from reading the controls leaves here before anything is stored or shown.
  const Allocation result = workspace.storeAllocation(readAllocationChoice(t));
  t.totalLength->setText(QString::number(result.totalBytes));
  t.totalLength->adjustSize();
  presenter.show(MessagePresenter::Kind::Information,
                 qtr("flash", result.fits ? messages::kLayoutStored : messages::kLayoutTooLong));
  // Refused: the group shows again what is stored, not a layout that is not.
  if (!result.fits) showStoredAllocation(t, workspace);
}

}  // namespace tarnic
