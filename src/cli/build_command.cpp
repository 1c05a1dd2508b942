// tarnic-cli build: the whole flash image from the workspace's sources, making again only
// the regions whose sources or bytes changed since the last build.

#include <algorithm>
#include <thread>

#include "cli/command_context.h"
#include "production/image_build.h"
#include "text/translation.h"

namespace tarnic::cli {

void build(CommandContext& c) {
  const Arguments a(c.args, {"--jobs"}, {"--force"});
  const bool force = a.has("--force");
  if (!a.operands().empty()) throw UsageError(translate("cli", "build 不带操作数"));
  // Both cores unless told otherwise: the regions do not share bytes.
  int jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
  if (const auto given = a.option("--jobs")) {
    jobs = wholeNumber("--jobs", *given);
    if (jobs < 1 || jobs > 64)
      throw UsageError(withArgs(translate("cli", "--jobs 要写1至64的线程数，不能是 %1"), {*given}));
  }

  FontLibrary fonts;
  ImageBuild build(c.workspace, fonts, force);
  bool madeAny = false;
  build.run(jobs, [&](const BuiltRegion& r) {
    madeAny = madeAny || r.made;
    c.out << regionLine(r) << std::endl;
  });
  // Saved only now, when every region was made: a failure above leaves the image as it was.
  // The manifest follows the image, so that it never vouches for bytes that were not saved.
  const BuildManifest manifest = build.manifest();
  if (madeAny) {
    c.changed = true;
    c.afterSave = [manifest, &c] { manifest.save(c.workspace.root()); };
  } else if (BuildManifest::load(c.workspace.root()).text() != manifest.text()) {
    manifest.save(c.workspace.root());
  }
}

}  // namespace tarnic::cli
