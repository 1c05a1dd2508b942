// Every command of tarnic-cli, in the order of the usage.
#include "cli/cli.h"
#include "cli_qt/qt_commands.h"

namespace tarnic::cli {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const CommandList commands{&kImageInfoCommand,  &kImageDumpCommand, &kImageWriteCommand,   &kBuildCommand,
                                    &kDiffCommand,       &kMemoryCommand,    &kSendCommand,         &kUploadCommand,
                                    &kWatchCommand,      &kGlyphCommand,     &kFontsExtractCommand, &kFontsFullCommand,
                                    &kFontsAsciiCommand, &kPicturesCommand,  &kPictureCommand,      &kCoverageCommand,
                                    &kExportCCommand,    &kRenderCommand,    &kReplayCommand,       &kSniffCommand};
  return runWith(commands, args, out, err);
}

}  // namespace tarnic::cli
