#pragma once
// The picture conversion's own texts, byte for byte (UTF-8 here; shown as Unicode).

#include <string>

namespace tarnic::messages {

inline constexpr const char* kPictureTooLarge = "高度或宽度超过1500，未处理";
inline constexpr const char* kPictureDone = "处理完成！";
inline constexpr const char* kPicturesPast2M =
    "当前图片空间已经>1M,如果您使用的是2M存储器(25Q16),请不要上传，强行上传会覆盖其他数据！";
inline constexpr const char* kPicturesPast4M =
    "当前图片空间已经>3M,如果您使用的是4M存储器(25Q32),请不要上传，强行上传会覆盖其他数据！";
inline constexpr const char* kPictureAreaFull =
    "当前图片空间已经大于图片预览空间，可能存在后面的图片显示不正常的情况！";

inline std::string pictureNumberOutsideIndex(int number) {
  return "图片编号" + std::to_string(number) + "不在图片索引(0~511)之内，未处理";
}

}  // namespace tarnic::messages
