#include <chrono>
#include <filesystem>

#include "cli/command_context.h"
#include "cli/progress_bar.h"
#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "fonts/full_font_recipe.h"
#include "fonts/glyph_rasterizer.h"
#include "text/bytes.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// Runs the job in slices with a progress bar, then prints what it produced and dropped.
void runJob(CommandContext& c, FontJob& job, const std::string& name) {
  ProgressBar bar(c.err);
  while (job.step(std::chrono::milliseconds(100))) {
    bar.show(name + " " + std::to_string(job.done()) + " / " + std::to_string(job.total()),
             job.done() * 100 / job.total());
  }
  bar.show(name + " " + std::to_string(job.done()) + " / " + std::to_string(job.total()), 100);
  bar.done();
  for (const std::string& line : job.report()) c.out << line << '\n';
}

// The face as named, or the font file it names, so that an image can be rebuilt the same
// on a machine whose installed fonts differ. A file is named as the recipe finds it again:
// from the workspace when it lies inside it, by its whole path otherwise.
std::string useFace(FontLibrary& fonts, const std::string& face, const std::filesystem::path& root) {
  std::error_code ec;
  const std::filesystem::path given = pathFromUtf8(face);
  if (!std::filesystem::is_regular_file(given, ec)) return face;
  const std::filesystem::path file = std::filesystem::absolute(given, ec).lexically_normal();
  const std::filesystem::path inside = file.lexically_relative(std::filesystem::absolute(root, ec).lexically_normal());
  const bool underRoot = !inside.empty() && *inside.begin() != "..";
  std::string named = utf8Of(underRoot ? inside : file);
  if (!FullFontLooks::namesFile(named)) named = "./" + named;  // a file, not a family name
  fonts.useFile(named, given);
  return named;
}

}  // namespace

void fontsExtract(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "fonts extract 不带操作数"));
  FontLibrary fonts;
  WorkBitmap bitmap;
  Workspace& w = c.workspace;
  ExtractedFontJob job({fonts, bitmap, w.production(), w.flash(), w.fontJob()}, w.fontSlots());
  runJob(c, job, "fonts extract");
  c.changed = true;
}

void fontsFull(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "fonts full 只要一个 SET"));
  const FullFontSet* set = findFullFontSet(a.operands().front());
  if (!set) {
    std::string names;
    for (const FullFontSet& s : kFullFontSets) names += (names.empty() ? "" : ", ") + std::string(s.name);
    throw UsageError(withArgs(translate("cli", "未知的字库“%1”（%2）"), {a.operands().front(), names}));
  }

  // What the font editor shows at start-up.
  FontLibrary fonts;
  GlyphRequest looks;
  looks.face = useFace(fonts, a.option("--face").value_or(kDefaultFace), c.workspace.root());
  looks.height = wholeNumber("--height", a.option("--height").value_or("24"));
  if (const auto width = a.option("--width")) {
    looks.width = wholeNumber("--width", *width);
    looks.proportional = true;  // a full font's glyphs keep their width; this only sizes the face
  }
  looks.x = wholeNumber("--x", a.option("--x").value_or("0"));
  looks.y = wholeNumber("--y", a.option("--y").value_or("0"));

  Workspace& w = c.workspace;
  // A recipe that cannot record the job stops it before anything is drawn.
  FullFontRecipe recipe = FullFontRecipe::load(w.root());
  const FT_Face face = fonts.faceFor(looks.face, set->gbk ? U'丂' : U'啊');
  c.out << withArgs(translate("cli", "%1：字体 %2"),
                    {set->name, face->family_name ? face->family_name : translate("cli", "（无名）")})
        << '\n';
  WorkBitmap bitmap;
  FullFontJob job({fonts, bitmap, w.production(), w.flash(), w.fontJob()}, *set,
                  fullFontRegion(*set, w.memoryMap(), w.flash()), looks);
  runJob(c, job, "fonts full " + std::string(set->name));
  c.changed = true;
  // The next build makes the region as this job did.
  recipe.record(*set, FullFontLooks::of(looks));
  recipe.save(w.root());
}

void fontsAscii(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "fonts ascii 不带操作数"));
  Workspace& w = c.workspace;
  const size_t read = produceAscii16(w.root() / kAsciiFontPath, w.fontJob().asciiBuffer, w.flash());
  c.out << withArgs(translate("cli", "ascii：读入%1的%2字节，在0x%3写入%4字节"),
                    {kAsciiFontPath, std::to_string(read), hexDigits(kAsciiAreaStart.value, 6),
                     std::to_string(kAsciiAreaBytes)})
        << "\n";
  c.changed = true;
}

const CliCommand kFontsExtractCommand{"fonts extract", TR_NOOP("cli", "八个字体槽的抽取式字库"), fontsExtract};

const CliCommand kFontsFullCommand{"fonts full SET [--face F] [--height H] [--width W] [--x X] [--y Y]",
                                   TR_NOOP("cli",
                                           "一个全字库；SET：gb2312-12、gb2312-16、\n"
                                           "gb2312-24、gb2312-32、gb2312-48、gbk-16、\n"
                                           "gbk-24、gbk-32（或其上传名 font12 …\n"
                                           "gbk32）；F：字体名或字体文件（默认%1，\n"
                                           "高 24）"),
                                   fontsFull, true, [] { return std::vector<std::string>{kDefaultFace}; }};

const CliCommand kFontsAsciiCommand{"fonts ascii", TR_NOOP("cli", "把 work/asc 复制到 8x16 ASCII 字库"), fontsAscii};

}  // namespace tarnic::cli
