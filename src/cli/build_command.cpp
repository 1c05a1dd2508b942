// tarnic-cli build: the whole flash image from the workspace's sources, making again only
// the regions whose sources or bytes changed since the last build.

#include <algorithm>
#include <thread>

#include "cli/command_context.h"
#include "production/image_build.h"
#include "text/translation.h"

namespace tarnic::cli {

void build(CommandContext& c) {
  const Arguments a(c);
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

const CliCommand kBuildCommand{"build [--force] [--jobs N]",
                               TR_NOOP("cli",
                                       "由工作区生成整个存储器映像：配置、配方中的\n"
                                       "字库、work/asc、内存分配中的全字库、字体槽、\n"
                                       "pic/ 与页面；只生成自上次生成以来来源或字节\n"
                                       "有变化的区域（--force：全部），用 N 个线程\n"
                                       "（默认每个处理器核一个）"),
                               build};

}  // namespace tarnic::cli
