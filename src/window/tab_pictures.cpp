#include "window/tab_pictures.h"

#include "window/form_builder.h"

namespace tarnic {

using namespace form;

PicturesTab buildPicturesTab(QWidget* page, Edition edition) {
  const bool v3 = edition == Edition::V3;
  PicturesTab t{};
  t.image3 = image(page, "Image3", {16, 16, v3 ? 633 : 570, 305});
  t.picmemo = memo(page, "picmemo", {v3 ? 688 : 592, 16, 401, 305}, lines({"picmemo"}));
  label(page, "Label14", {24, 352}, "图片编号：");
  t.edit3 = edit(page, "Edit3", {90, 349, 55, 21}, "1");
  t.button14 = button(page, "Button14", {192, 347, 75, 25}, "图片处理");
  t.button15 = button(page, "Button15", {448, 347, 201, 25}, "生产全部图片的数据");
  return t;
}

}  // namespace tarnic
