#include "window/memory_settings.h"

#include "flash/messages.h"
#include "window/form_builder.h"

namespace tarnic {

AllocationChoice readAllocationChoice(const SettingsTab& t) {
  AllocationChoice choice;
  const int item = form::selectedItem(t.pictureSize);
  if (item >= 0) choice.pictureSizeItem = static_cast<size_t>(item);
  for (size_t f = 0; f < kFullFonts; ++f) choice.fonts[f] = t.fullFonts[f]->isChecked();
  return choice;
}

void showAllocationChoice(SettingsTab& t, const AllocationChoice& choice) {
  if (choice.pictureSizeItem) t.pictureSize->setCurrentIndex(static_cast<int>(*choice.pictureSizeItem));
  for (size_t f = 0; f < kFullFonts; ++f) {
    if (choice.fonts[f]) t.fullFonts[f]->setChecked(true);
  }
}

void computeAndStoreAllocation(Workspace& workspace, SettingsTab& t, MessagePresenter& presenter) {
  const Allocation result = workspace.storeAllocation(readAllocationChoice(t));
  t.totalLength->setText(QString::number(result.totalBytes));
  t.totalLength->adjustSize();
  presenter.show(MessagePresenter::Kind::Information,
                 QString::fromUtf8(result.fits ? messages::kLayoutStored : messages::kLayoutTooLong));
}

}  // namespace tarnic
