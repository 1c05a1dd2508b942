/*
 * Lays out the picture tab at fixed coordinates, with only the picture width and the log's left
 * edge taken from the edition's profile, and returns the widgets' pointers.
 */
#include "window/tab_pictures.h"

#include "text/translation.h"
#include "window/form_builder.h"

namespace tarnic {

using namespace form;

PicturesTab buildPicturesTab(QWidget* page, const EditionProfile& profile) {
  const PicturesPlaces& at = profile.places->pictures;
  PicturesTab t{};
  t.picture = image(page, "Image3", {16, 16, at.pictureWidth, 305});
  t.log = memo(page, "picmemo", {at.logLeft, 16, 401, 305}, lines({"picmemo"}));
  label(page, "Label14", {24, 352}, TR_NOOP("form", "图片编号："));
  t.pictureNumber = edit(page, "Edit3", {90, 349, 55, 21}, "1");
  t.convertOne = button(page, "Button14", {192, 347, 75, 25}, TR_NOOP("form", "图片处理"));
  t.produceAll = button(page, "Button15", {448, 347, 201, 25}, TR_NOOP("form", "生产全部图片的数据"));
  t.reduction = label(page, "ReductionLabel", {24, 384}, TR_NOOP("form", "模块显示："));
  // Same left edge and width as the picture above, so both line up; top 404 leaves 20 pixels for
  // the label at 384.
  t.moduleView = image(page, "ModuleView", {16, 404, at.pictureWidth, 240});
  return t;
}

}  // namespace tarnic
