#include "cli/command_context.h"

#include <cmath>
#include <cstdio>

#include "pictures/colour_reduction.h"
#include "pictures/picture_walk.h"
#include "pictures/png_file.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

inline constexpr const char* kPictureFolder = "pic";

}  // namespace

void pictures(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "pictures 不带操作数"));
  Workspace& w = c.workspace;
  PictureWalk walk(w.root() / kPictureFolder, w.production(), w.flash(), w.memoryMap(), PictureRecipe::load(w.root()));
  size_t printed = 0;
  auto printLog = [&] {
    for (; printed < walk.log().size(); ++printed) c.out << walk.log()[printed] << '\n';
    c.out.flush();
  };
  try {
    while (walk.step(std::chrono::milliseconds(100))) printLog();
  } catch (...) {
    printLog();  // the lines of the pictures before the one that failed
    throw;
  }
  printLog();
  for (const std::string& warning : walk.warnings()) c.out << warning << '\n';
  c.changed = true;
}

void picture(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "picture 只要一个 N"));
  // A number, before any file is looked for.
  const std::string& number = a.operands().front();
  if (!parseDecimal(number, UINT32_MAX)) {
    throw UsageError(withArgs(translate("cli", "picture：“%1”不是图片编号"), {number}));
  }
  const auto preview = a.option("--preview");
  const auto reductionGiven = a.option("--reduction");
  std::optional<ColourReduction> reduction;
  if (reductionGiven) {
    reduction = reductionNamed(*reductionGiven);
    if (!reduction) {
      throw UsageError(withArgs(
          translate("cli", "--reduction：“%1”不是颜色的缩减方式（有 truncate、round、ordered、floyd-steinberg）"),
          {*reductionGiven}));
    }
  }
  const PictureRecipe recipe = PictureRecipe::load(c.workspace.root());
  // Only a preview: production mode is off, so nothing is written.
  ProductionState off;
  std::vector<std::string> log;
  Picture source;
  try {
    source = convertPicture(c.workspace.root() / kPictureFolder, number, {off, c.workspace.flash(), kFlashBytes}, log,
                            recipe);
  } catch (...) {
    for (const std::string& line : log) c.out << line << '\n';
    throw;
  }
  for (const std::string& line : log) c.out << line << '\n';
  if (!preview && !reduction) return;
  if (source.rgb.empty()) throw InputError(withArgs(translate("cli", "图片%1未处理，没有预览"), {number}));
  if (!reduction) reduction = recipe.looks(int(*parseDecimal(number, UINT32_MAX))).reduction;
  const std::vector<uint16_t> colours = reducedColours(source, *reduction);
  if (preview) writePng(*preview, shownPicture(source, colours));
  const double ratio = psnr(source, colours);
  char decibels[32];
  std::snprintf(decibels, sizeof decibels, "%.2f dB", ratio);
  const std::string figure = std::isinf(ratio) ? translate("cli", "无穷大（与来源相同）") : std::string(decibels);
  c.out << withArgs(translate("cli", "PSNR：%1（%2）"), {figure, std::string(reductionName(*reduction))}) << '\n';
}

const CliCommand kPicturesCommand{"pictures",
                                  TR_NOOP("cli",
                                          "把 pic/1.jpg ... pic/512.jpg（或 .png、.bmp）转换到图形\n"
                                          "区域，并打印日志与警告"),
                                  pictures};

const CliCommand kPictureCommand{"picture N [--preview OUT.png] [--reduction NAME]",
                                 TR_NOOP("cli",
                                         "预览载入 pic/N.jpg（或 .png、.bmp）：打印日志行；\n"
                                         "--preview 把模块显示的样子写成 PNG，并打印与来源\n"
                                         "相比的 PSNR；--reduction 换一种颜色缩减方式试看"),
                                 picture};

}  // namespace tarnic::cli
