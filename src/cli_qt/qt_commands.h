#pragma once
// The commands over Qt, each defined beside the code that runs it.

#include "cli/command_context.h"

namespace tarnic::cli {

extern const CliCommand kSendCommand, kUploadCommand, kRenderCommand, kReplayCommand, kSniffCommand;

}  // namespace tarnic::cli
