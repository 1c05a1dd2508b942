#pragma once
// The picture conversion's own texts, byte for byte (UTF-8 here; shown as Unicode), in the
// program's language.

#include <string>

#include "text/translation.h"

namespace tarnic::messages {

inline constexpr const char* kPictureTooLarge = TR_NOOP("pictures", "高度或宽度超过1500，未处理");
inline constexpr const char* kPictureDone = TR_NOOP("pictures", "处理完成！");
inline constexpr const char* kPicturesPast2M =
    TR_NOOP("pictures", "当前图片空间已经>1M,如果您使用的是2M存储器(25Q16),请不要上传，强行上传会覆盖其他数据！");
inline constexpr const char* kPicturesPast4M =
    TR_NOOP("pictures", "当前图片空间已经>3M,如果您使用的是4M存储器(25Q32),请不要上传，强行上传会覆盖其他数据！");
inline constexpr const char* kPictureAreaFull =
    TR_NOOP("pictures", "当前图片空间已经大于图片预览空间，可能存在后面的图片显示不正常的情况！");

inline std::string pictureNumberOutsideIndex(int number) {
  return withArgs(translate("pictures", "图片编号%1不在图片索引(0~511)之内，未处理"), {std::to_string(number)});
}

}  // namespace tarnic::messages
