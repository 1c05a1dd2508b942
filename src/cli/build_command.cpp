// tarnic-cli build: the whole flash image from the workspace's sources.

#include <cstdio>

#include "build/image_build.h"
#include "cli/command_context.h"

namespace tarnic::cli {

void build(CommandContext& c) {
  const Arguments a(c.args, {});
  if (!a.operands().empty()) throw UsageError("build takes no operands");
  FontLibrary fonts;
  buildImage(c.workspace, fonts, [&c](const BuiltRegion& r) {
    char took[32];
    std::snprintf(took, sizeof took, "%.2f s", double(r.took.count()) / 1000);
    c.out << r.name << ": made in " << took << ": " << r.summary << '\n';
    c.out.flush();
  });
  // Saved only now, when every region was made: a failure above leaves the image as it was.
  c.changed = true;
}

}  // namespace tarnic::cli
