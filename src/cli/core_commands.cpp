// The commands of a build without Qt: those that work on the workspace alone.
#include "cli/cli.h"
#include "cli/command_context.h"

namespace tarnic::cli {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const CommandList commands{&kImageInfoCommand, &kImageDumpCommand,  &kImageWriteCommand, &kBuildCommand,
                                    &kDiffCommand,      &kMemoryCommand,     &kGlyphCommand,      &kFontsExtractCommand,
                                    &kFontsFullCommand, &kFontsAsciiCommand, &kPicturesCommand,   &kPictureCommand,
                                    &kCoverageCommand,  &kExportCCommand};
  return runWith(commands, args, out, err);
}

}  // namespace tarnic::cli
