#pragma once
// What the two editions do differently, in one place: the window's tabs and controllers
// read these fields and never ask which edition they run in. The Edition only picks the
// profile.

#include <cstdint>
#include <optional>
#include <span>

#include "fonts/glyph_rasterizer.h"
#include "link/block_upload.h"
#include "link/upload_commands.h"
#include "window/edition.h"
#include "window/form_places.h"

namespace tarnic {

// How a log in the window grows.
enum class LogPolicy {
  CutWhenLong,  // cut once it grows long, and rewritten whole
  KeepAll,      // every character kept: only ever appended to
};

// What the console sets on the serial component when it is made, for the life of the
// program (until the user's own choices).
struct LineSettings {
  uint32_t baudRate;
  bool softwareFlowControl;      // XON/XOFF, both ways
  uint32_t readIntervalTimeout;  // a pause of this many milliseconds ends a piece of received bytes
};

struct EditionProfile {
  // Where the tabs put the controls that the two forms place differently.
  const FormPlaces* places;

  // The console.
  // Empty: the serial component keeps its own defaults.
  std::optional<LineSettings> startLine;
  // With no port found the list shows "无串口", and the toggle does nothing while the list
  // is empty or shows it; otherwise the list stays empty and the toggle tries anyway.
  bool noPortPlaceholder;
  // "延时:(ms)", the read interval time-out that each click of the toggle applies.
  bool hasReceiveDelay;
  LogPolicy receiveLog;
  // "发送指令" is there, and both sends go line by line through the upload runner, each
  // waiting for the module's answer; otherwise "整体发送" alone, which does not wait.
  bool sendsWaitForAnswer;
  // "进入模拟界面设计": the window has the page designer.
  bool hasDesigner;

  // The uploads.
  UploadProtocol uploadProtocol;
  // The commands that have an upload button, in the order that "全部上传" sends them.
  std::span<const UploadCommand> uploadCommands;
  // A check box by each upload button: "全部上传" sends the ticked ones only.
  bool hasUploadChecks;

  // The fonts.
  // Slot buttons over a hidden slot grid; otherwise the grid is shown and a click on its
  // row opens a slot.
  bool hasSlotButtons;
  // The group "大点阵全字库生产点阵数据" with its full-font jobs.
  bool hasFullFonts;
  // The hidden "开始设置12点阵数据" and "开始设置16点阵数据".
  bool hasSmallFontButtons;
  // How spaces are drawn, in the test render and in the extracted fonts.
  SpaceRule spaces;
  // "当前字宽": each render's advance, also with its cell height, cut or kept.
  bool widthLogShowsHeight;
  LogPolicy widthLog;

  // The pictures: the walk's warnings about the space the pictures take.
  bool pictureSpaceWarnings;
};

inline constexpr EditionProfile kFullProfile{
    .places = &kFullFormPlaces,
    .startLine = std::nullopt,
    .noPortPlaceholder = true,
    .hasReceiveDelay = true,
    .receiveLog = LogPolicy::CutWhenLong,
    .sendsWaitForAnswer = false,
    .hasDesigner = true,
    .uploadProtocol = UploadProtocol::Checked,
    .uploadCommands = kUploadAllOrder,
    .hasUploadChecks = true,
    .hasSlotButtons = true,
    .hasFullFonts = true,
    .hasSmallFontButtons = true,
    .spaces = SpaceRule::HalfWidthAndAdded,
    .widthLogShowsHeight = true,
    .widthLog = LogPolicy::CutWhenLong,
    .pictureSpaceWarnings = true,
};

// The V3 firmware: a slower line without software flow control, no transfer errors (any
// answer counts, nothing is sent again), and answers to each line sent.
inline constexpr EditionProfile kV3Profile{
    .places = &kV3FormPlaces,
    .startLine = LineSettings{.baudRate = 9600, .softwareFlowControl = false, .readIntervalTimeout = 100},
    .noPortPlaceholder = false,
    .hasReceiveDelay = false,
    .receiveLog = LogPolicy::KeepAll,
    .sendsWaitForAnswer = true,
    .hasDesigner = false,
    .uploadProtocol = UploadProtocol::Plain,
    .uploadCommands = kV3UploadAllOrder,
    .hasUploadChecks = false,
    .hasSlotButtons = false,
    .hasFullFonts = false,
    .hasSmallFontButtons = false,
    .spaces = SpaceRule::AsAnyCharacter,
    .widthLogShowsHeight = false,
    .widthLog = LogPolicy::KeepAll,
    .pictureSpaceWarnings = false,
};

constexpr const EditionProfile& editionProfile(Edition edition) {
  return edition == Edition::V3 ? kV3Profile : kFullProfile;
}

}  // namespace tarnic
