#pragma once
// The commands over Qt, each defined beside the code that runs it.

#include "cli/command_context.h"
#include "link/upload_commands.h"

namespace tarnic::cli {

extern const CliCommand kSendCommand, kUploadCommand, kRenderCommand, kReplayCommand, kSniffCommand, kWatchCommand;

// An upload by the name tarnic-cli gives it ("pages", "gb24", or a full font's SET name).
// Throws UsageError naming the names there are.
UploadCommand uploadCommandNamed(const std::string& given);
}  // namespace tarnic::cli

namespace tarnic {
class UploadSession;
}

namespace tarnic::cli {
// What was found of a port's record before an upload, on the error stream: told, never a
// reason to stop.
void sayRecordFinding(CommandContext& c, const UploadSession& session);

}  // namespace tarnic::cli
