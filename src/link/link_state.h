#pragma once
// The state that senders, the receive handler and uploads share, all on the window's
// thread.

#include <string>

#include "flash/flash_units.h"

namespace tarnic {

enum ReplyState : int {
  kWaitingForReply = 0,
  kReplyArrived = 1,
  kTransferError = 2,  // the module reported a transfer error during an upload
};

struct LinkState {
  int replyState = kWaitingForReply;
  bool linkOpen = false;    // the port was opened by the toggle
  Page uploadPage{0};       // page of the last block command; 0 while no upload runs
  std::string replyBuffer;  // what the module sent during an upload (code page 936)
};

}  // namespace tarnic
