/*
 * Runs the command-line tool inside the test process: arguments go to cli::run, and its status,
 * output text, error text and the files left in a temporary workspace are compared with what is
 * expected. Commands of one test share nothing but that workspace, chiefly work/sdata.tmp,
 * work/build.manifest and the sources in src and pic, so a later command sees what an earlier one
 * stored. The build tests first lay down a set of sources with writeSources, then read the report
 * through regionStates and compare it with madeOnly. Positions in the image are flash pages of 256
 * bytes, 32768 of them in 8 MiB, and a sector is 16 pages. Several tests need particular fonts
 * installed, and those for the serial port return early where its commands are not built in.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "cli/command_context.h"
#include "flash/font_index.h"
#include "flash/messages.h"
#include "fonts/font_slots.h"
#include "fonts/full_font_recipe.h"
#include "module/pseudo_terminal.h"
#include "pictures/colour_reduction.h"
#include "pictures/picture_messages.h"
#include "pictures/png_file.h"
#include "production/build_manifest.h"
#include "production/sha256.h"
#include "support/jpeg_writer.h"
#include "support/no_permission_override.h"
#include "support/temp_dir.h"
#include "text/cp936.h"
#include "text/file_io.h"

namespace tarnic {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// What one command gave back. The two texts are kept apart because the tests check which stream a
// message went to: results on `out`, errors and progress on `err`.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// googletest makes a new fixture object for each test, so each starts from its own directory with
// no image in it.
class Cli : public ::testing::Test {
 protected:
  // Puts the workspace option in front, so tests write just the command. The streams are local to
  // the call, and the texts returned are those of this one command. Inside the fixture `cli::run`
  // still means the namespace: a name before `::` is looked up without regard to functions, so
  // this method does not hide it.
  CliRun cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workspace", dir.path().string()});
    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    return {status, out.str(), err.str()};
  }
  // Tells whether an image file exists, not whether the last command wrote it. A test that has
  // already saved one must remove it before this can show that a later command saved nothing.
  bool saved() const { return std::filesystem::exists(dir / "work" / "sdata.tmp"); }

  // The workspace that cli() passes. Members are destroyed after the test body has run, so files
  // can be read back up to the last check.
  TempDir dir;
};

TEST_F(Cli, ImageInfoPrintsEveryBoundaryOfABlankWorkspace) {
  const CliRun r = cli({"image", "info"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole text is compared, so a boundary added, renamed or moved fails here. The figures are
  // pages: GlyphDataArea 1888 is byte 0x76000, and FlashEnd 32768 is 8 MiB.
  EXPECT_EQ(r.out,
            "ConfigArea 16\nFontIndexArea 32\nPictureIndexArea 64\nFont12Area 80\nFont16Area 848\n"
            "Ascii16Area 1872\nGlyphDataArea 1888\nPageScriptArea 3584\nPictureArea 4096\nFlashEnd 32768\n"
            "PictureEnd 32768\nGb24End 32768\nGb32End 32768\nGb48End 32768\nGbk16End 32768\nGbk24End 32768\n"
            "Gbk32End 0\nConfigRecordValid no\n");
  EXPECT_FALSE(saved());  // nothing changed, nothing written
}

TEST_F(Cli, MemoryStoresALayoutThatTheNextCommandSees) {
  const CliRun r = cli({"memory", "--picture-size", "1048576", "--fonts", "gb24,gbk16"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The total is the byte where the last area ends. Pictures start at page 4096 (1048576) and take
  // 1048576 bytes, the 24-dot font adds 2304 pages (589824) and the 16-dot GBK font 2976 pages
  // (761856), together 3448832, which is page 13472.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "tlong 3448832");
  EXPECT_NE(r.out.find(messages::kLayoutStored), std::string::npos);
  EXPECT_TRUE(saved());

  // A second run knows nothing but the workspace path, so these ends can come from nowhere but the
  // saved image. A font that was not asked for has an empty region: its end repeats the end before
  // it, as Gb32End and Gb48End repeat 10496.
  const CliRun info = cli({"image", "info"});
  EXPECT_NE(info.out.find("PictureEnd 8192\nGb24End 10496\nGb32End 10496\nGb48End 10496\n"
                          "Gbk16End 13472\nGbk24End 13472\nGbk32End 13472\nConfigRecordValid yes\n"),
            std::string::npos)
      << info.out;
}

TEST_F(Cli, AnOverLongLayoutIsRefusedAndNothingIsSaved) {
  // 1048576 before the pictures, 6815744 of pictures and 589824 of 24-dot font make 8454144, which
  // is 65536 bytes more than the 8388608 of the flash. The total is still printed, so the user can
  // see by how much it misses.
  const CliRun r = cli({"memory", "--picture-size", "6815744", "--fonts", "gb24"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "tlong 8454144\n");
  EXPECT_NE(r.err.find(messages::kLayoutTooLong), std::string::npos);
  EXPECT_FALSE(saved());
}

TEST_F(Cli, WriteThenDumpRoundTripsBytes) {
  writeFile(dir / "blob", {1, 2, 3, 4, 5});
  std::ostringstream out, err;  // --workspace may also follow the command
  ASSERT_EQ(cli::run({"image", "write", "--at", "4096", (dir / "blob").string(), "--workspace", dir.path().string()},
                     out, err),
            0)
      << err.str();

  const CliRun dump = cli({"image", "dump", "--from", "4096", "--to", "4097"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  // `--to` is exclusive: 4096 to 4097 is one page, 256 bytes. The sixth byte is 0xFF because a
  // write touches just the bytes of its file and the rest stays erased.
  ASSERT_EQ(dump.out.size(), 256u);
  EXPECT_EQ(dump.out.substr(0, 6), std::string("\x01\x02\x03\x04\x05\xFF", 6));

  // Equal bounds are a valid empty range, not a usage error, and the output file is still created.
  // Bounds in the wrong order are refused, as the table of bad input below shows.
  ASSERT_EQ(cli({"image", "dump", "--from", "4096", "--to", "4096", "-o", (dir / "empty").string()}).status, 0);
  EXPECT_TRUE(readFile(dir / "empty").empty());
  ASSERT_EQ(cli({"image", "dump", "--from", "32767", "--to", "32768", "-o", (dir / "last").string()}).status, 0);
  EXPECT_EQ(readFile(dir / "last"), std::vector<uint8_t>(256, 0xFF));  // the last byte is never stored
}

TEST_F(Cli, AWriteThatPassesTheEndIsRefused) {
  // The last page starts at 32767, so 256 bytes end exactly at the end of the flash and 257 pass
  // it by one. Both sides of the limit are tested.
  writeFile(dir / "page", std::vector<uint8_t>(256, 0));
  writeFile(dir / "page+1", std::vector<uint8_t>(257, 0));
  EXPECT_EQ(cli({"image", "write", "--at", "32767", (dir / "page").string()}).status, 0);
  // The write that fitted has saved an image. Without removing it, saved() would be true below
  // whatever the refused command did.
  std::filesystem::remove(dir / "work" / "sdata.tmp");

  const CliRun r = cli({"image", "write", "--at", "32767", (dir / "page+1").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("放不进存储器映像"), std::string::npos) << r.err;
  EXPECT_FALSE(saved());
}

// Status 2: the command line is wrong (unknown command or option, a missing or extra operand, a
// value that is not of its kind or out of its range). Status 1: it was understood and failed.
TEST_F(Cli, BadInputGetsAClearMessageAndAFailingStatus) {
  // `says` is a piece of the error text, not all of it, so the wording around it may change. Where
  // two cases could be taken for one another the piece holds the value at fault: a refused page
  // number is quoted with its range, 0 to 32768, and an unknown font is followed by the names that
  // are accepted.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"image", "dump", "--from", "abc", "--to", "5"}, 2, "“abc”不是页号（0至32768）"},
      {{"image", "dump", "--from", "0", "--to", "32769"}, 2, "不是页号"},
      {{"image", "dump", "--from", "9", "--to", "5"}, 2, "--to 不能小于 --from"},
      {{"image", "dump", "--from", "0"}, 2, "缺少选项 --to"},
      {{"image", "dump", "--from", "0", "--to", "1", "-o", "/nonexistent/dir/x"}, 1, "无法创建"},
      {{"image", "write", "--at", "0", "/nonexistent/file"}, 1, "无法打开 /nonexistent/file"},
      {{"image", "write", "--at", "0"}, 2, "只要一个 FILE"},
      {{"image", "info", "--bogus", "1"}, 2, "未知选项 --bogus"},
      {{"memory", "--picture-size", "1000"}, 2, "不是图形区大小之一"},
      {{"memory", "--fonts", "gb24,gb99"}, 2, "未知的全字库“gb99”"},
      {{"image", "write", "--at", "0", "/dev/zero"}, 1, "不是可读的文件"},
      {{"image", "write", "--at", "0", "/tmp"}, 1, "不是可读的文件"},
      {{"frobnicate"}, 2, "未知命令"},
      {{"fonts", "ascii"}, 1, "work/asc: No such file or directory"},
      {{"fonts", "full", "gb2312-14"}, 2, "未知的字库“gb2312-14”（gb2312-12, gb2312-16, gb2312-24"},
      {{"fonts", "frobnicate"}, 2, "\n  fonts full SET"},  // the group's lines
      {{"picture", "x"}, 2, "“x”不是图片编号"},
      {{"fonts", "full", "gb2312-12", "--x", "1.5"}, 2, "--x：“1.5”不是整数"},
      {{"fonts", "extract", "now"}, 2, "不带操作数"},
  };
  // The cases share one workspace. That works because none of them may save an image: the first
  // that did would fail its own check and those after it too.
  for (const Case& c : cases) {
    const CliRun r = cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.front() << " " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(saved());
  }
}

// The synopsis is the one list of a command's options: an option shown with a value takes
// one, brackets and choices stand alone, and the name is the leading lower-case words.
TEST(CliCommand, TheSynopsisGivesTheNameTheOptionsAndTheHelpLines) {
  struct Case {
    const char* synopsis;
    std::vector<std::string> name, withValue, flags;
  };
  // The cases cover the shapes a synopsis can have. An option shown twice is listed twice, as
  // `--port` is; `|` and `)` after an option mean that it takes no value; a line break counts as a
  // space, so `--size D` is complete before `--type`; and operands such as TEXT or COMMAND... are
  // not listed.
  const Case cases[] = {
      {"image dump --from PAGE --to PAGE [-o FILE]", {"image", "dump"}, {"--from", "--to", "-o"}, {}},
      {"build [--force] [--jobs N]", {"build"}, {"--jobs"}, {"--force"}},
      {"up --port PATH [--port PATH]...\n[--changed | --forget] [--plan] COMMAND...",
       {"up"},
       {"--port", "--port"},
       {"--changed", "--forget", "--plan"}},
      {"render (--script FILE [--encoding E] | --page N) -o OUT.png",
       {"render"},
       {"--script", "--encoding", "--page", "-o"},
       {}},
      {"glyph --size D\n[--type fixed|proportional] TEXT", {"glyph"}, {"--size", "--type"}, {}},
  };
  for (const Case& c : cases) {
    // The description and the handler play no part in these three questions, so an empty text and
    // a null pointer will do. The command must not be run.
    const cli::CliCommand command{c.synopsis, "", nullptr};
    EXPECT_EQ(cli::nameOf(command), c.name) << c.synopsis;
    EXPECT_EQ(cli::optionsOf(command).withValue, c.withValue) << c.synopsis;
    EXPECT_EQ(cli::optionsOf(command).flags, c.flags) << c.synopsis;
  }
  // A later synopsis line goes on under the first; the description starts at its column,
  // on the synopsis's last line where that has room.
  const cli::CliCommand glyph{"glyph --size D\n[--type T] TEXT", "画\n字", nullptr};
  // The second line is indented by 8, the two spaces and `glyph `, to stand under the first
  // option. Its 15 characters `[--type T] TEXT` end at column 23, and 22 spaces bring the
  // description to column 45, where its second line starts too.
  EXPECT_EQ(cli::usageLinesOf(glyph), "  glyph --size D\n        [--type T] TEXT" + std::string(22, ' ') + "画\n" +
                                          std::string(45, ' ') + "字\n");
}

// A group's name takes --help; a usage error shows its command's lines, not all of them.
TEST_F(Cli, HelpOfAGroupAndUsageErrorsShowTheLinesThatMatter) {
  for (const char* group : {"fonts", "image"}) {
    const CliRun r = cli({group, "--help"});
    EXPECT_EQ(r.status, 0) << group << " " << r.err;
    EXPECT_TRUE(r.out.starts_with(std::string("用法：tarnic-cli [--workspace DIR] ") + group + " COMMAND")) << r.out;
    // Command lines in the help are indented by two spaces. The line break and indent in front of
    // the group's name keep the heading, which holds the name as well, from satisfying this.
    EXPECT_NE(r.out.find(std::string("\n  ") + group + " "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("  glyph "), std::string::npos) << "only the group's commands: " << r.out;
  }
  const CliRun r = cli({"image", "dump", "--from", "0"});
  EXPECT_EQ(r.status, 2);
  // The message comes first and the usage after it, and that usage names the full command, not
  // just its group.
  EXPECT_TRUE(r.err.starts_with("tarnic-cli: 缺少选项 --to\n用法：tarnic-cli [--workspace DIR] image dump")) << r.err;
  EXPECT_EQ(r.err.find("  memory "), std::string::npos) << r.err;
}

TEST_F(Cli, GlyphDrawsTheFramedWindowAndItsBytes) {
  const CliRun r = cli({"glyph", "--size", "16", "--face", "黑体", "一"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(out, line)) lines.push_back(line);
  // 18 lines of frame and glyph and one `advance` line must be there before they are indexed
  // below; a shorter output would make lines[17] or lines[18] an access past the end.
  ASSERT_GE(lines.size(), 19u);
  EXPECT_EQ(lines[0], std::string(18, '#'));  // the frame around 16 × 16
  EXPECT_EQ(lines[17], std::string(18, '#'));
  EXPECT_EQ(lines[18].rfind("advance ", 0), 0u);
  size_t bytes = 0;
  // The lines after `advance` hold two hex digits a byte with a space between. n bytes are 3n - 1
  // characters, so (size + 1) / 3 gives n: `00 00` has 5 characters and counts as 2. A 16 × 16
  // glyph at one bit a dot is 32 bytes in all.
  for (size_t i = 19; i < lines.size(); ++i) bytes += (lines[i].size() + 1) / 3;
  EXPECT_EQ(bytes, 32u);

  // A size that is not offered and an offset that is not a number are both wrong command lines,
  // hence 2 and not 1.
  EXPECT_EQ(cli({"glyph", "--size", "20", "x"}).status, 2);
  EXPECT_EQ(cli({"glyph", "--size", "16", "--x", "one", "x"}).status, 2);
}

TEST_F(Cli, FontsAreProducedIntoTheSavedImage) {
  // A face given as its file draws the same font as the face's name.
  const std::string zenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  CliRun r = cli({"fonts", "full", "gb2312-16", "--height", "16", "--face", zenHei});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("gb2312-16：字体 WenQuanYi Zen Hei\n"), std::string::npos) << r.out;
  // The range follows from the count: 8178 glyphs of 32 bytes are 261696, or 0x3FE40, and from
  // 0x035000 (page 848, where Font16Area starts) that ends at 0x074E40, below the ASCII area at
  // page 1872.
  EXPECT_NE(r.out.find("写入8178个字形，字节0x035000至0x074E40"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("8178 / 8178"), std::string::npos) << "the progress";
  // Kept to compare with the same font drawn by family name. This holds where that name leads to
  // this same font file on the machine running the tests.
  const auto fromFile = readFile(dir / "work" / "sdata.tmp");
  const FullFontSet& gb16 = *findFullFontSet("gb2312-16");
  EXPECT_EQ(FullFontRecipe::load(dir.path()).looks(gb16), (FullFontLooks{zenHei, false, 16, 0, 0, 0})) << "recorded";
  ASSERT_EQ(cli({"fonts", "full", "gb2312-16", "--height", "16", "--face", "黑体"}).status, 0);
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), fromFile);
  // The recipe keeps the face as it was typed, a path before and a name now, although the image is
  // the same. The second run replaces the looks recorded by the first.
  EXPECT_EQ(FullFontRecipe::load(dir.path()).looks(gb16), (FullFontLooks{"黑体", false, 16, 0, 0, 0}));
  // A recipe that cannot be used stops the job before it draws, and says where and why.
  writeFile(dir / "src" / "flash.recipe", std::vector<uint8_t>{'[', 'x', ']', '\n'});
  r = cli({"fonts", "full", "gb2312-12"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("src/flash.recipe:1: 未知的字库“x”"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(" / 8178"), std::string::npos) << "nothing drawn: " << r.err;

  // The unusable recipe is still in place here. Neither `fonts extract` nor `fonts ascii` is
  // stopped by it.
  r = cli({"fonts", "extract"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("字体槽2：1个字形，字体"), std::string::npos) << r.out;

  // A short file is accepted, and the message gives the length that was read.
  writeFile(dir / "work" / "asc", std::vector<uint8_t>(100, 0x3C));
  r = cli({"fonts", "ascii"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("work/asc的100字节"), std::string::npos) << r.out;
}

TEST_F(Cli, PicturesAreConvertedOrPreviewed) {
  std::filesystem::create_directories(dir / "pic");
  test::writeFlatJpeg(dir / "pic" / "1.jpg", 1024, 512, {0, 0, 0});
  CliRun r = cli({"picture", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A preview and a conversion print the same two lines for a picture, so what tells them apart is
  // whether an image was saved.
  EXPECT_EQ(r.out, "调入：1.jpg (宽:1024  高:512)\n处理完成！\n");
  EXPECT_FALSE(saved()) << "a preview changes nothing";

  r = cli({"pictures"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The kPicturesPast2M line comes after all pictures and leaves the status at 0. As 16-bit
  // colours, 1024 × 512 pixels are 1048576 bytes, which from the picture area's start at 1 MiB
  // already reach 2 MiB.
  EXPECT_EQ(r.out, std::string("调入：1.jpg (宽:1024  高:512)\n处理完成！\n") + messages::kPicturesPast2M + "\n");
  EXPECT_TRUE(saved());

  writeFile(dir / "pic" / "2.jpg", {'n', 'o'});
  r = cli({"pictures"});
  EXPECT_EQ(r.status, 1);
  // The log of the pictures done before the bad one is still printed, without the closing message.
  // saved() would prove nothing here, since the run before has stored an image.
  EXPECT_EQ(r.out, "调入：1.jpg (宽:1024  高:512)\n处理完成！\n");
  EXPECT_NE(r.err.find("2.jpg: "), std::string::npos) << r.err;
}

TEST_F(Cli, APreviewWritesWhatTheModuleWillShowAndItsPsnr) {
  std::filesystem::create_directories(dir / "pic");
  std::filesystem::create_directories(dir / "src");
  // A gradient, dithered by the recipe's word for it.
  test::writeJpeg(dir / "pic" / "3.jpg", 96, 16, [](int x, int) { return test::Rgb{uint8_t(x * 2), 100, 37}; });
  // The stream is a temporary, closed and flushed at the end of this statement, so the command
  // below reads a complete recipe.
  std::ofstream(dir / "src" / "flash.recipe") << "[pictures]\npicture 3 = floyd-steinberg\n";
  const std::filesystem::path out = dir / "shown.png";
  CliRun r = cli({"picture", "3", "--preview", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> log;
  ProductionState off;
  FlashImage flash;
  // The expected pixels are computed here with the same functions rather than stored, so the test
  // checks that the command joins conversion, reduction and PNG writing properly, not that the
  // reduction itself is right. The state and the image are fresh ones, apart from the workspace.
  const Picture source = convertPicture(dir / "pic", "3", {off, flash, kFlashBytes}, log);
  const std::vector<uint16_t> colours = reducedColours(source, ColourReduction::FloydSteinberg);
  // 64 bytes leave room: the text takes 37 with a two-digit figure, counting three bytes for each
  // full-width sign. snprintf would cut a longer one short, and the comparison would then fail.
  char psnrLine[64];
  std::snprintf(psnrLine, sizeof psnrLine, "PSNR：%.2f dB（floyd-steinberg）\n", psnr(source, colours));
  EXPECT_EQ(r.out, "调入：3.jpg (宽:96  高:16)\n处理完成！\n" + std::string(psnrLine));
  const std::string written = readExistingFile(out);
  EXPECT_EQ(decodePng(written, "shown.png", 0), shownPicture(source, colours).rgb);
  EXPECT_FALSE(saved()) << "a preview changes nothing";

  // Another reduction tried: the recipe's is left as it is.
  r = cli({"picture", "3", "--reduction", "truncate", "--preview", out.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("dB（truncate）"), std::string::npos) << r.out;
  // The file of the first preview is overwritten, so an old picture left in place would fail this:
  // it was dithered, and this one has to be truncated.
  EXPECT_EQ(decodePng(readExistingFile(out), "shown.png", 0),
            shownPicture(source, reducedColours(source, ColourReduction::Truncate)).rgb);
  EXPECT_EQ(cli({"picture", "3", "--reduction", "dither"}).status, 2);
}

TEST_F(Cli, AnUnusableWorkspaceIsReportedAndLeftAlone) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::run({"--workspace", (dir / "missing").string(), "image", "info"}, out, err), 1);
  EXPECT_NE(err.str().find("不存在"), std::string::npos);

  // The flash has 32768 × 256 = 8388608 bytes, and this file has one more. The size is checked
  // again at the end because a refused image must not be cut or replaced.
  writeFile(dir / "work" / "sdata.tmp", std::vector<uint8_t>(8 * 1024 * 1024 + 1, 0x33));
  const CliRun r = cli({"memory"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(messages::kWorkImageTooLong), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(dir / "work" / "sdata.tmp"), 8u * 1024 * 1024 + 1);
}

}  // namespace
}  // namespace tarnic

namespace tarnic {
namespace {

TEST_F(Cli, DiffComparesTwoImagesRegionByRegionInSectors) {
  TempDir other;
  // An ASSERT in a lambda or helper returns from that function alone, so after a failed write the
  // test goes on, already marked as failed. `page` is text since it is passed on as an argument.
  auto writeAt = [](const std::filesystem::path& ws, const std::string& page, std::vector<uint8_t> bytes) {
    writeFile(ws / "bytes.bin", bytes);
    std::ostringstream out, err;
    ASSERT_EQ(
        cli::run({"--workspace", ws.string(), "image", "write", "--at", page, (ws / "bytes.bin").string()}, out, err),
        0)
        << err.str();
  };
  writeAt(dir.path(), "1888", {1, 2, 3});
  writeAt(other.path(), "1888", {1, 2, 3});
  // One side is named by its workspace folder and the other by its image file; `diff` takes both
  // forms.
  const std::string a = dir.path().string(), b = (other / "work" / "sdata.tmp").string();

  CliRun r = cli({"diff", a, b});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("GlyphDataArea 未变\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("FullGb24 空\n"), std::string::npos) << "a blank image has no full fonts";

  // One byte in the glyph area's first sector, one in its third.
  writeAt(other.path(), "1888", {1, 9, 3});
  writeAt(other.path(), "1920", {7});
  r = cli({"diff", "--sectors", a, b});
  // Like the usual diff tools, `diff` returns 1 when the images differ. A side that cannot be read
  // gives 1 as well, further down, so a caller has to look at the error text to tell the two
  // apart.
  EXPECT_EQ(r.status, 1);
  // Page 1888 is byte 0x076000, and the changed byte is the second one, hence 0x076001. Page 1920
  // is 0x078000, the third sector. The area runs from page 1888 to 3584, and 1696 pages are 106
  // sectors of 16.
  EXPECT_NE(r.out.find("GlyphDataArea 有变化：106个扇区中2个不同，第一个不同字节在0x076001\n"
                       "  扇区 0x076000\n  扇区 0x078000\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("FontIndexArea 未变\n"), std::string::npos);

  EXPECT_EQ(cli({"diff", a}).status, 2);
  r = cli({"diff", a, (other / "none").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("那里没有工作映像"), std::string::npos) << r.err;
}

TEST_F(Cli, DiffTakesTheRegionsOfTheStoredAllocationAndBlamesNoFontForBytesOutsideThem) {
  // The GBK 32-dot font alone: its region runs from page 8192 to Gbk32End, 20080.
  ASSERT_EQ(cli({"memory", "--fonts", "gbk32"}).status, 0);
  TempDir other;
  std::filesystem::create_directories(other / "work");
  // Copying the image gives both sides the same stored allocation, so the two bytes written next
  // are the whole difference.
  std::filesystem::copy_file(dir / "work" / "sdata.tmp", other / "work" / "sdata.tmp");
  writeFile(dir / "byte", {0x5A});
  for (const char* page : {"20000", "30000"}) {
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"--workspace", other.path().string(), "image", "write", "--at", page, (dir / "byte").string()},
                       out, err),
              0)
        << err.str();
  }
  const std::string a = dir.path().string(), b = other.path().string();

  CliRun r = cli({"diff", a, b});
  EXPECT_EQ(r.status, 1);
  // Page 20000 is 0x4E2000, inside the font's region of (20080 - 8192) / 16 = 743 sectors. Page
  // 30000 is 0x753000, past its end at 0x4E7000, in the remaining (32768 - 20080) / 16 = 793
  // sectors that no region holds.
  EXPECT_NE(r.out.find("FullGbk32 有变化：743个扇区中1个不同，第一个不同字节在0x4E2000\n"
                       "0x4E7000-0x7FFFFF 不属于任何区域：793个扇区中1个不同，第一个不同字节在0x753000\n"),
            std::string::npos)
      << r.out;

  // Without the GBK 32-dot font in A's allocation, its region is empty and both bytes lie
  // past the 24-dot font's.
  ASSERT_EQ(cli({"memory", "--fonts", "gb24"}).status, 0);
  r = cli({"diff", a, b});
  // The regions come from the first image's allocation, although the second still has the old one.
  // The 24-dot font ends at page 10496, which is 0x290000, and (32768 - 10496) / 16 gives 1392
  // sectors outside any region.
  EXPECT_NE(r.out.find("FullGbk32 空\n0x290000-0x7FFFFF 不属于任何区域：1392个扇区中2个不同，第一个不同字节在"
                       "0x4E2000\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace tarnic

namespace tarnic {
namespace {

// A workspace's sources: an allocation with the 24-dot GB2312 font, a recipe for it and the
// 12-dot font, the ASCII font, a slot's characters, two pictures and a page. `reversed`
// writes the files in the other order.
void writeSources(const std::filesystem::path& ws, bool withRecipe24 = true, bool reversed = false) {
  std::filesystem::create_directories(ws / "work");
  std::filesystem::create_directories(ws / "src");
  std::filesystem::create_directories(ws / "pic");
  writeFile(ws / "work" / "asc", std::vector<uint8_t>(1560, 0x5A));
  for (int n : reversed ? std::vector{5, 2} : std::vector{2, 5}) {
    // The red value depends on the number, 80 for picture 2 and 200 for picture 5, so pictures
    // stored in the wrong order would change the image.
    test::writeFlatJpeg(ws / "pic" / (std::to_string(n) + ".jpg"), 32, 16, {uint8_t(n * 40), 0, 0});
  }
  // The 12-dot font from a font file, the 24-dot one from a family name.
  const std::string recipe =
      std::string("[gb2312-12]\nface = /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc\nheight = 12\n") +
      (withRecipe24 ? "[gb2312-24]\nface = AR PL UMing CN\nheight = 24\n" : "");
  writeFile(ws / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
  std::ostringstream out, err;
  // Storing the allocation also creates work/sdata.tmp, which callers read as the state before a
  // build. If this fails, only this helper is left and the caller goes on.
  ASSERT_EQ(cli::run({"--workspace", ws.string(), "memory", "--fonts", "gb24"}, out, err), 0) << err.str();
  // A page file has CRLF line ends: the page number, the title, then the script.
  const std::string page = "1\r\ntitle\r\nCLS(0);\r\n";
  writeFile(ws / "src" / "Page1.str", std::vector<uint8_t>(page.begin(), page.end()));
}

// What a build said of each region: "made", "unchanged", or nothing when it did not name it.
std::map<std::string, std::string> regionStates(const std::string& out) {
  std::map<std::string, std::string> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::string colonMark = "：";
    const size_t colon = line.find(colonMark);
    if (colon == std::string::npos) continue;
    // The first full-width colon ends the name; later ones belong to the details, as in the line
    // that goes on to the number of pictures. A text that is neither of the two known states is
    // kept as it is, so a failed comparison shows it. When two lines have the same name, the later
    // one counts.
    const std::string rest = line.substr(colon + colonMark.size());
    states[line.substr(0, colon)] = rest.rfind("已生成", 0) == 0 ? "made" : rest == "未变" ? "unchanged" : rest;
  }
  return states;
}

// The regions a build names for the sources of writeSources. The 16-dot GB2312 font is not among
// them because neither the recipe nor the allocation has it. A change to those sources may need a
// change here.
constexpr const char* kBuildRegions[] = {"config",          "gb2312-12", "ascii", "gb2312-24",
                                         "extracted fonts", "pictures",  "pages"};

// Every region unchanged but the ones named.
std::map<std::string, std::string> madeOnly(std::set<std::string> made) {
  // The result is compared as a whole map, so a build that names one region more, such as
  // `unused`, fails as surely as one that leaves a region out.
  std::map<std::string, std::string> states;
  for (const char* region : kBuildRegions) states[region] = made.count(region) ? "made" : "unchanged";
  return states;
}

TEST_F(Cli, BuildMakesEveryRegionFromTheSourcesAndTheSameSourcesGiveTheSameBytes) {
  writeSources(dir.path());
  CliRun r = cli({"build", "--jobs", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The braces hold two pointers into the array, which cannot become strings, so the set is filled
  // from the range they mark and has all the names.
  EXPECT_EQ(regionStates(r.out), madeOnly({kBuildRegions, std::end(kBuildRegions)})) << r.out;
  // The leading `0.` expects two small pictures to be done in less than a second.
  EXPECT_NE(r.out.find("pictures：已生成，用时0."), std::string::npos);
  EXPECT_NE(r.out.find("：2张图片\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("：1页有命令（共128页）\n"), std::string::npos) << r.out;

  // The same sources, written in the other order in another folder and made on three
  // threads: the same image and the same manifest, byte for byte.
  TempDir other;
  writeSources(other.path(), true, true);
  std::ostringstream out, err;
  ASSERT_EQ(cli::run({"--workspace", other.path().string(), "build", "--jobs", "3"}, out, err), 0) << err.str();
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), readFile(other / "work" / "sdata.tmp"));
  // Equal manifests from two folders mean that nothing in them may depend on the workspace's path,
  // the time of the build, the number of jobs or the order in which files were created.
  EXPECT_EQ(readFile(dir / "work" / "build.manifest"), readFile(other / "work" / "build.manifest"));
  EXPECT_EQ(cli({"diff", dir.path().string(), other.path().string()}).status, 0);
}

TEST_F(Cli, ASecondBuildMakesOnlyWhatChangedAndGivesWhatAWholeBuildGives) {
  writeSources(dir.path());
  ASSERT_EQ(cli({"build"}).status, 0);
  const auto image = readFile(dir / "work" / "sdata.tmp");
  const auto manifest = readFile(dir / "work" / "build.manifest");

  CliRun r = cli({"build"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(regionStates(r.out), madeOnly({})) << r.out;
  // A build with nothing to make must leave both files with the same bytes, or the next one would
  // find differences that no source explains.
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), image);
  EXPECT_EQ(readFile(dir / "work" / "build.manifest"), manifest);

  // A picture of another colour; one recipe section changed, the other left as it was.
  test::writeFlatJpeg(dir / "pic" / "5.jpg", 32, 16, {0, 0, 255});
  EXPECT_EQ(regionStates(cli({"build"}).out), madeOnly({"pictures"}));
  const std::string recipe =
      "[gb2312-12]\nface = /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc\nheight = 13\n"
      "[gb2312-24]\nface = AR PL UMing CN\nheight = 24\n";
  writeFile(dir / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
  // Only the height of the 12-dot font went from 12 to 13. The unchanged section of the same file
  // must not cause its font to be drawn again, so sections count one by one and not the file as a
  // whole.
  EXPECT_EQ(regionStates(cli({"build"}).out), madeOnly({"gb2312-12"}));

  // A hand edit of the image: its region no longer matches the manifest.
  writeFile(dir / "bytes.bin", {1, 2, 3});
  // Page 1900 lies in the glyph data area, 1888 to 3584, which the extracted fonts fill. No source
  // has changed, so the build can notice this just by comparing the image with what the manifest
  // recorded.
  ASSERT_EQ(cli({"image", "write", "--at", "1900", (dir / "bytes.bin").string()}).status, 0);
  EXPECT_EQ(regionStates(cli({"build"}).out), madeOnly({"extracted fonts"}));

  // Built bit by bit, the image is the one a whole build makes of the same sources.
  const auto stepwise = readFile(dir / "work" / "sdata.tmp");
  r = cli({"build", "--force"});
  EXPECT_EQ(regionStates(r.out), madeOnly({kBuildRegions, std::end(kBuildRegions)})) << r.out;
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), stepwise);
}

// The image a fresh workspace builds from the sources of `ws` (its src and pic folders and
// its ASCII font) with the allocation that `memory` stores with `allocation`.
std::vector<uint8_t> cleanBuildOf(const std::filesystem::path& ws, std::vector<std::string> allocation) {
  // The old image and manifest are deliberately not copied, so nothing left from earlier builds
  // can reach the result. The bytes are returned because the folder goes away with `clean`.
  TempDir clean;
  for (const char* folder : {"src", "pic"}) {
    std::filesystem::copy(ws / folder, clean / folder, std::filesystem::copy_options::recursive);
  }
  std::filesystem::create_directories(clean / "work");
  std::filesystem::copy_file(ws / "work" / "asc", clean / "work" / "asc");
  allocation.insert(allocation.begin(), {"--workspace", clean.path().string(), "memory"});
  std::ostringstream out, err;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns the image cannot do.
  EXPECT_EQ(cli::run(allocation, out, err), 0) << err.str();
  EXPECT_EQ(cli::run({"--workspace", clean.path().string(), "build"}, out, err), 0) << err.str();
  return readFile(clean / "work" / "sdata.tmp");
}

TEST_F(Cli, WhatNoRegionHoldsAnyMoreIsErasedSoThatEveryBuildOfTheSameSourcesIsTheSame) {
  writeSources(dir.path());
  ASSERT_EQ(cli({"build"}).status, 0);
  // After an edit: the next build, a --force build of the workspace as it stood, and a build
  // of the same sources in a fresh workspace make the same image.
  auto expectOneImage = [&](const std::vector<std::string>& allocation, const std::string& erased) {
    TempDir forced;
    // The copy has to be made before the next build, while the workspace still has the stale bytes
    // and the old manifest. Taken later, the forced build would start from an image that is
    // already erased and prove nothing.
    std::filesystem::copy(dir.path(), forced.path(), std::filesystem::copy_options::recursive);
    CliRun r = cli({"build"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(regionStates(r.out)["unused"], "made") << r.out;
    EXPECT_NE(r.out.find("：擦除了没有区域占用的页" + erased + "\n"), std::string::npos) << r.out;
    const auto image = readFile(dir / "work" / "sdata.tmp");
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"--workspace", forced.path().string(), "build", "--force"}, out, err), 0) << err.str();
    EXPECT_EQ(readFile(forced / "work" / "sdata.tmp"), image) << erased;
    EXPECT_EQ(cleanBuildOf(dir.path(), allocation), image) << erased;
    // The erasing must be remembered: another build over the same sources no longer mentions
    // unused pages.
    r = cli({"build"});
    EXPECT_EQ(r.out.find("unused"), std::string::npos) << r.out;
  };

  // The 12-dot font's section taken out of the recipe: its 48 sectors are nobody's.
  const std::string recipe = "[gb2312-24]\nface = AR PL UMing CN\nheight = 24\n";
  writeFile(dir / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
  // Pages 80 to 848 are the whole of Font12Area, and 768 pages are the 48 sectors.
  expectOneImage({"--fonts", "gb24"}, "80-848");
  // The allocation without the 24-dot full font: its 144 sectors after the pictures are nobody's.
  ASSERT_EQ(cli({"memory"}).status, 0);
  // The range reported runs to the end of the flash, though the font held just pages 8192 to
  // 10496. Its section is still in the recipe: a section without room in the allocation is passed
  // over, while room without a section stops the build, as ABuildThatFailsSaysWhyAndSavesNothing
  // shows.
  expectOneImage({}, "8192-32768");
}

TEST_F(Cli, ABuildRecordsTheFaceThatDrawsWhatARecipesFontFileLacks) {
  writeSources(dir.path());
  // The fixture font has a few Latin letters: another face draws the Chinese characters.
  const std::string recipe = std::string("[gb2312-12]\nface = ") + TARNIC_FIXTURE_FONT +
                             "\nheight = 12\n[gb2312-24]\nface = AR PL UMing CN\nheight = 24\n";
  writeFile(dir / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
  const CliRun r = cli({"build"});
  ASSERT_EQ(r.status, 0) << r.err;
  const BuildManifest manifest = BuildManifest::load(dir.path());
  const ManifestRegion* font12 = manifest.find("gb2312-12");
  ASSERT_TRUE(font12);
  std::vector<std::string> fonts;
  for (const ManifestInput& input : font12->listed) {
    // The manifest lists other inputs beside fonts, so those are skipped. `font ` is five
    // characters, and what follows is the path of the file, whose recorded hash has to be that of
    // its present content.
    if (input.what.rfind("font ", 0) != 0) continue;
    fonts.push_back(input.what.substr(5));
    EXPECT_EQ(input.hash, sha256OfFile(fonts.back())) << input.what;
  }
  // The order matters to the two checks below: the font that the recipe names comes first, and the
  // one that drew the missing characters second.
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0], TARNIC_FIXTURE_FONT);
  EXPECT_EQ(fonts[1].rfind("/usr/share/fonts/", 0), 0u) << fonts[1];
}

TEST_F(Cli, ABuildThatFailsSaysWhyAndSavesNothing) {
  writeSources(dir.path(), false);
  const auto before = readFile(dir / "work" / "sdata.tmp");
  CliRun r = cli({"build"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("内存分配包含gb2312-24，但src/flash.recipe里没有[gb2312-24]段"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), before);

  // writeSources stores the allocation again before the builds below, so comparing with `before`
  // also relies on storing the same allocation twice leaving the same bytes.
  writeSources(dir.path());
  writeFile(dir / "pic" / "3.jpg", {'n', 'o'});
  // One job and two, because a failure has to reach the caller from a worker thread just as it
  // does when the steps run one after another.
  for (const char* jobs : {"1", "2"}) {
    r = cli({"build", "--jobs", jobs});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("3.jpg"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), before) << "the fonts made before the picture are not saved";
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "build.manifest"));
  }
  EXPECT_EQ(cli({"build", "--jobs", "0"}).status, 2);
}

TEST_F(Cli, ABuildWithAFaceThatIsNotInstalledNamesTheFaceThatDrewAndRecordsItsFile) {
  writeSources(dir.path());
  const std::string recipe = "[gb2312-24]\nface = No Such Face\nheight = 24\n";
  writeFile(dir / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
  const CliRun r = cli({"build"});
  // A missing face is no failure: the build goes through with another one and says so. The
  // manifest then has to record the file that drew, or a later change of that file would go
  // unnoticed.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("gb2312-24：没有安装“No Such Face”，改用"), std::string::npos) << r.out;
  const auto manifest = readFile(dir / "work" / "build.manifest");
  const std::string text(manifest.begin(), manifest.end());
  const size_t section = text.find("[gb2312-24]");
  ASSERT_NE(section, std::string::npos);
  EXPECT_NE(text.find(" font /usr/share/fonts/", section), std::string::npos) << text;
}

TEST_F(Cli, TheFullFontsHaveTheSameNamesInFontsFullAndUpload) {
  std::ostringstream out, err;
  // Gives the 24-dot font its pages, 8192 to 10496. In a blank workspace that region is empty.
  ASSERT_EQ(cli::run({"--workspace", dir.path().string(), "memory", "--fonts", "gb24"}, out, err), 0);
  CliRun r = cli({"fonts", "full", "gb24", "--height", "24"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("gb2312-24：写入8178个字形"), std::string::npos) << r.out;
  EXPECT_EQ(cli({"fonts", "full", "font12"}).status, 0);
  // Asking for help shows whether the command exists without opening a port.
  if (cli({"upload", "--help"}).status != 0) return;  // built without the serial port
  // The upload takes the font's own name: it gets as far as the port.
  r = cli({"upload", "--port", (dir / "no-such-port").string(), "gb2312-24", "gbk-16"});
  // A name that is not known is a usage error with status 2. Getting 1 means that both names were
  // understood and the port was what failed.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("unknown upload"), std::string::npos) << r.err;
  EXPECT_NE(cli({"upload", "--port", "x", "gb2312-14"}).err.find("未知的上传“gb2312-14”"), std::string::npos);
}

TEST_F(Cli, ABuildRefusesAManifestItCannotReadUnlessForced) {
  writeSources(dir.path());
  // The third line is the broken one, which is why the message says `:3:`. A hash needs 64 hex
  // digits and this has two.
  const std::string broken = "[config]\npages = 16-32\nbytes = 12\n";
  writeFile(dir / "work" / "build.manifest", std::vector<uint8_t>(broken.begin(), broken.end()));
  const auto before = readFile(dir / "work" / "sdata.tmp");
  CliRun r = cli({"build"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("work/build.manifest:3: “bytes”不是 SHA-256（64个十六进制数字）：\"12\""), std::string::npos)
      << r.err;
  EXPECT_EQ(readFile(dir / "work" / "sdata.tmp"), before);

  r = cli({"build", "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  // With nothing left to make, the forced build must have replaced the broken manifest with one
  // that can be read.
  EXPECT_EQ(regionStates(cli({"build"}).out), madeOnly({}));
}

// A page file whose script is `utf8Script`, in code page 936.
void writePage(const std::filesystem::path& ws, int n, const char* utf8Script) {
  // The number stands both in the file's first line and in its name, and the title is a single
  // space. The script is converted because page files hold code page 936 while these sources are
  // UTF-8.
  const std::string page = std::to_string(n) + "\r\n \r\n" + utf8ToCp936(utf8Script) + "\r\n";
  writeFile(ws / "src" / ("Page" + std::to_string(n) + ".str"), std::vector<uint8_t>(page.begin(), page.end()));
}

TEST_F(Cli, CoverageFillsTheSlotsFromThePagesAndTheNextBuildFindsNothingToMake) {
  std::filesystem::create_directories(dir / "src");
  std::filesystem::create_directories(dir / "work");
  writeFile(dir / "work" / "asc", std::vector<uint8_t>(1560, 0x5A));
  writePage(dir.path(), 1, "CLS(0);DS24(0,0,'欢迎AB',1);DS32(0,30,'好',1)");
  writePage(dir.path(), 2, "DS24(0,0,'迎新',1);PIC(0,0,7)");
  ASSERT_EQ(cli({"build"}).status, 0);

  CliRun r = cli({"coverage", "--pages", "1"});
  EXPECT_EQ(r.status, 1);
  // Page 1 draws 欢, 迎, A and B in 24 dots, which makes four; 新 is on page 2 and is not counted. No
  // 16-dot font was built either, so falling back to it finds erased flash, shown as a solid
  // block.
  EXPECT_NE(r.out.find("24点阵：4个字符退回或显示空白\n  欢  退回16点阵，那里也是擦除状态（画成实心块）  第1页："),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("picture 7"), std::string::npos) << "page 2 was not asked for";
  EXPECT_NE(
      cli({"coverage", "--json"}).out.find("\"missingPictures\": [\n    {\"page\": 2, \"command\": \"PIC(0,0,7)\""),
      std::string::npos);

  r = cli({"coverage", "--fill"});
  EXPECT_EQ(r.status, 1) << "picture 7 is still missing";
  // Characters go in once, in the order the pages use them: 迎 is on both pages but is added from
  // the first. The 24-dot text is split between slot 1 for Chinese and slot 2 for Latin letters,
  // and the 32-dot 好 goes to slot 3.
  EXPECT_NE(r.out.find("字体槽1：加入 欢迎新\n字体槽2：加入 AB\n字体槽3：加入 好\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("填入之后：\n第2页：PIC(0,0,7)"), std::string::npos) << r.out;
  const auto slot1 = readFile(dir / "src" / "Font1.str");
  EXPECT_EQ(cp936ToUtf8(slotRowFromFile(std::string(slot1.begin(), slot1.end()))[kCharacters]), "欢迎新");

  // Filled again, nothing changes; the build finds the extracted fonts as its manifest says.
  r = cli({"coverage", "--fill", "--pages", "1"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("added"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(dir / "src" / "Font1.str"), slot1);
  EXPECT_EQ(regionStates(cli({"build"}).out)["extracted fonts"], "unchanged");

  // Pages run from 1 to 128, and a range has to be in rising order.
  EXPECT_EQ(cli({"coverage", "--pages", "129"}).status, 2);
  EXPECT_EQ(cli({"coverage", "--pages", "3-1"}).status, 2);
}

TEST_F(Cli, CoverageFillLeavesASizeThatCannotTakeItsCharactersAsItWas) {
  // Slot 1 already fills the 24-dot index: 512 characters from 啊 on.
  SlotRow row = FontSlotTable::defaultRow(1);
  // The code page has 94 characters to a row, so i / 94 picks the row and i % 94 the place in it:
  // 0 gives B0 A1, 93 gives B0 FE, 94 gives B1 A1 and 511 gives B5 CA. Neither 欢 nor 好 is among
  // them, as both are in later rows.
  for (int i = 0; i < kIndexEntries; ++i) row[kCharacters] += {char(0xB0 + i / 94), char(0xA1 + i % 94)};
  std::filesystem::create_directories(dir / "src");
  const std::string slotFile = slotFileOf(row);
  writeFile(dir / "src" / "Font1.str", std::vector<uint8_t>(slotFile.begin(), slotFile.end()));
  writePage(dir.path(), 1, "DS24(0,0,'欢',1);DS32(0,0,'好',1)");

  CliRun r = cli({"coverage", "--fill"});
  EXPECT_EQ(r.status, 1);
  // Sizes are filled one at a time. The 24-dot index has no entry left for 欢, so that size keeps
  // its slot file byte for byte, while the 32-dot size still takes 好; the status is 1 because a
  // character remains without a glyph.
  EXPECT_NE(r.out.find("24点阵：索引表（512项）或字形数据区容纳不下全部；未加入：欢\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("字体槽3：加入 好"), std::string::npos) << "the other sizes are filled";
  EXPECT_EQ(readFile(dir / "src" / "Font1.str"), std::vector<uint8_t>(slotFile.begin(), slotFile.end()));
}

TEST_F(Cli, CoverageFindsTheGlyphsThatAShortAsciiFontLeftWithoutADot) {
  // One glyph's worth of file: the build fills the rest of the ASCII area with zeros.
  std::filesystem::create_directories(dir / "work");
  // An 8 × 16 glyph is 16 bytes. Zeros mean no dots at all, unlike erased flash with its 0xFF
  // bytes, so coverage has to look for glyphs that were written but show nothing.
  writeFile(dir / "work" / "asc", std::vector<uint8_t>(16, 0));
  writePage(dir.path(), 1, "DS16(0,0,'AB',1)");
  ASSERT_EQ(cli({"build"}).status, 0);

  const CliRun r = cli({"coverage"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("16点阵：2个字符退回或显示空白\n"
                       "  A  在8x16 ASCII字库中是空白  第1页：DS16(0,0,'AB',1)\n"
                       "  B  在8x16 ASCII字库中是空白  第1页：DS16(0,0,'AB',1)\n"),
            std::string::npos)
      << r.out;
}

// A port that will not open says which and why; for a device the user may not use, how to
// get the right to.
TEST_F(Cli, APortThatWillNotOpenSaysWhichAndWhyAndWhatToDoAboutAPermission) {
  if (cli({"send", "--help"}).status != 0) return;  // built without the serial port
  CliRun r = cli({"send", "--port", "/dev/tarnic-no-such-port", "CLS(0);"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("打开串口出错\r\n此串口不存在或被占用\r\n/dev/tarnic-no-such-port: "), std::string::npos)
      << r.err;

  // A device of another user and group, as a USB adapter is to a user outside its group.
  if (::geteuid() != 0) return;
  PseudoTerminal device;
  const group* users = ::getgrnam("dialout");
  // The group has to exist on the machine that runs the tests. Without this check a null pointer
  // would be read on the next line.
  ASSERT_NE(users, nullptr);
  ASSERT_EQ(::chown(device.devicePath().c_str(), 65534, users->gr_gid), 0);
  // Owner and group may read and write, others nothing, so a user outside the group is refused.
  ASSERT_EQ(::chmod(device.devicePath().c_str(), 0660), 0);
  {
    // Root is let past file modes, so the refusal would not happen without this guard. It lives
    // for the one command inside these braces; `device` outlives it, since the device has to exist
    // while the port is opened.
    test::NoPermissionOverride asAUser;
    r = cli({"send", "--port", device.devicePath(), "CLS(0);"});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(device.devicePath() + ": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("sudo usermod -aG dialout $USER"), std::string::npos) << r.err;
}

TEST_F(Cli, TheUploadPlanSaysWhatWouldGoAndSetsAsideARecordItCannotRead) {
  if (cli({"upload", "--help"}).status != 0) return;  // built without the serial port
  writeFile(dir / "bytes.bin", std::vector<uint8_t>(4096, 0x11));
  ASSERT_EQ(cli({"image", "write", "--at", "80", (dir / "bytes.bin").string()}).status, 0);
  CliRun r = cli({"upload", "--plan", "font12", "pages"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 4096 bytes from page 80 are exactly one sector, sent as four blocks of 1 KiB. At ten bits a
  // byte that is 40960 bits, 0.36 seconds at 115200 baud, shown as 0.4. The area's other 47
  // sectors are blank and are not counted.
  EXPECT_NE(r.out.find("上传12点阵字库：1个扇区，4块，4.0 KiB，0.4秒（115200波特）\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("上传页面信息：0个扇区，0块"), std::string::npos) << r.out;

  // The record's name contains the port, here `p`. Its first line is the allocation, and each
  // further line a page range with the hash of what was sent there; `12` is too short to be one.
  const std::string broken = "layout = 1 2 3 4 5 6\n80-96 12\n";
  writeFile(dir / "work" / "module-p.record", std::vector<uint8_t>(broken.begin(), broken.end()));
  r = cli({"upload", "--plan", "--changed", "--port", "p", "font12"});
  // A record that cannot be read costs time, not the upload: the plan falls back to sending
  // everything and warns about it.
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("work/module-p.record:2: “12”不是 SHA-256"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("全部发送"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("1个扇区，4块"), std::string::npos) << r.out;

  // Of another allocation: the module still holds what it held, so a sector it knew that is
  // blank now is erased.
  const std::string other = "layout = 1 2 3 4 5 6\n96-112 " + std::string(64, 'a') + "\n";
  writeFile(dir / "work" / "module-p.record", std::vector<uint8_t>(other.begin(), other.end()));
  r = cli({"upload", "--plan", "--changed", "--port", "p", "font12"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("记录属于另一种内存分配（1 2 3 4 5 6；现在是"), std::string::npos) << r.err;
  // The written sector takes four blocks and the erasing of the second sector one more, which
  // makes two sectors and five blocks.
  EXPECT_NE(r.out.find("2个扇区，5块"), std::string::npos) << r.out;
  cli({"upload", "--plan", "--forget", "--port", "p", "font12"});
  EXPECT_TRUE(std::filesystem::exists(dir / "work" / "module-p.record")) << "a plan changes nothing";
}

}  // namespace
}  // namespace tarnic
