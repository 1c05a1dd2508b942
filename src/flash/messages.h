#pragma once
// The workspace's fixed user messages, byte for byte (UTF-8 here; shown as Unicode).

#include "text/translation.h"

namespace tarnic::messages {

inline constexpr const char* kWorkImageTooLong = TR_NOOP("flash", "文件长度非法！");
inline constexpr const char* kLayoutTooLong = TR_NOOP("flash", "超长，请重新设置");
inline constexpr const char* kLayoutStored = TR_NOOP(
    "flash", "配置更改成功，请立即上传配置到GPU（串口命令页面），并生产相应的数据，也上传到GPU，否则显示可能紊乱！");

}  // namespace tarnic::messages
