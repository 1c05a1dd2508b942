// tarnic-cli in either language: every command's usage, an argument error and a report that
// succeeded, read for words of the other language. English has no Chinese; Chinese has no
// English words but the names a user types or reads in files: commands, options, their
// metavariables, file names, units and codes.

#include <gtest/gtest.h>

#include <signal.h>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <filesystem>

#include "support/cjk.h"
#include "support/emulator_test.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tarnic {
namespace {

struct CliOutput {
  int status;
  QString text;  // stdout and stderr
};

// The ASCII words a Chinese text may hold: what the user types (commands, options and their
// metavariables, upload and font set names), the names of regions and files, units and codes.
const QSet<QString>& wordsOfNoLanguage() {
  static const QSet<QString> words{
      // programs, commands and their metavariables
      "tarnic", "cli", "image", "info", "dump", "write", "build", "diff", "memory", "send", "upload", "glyph", "fonts",
      "extract", "full", "ascii", "pictures", "picture", "coverage", "render", "replay", "sniff", "help", "version",
      "COMMAND", "DIR", "PAGE", "FILE", "BYTES", "LIST", "PATH", "LINE", "SET", "TEXT", "OUT", "PORT", "fixed",
      "proportional", "WxH", "truncate", "round", "ordered", "floyd", "steinberg",
      // upload and font set names, encodings
      "config", "font12", "font16", "ascii16", "pages", "gb24", "gb32", "gb48", "gbk16", "gbk24", "gbk32", "gb2312",
      "gbk", "cp936", "utf", "UTF", "ASCII", "GBK", "GPU",
      // files and their kinds
      "work", "asc", "src", "pic", "jpg", "png", "PNG", "bmp", "BMP", "JPEG", "PSNR", "txt", "index", "recipe", "flash",
      "sdata", "tmp", "module", "record", "rec", "str", "dev", "nowhere", "none", "blob", "page", "watch", "export",
      "NAME", "C99",
      // regions as the manifest and the memory map name them
      "extracted", "unused", "ConfigArea", "FontIndexArea", "GlyphDataArea", "Font12Area", "Font16Area", "Ascii16Area",
      "PageScriptArea", "PictureIndexArea", "PictureArea", "FullGb24", "FullGb32", "FullGb48", "FullGbk16", "FullGbk24",
      "FullGbk32", "ConfigRecordValid", "tlong", "advance", "cell", "width", "height", "yes", "AreaEnd", "Start", "End",
      "FlashEnd",
      // units, keys and codes
      "KiB", "Ctrl", "BUP", "CLS", "DS16", "Font", "Uming", "UMing", "WenQuanYi", "Zen", "Hei"};
  return words;
}

using test::hasCjk;

// The English words of a Chinese text that are none of the above: options, paths and hex
// numbers are set aside first.
QStringList englishWordsIn(QString text, const QString& workspace, const QStringList& typed) {
  text.replace(workspace, " ");
  // What the user typed comes back as typed.
  for (const QString& arg : typed) {
    if (arg.size() > 2) text.replace(QRegularExpression("\\b" + QRegularExpression::escape(arg) + "\\b"), " ");
  }
  static const QRegularExpression setAside(
      "(--?[a-z][a-z-]*|[\\w.-]*/[\\w./-]*|\\b0x[0-9A-Fa-f]+\\b|\\b\\w+\\.(jpg|png|txt|rec|record|recipe|str|tmp)\\b|"
      "\\b[A-Z][A-Za-z0-9]*\\(.*?\\)|\\b\\d+x\\d+\\b)");
  text.replace(setAside, " ");
  QStringList found;
  static const QRegularExpression word("[A-Za-z][A-Za-z0-9]*");
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QString w = it.next().captured();
    if (w.size() < 3 || wordsOfNoLanguage().contains(w)) continue;
    // Region and set names run into their digits: "Gb2312", "Gbk32End".
    if (QRegularExpression("^(Max|Gb|Gbk|Full|Pic|Page|Font|Ascii|Config|Glyph)[A-Za-z0-9]*(End|Area|Start)?$")
            .match(w)
            .hasMatch())
      continue;
    found << w;
  }
  found.removeDuplicates();
  return found;
}

class CliLanguages : public ::testing::Test {
 protected:
  CliLanguages() {
    // A small workspace with ASCII pages only, so that whatever Chinese an English report
    // holds is the program's own.
    std::filesystem::create_directories(ws / "work");
    std::filesystem::create_directories(ws / "src");
    std::filesystem::create_directories(ws / "pic");
    std::filesystem::copy_file(std::filesystem::path(TARNIC_DEMO) / "work/asc", ws / "work/asc");
    std::filesystem::copy_file(std::filesystem::path(TARNIC_DEMO) / "pic/1.jpg", ws / "pic/1.jpg");
    const std::string page = "1\r\nt\r\nCLS(0);|R|ADS16(0,0,'AB',1);\r\n";
    test::writeFile(ws / "src/Page1.str", std::vector<uint8_t>(page.begin(), page.end()));
    test::writeFile(dir / "byte", {0x5A});
    std::filesystem::create_directories(other / "work");
  }

  CliOutput cli(const QString& lang, QStringList args) {
    QProcess p;
    p.start(TARNIC_CLI, QStringList{"--lang", lang, "--workspace", QString::fromStdString(ws.string())} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
  }

  void expectIn(const QString& lang, const QStringList& args, const CliOutput& r) {
    const QString said =
        QString("tarnic-cli --lang %1 %2 (status %3):\n%4").arg(lang, args.join(' ')).arg(r.status).arg(r.text);
    EXPECT_FALSE(r.text.trimmed().isEmpty() && r.status != 0) << said.toStdString();
    if (lang == "en") {
      // The default face keeps its name in any language.
      EXPECT_FALSE(hasCjk(QString(r.text).remove(QString::fromUtf8("宋体")))) << said.toStdString();
    } else {
      const QStringList english = englishWordsIn(r.text, QString::fromStdString(ws.string()), args);
      EXPECT_TRUE(english.isEmpty()) << english.join(", ").toStdString() << "\n" << said.toStdString();
    }
  }

  test::TempDir dir;
  std::filesystem::path ws = dir / "ws";
  std::filesystem::path other = dir / "other";
};

TEST_F(CliLanguages, EveryCommandSpeaksTheLanguageChosen) {
  const QString png = QString::fromStdString((dir / "x.png").string());
  const QString dump = QString::fromStdString((dir / "dump").string());
  const QString byte = QString::fromStdString((dir / "byte").string());
  const QString otherWs = QString::fromStdString(other.string());
  const QString wsText = QString::fromStdString(ws.string());
  // A recorded session to draw, and an emulated module to send to.
  const std::string session = "# tarnic serial recording\n0 > CLS(0);DS16(0,0,'AB',1);\\r\n14 < OK\\r\\n\n";
  test::writeFile(dir / "session.rec", std::vector<uint8_t>(session.begin(), session.end()));
  const QString rec = QString::fromStdString((dir / "session.rec").string());
  const QString drawn = QString::fromStdString((dir / "drawn").string());
  QProcess module;
  module.start(TARNIC_MODULE, {});
  ASSERT_TRUE(module.waitForStarted());
  ASSERT_TRUE(module.waitForReadyRead(10000));
  const QString device = QString::fromUtf8(module.readLine()).trimmed();
  struct Command {
    QStringList name;
    QStringList wrong;  // an argument error: status 2
    QStringList works;  // a report that succeeds (or finds what it looks for: status 1)
  };
  const std::vector<Command> commands{
      {{"memory"}, {"memory", "--picture-size", "7"}, {"memory", "--picture-size", "1048576"}},
      {{"image", "info"}, {"image", "info", "extra"}, {"image", "info"}},
      {{"image", "dump"},
       {"image", "dump", "--from", "9", "--to", "5"},
       {"image", "dump", "--from", "0", "--to", "1", "-o", dump}},
      {{"image", "write"}, {"image", "write", "--at", "x", byte}, {"image", "write", "--at", "30000", byte}},
      {{"fonts", "ascii"}, {"fonts", "ascii", "now"}, {"fonts", "ascii"}},
      {{"fonts", "full"}, {"fonts", "full", "gb2312-99"}, {"fonts", "full", "gb2312-12"}},
      {{"fonts", "extract"}, {"fonts", "extract", "now"}, {"fonts", "extract"}},
      {{"pictures"}, {"pictures", "now"}, {"pictures"}},
      {{"picture"}, {"picture", "x"}, {"picture", "1"}},
      {{"picture"},
       {"picture", "1", "--reduction", "dither"},
       {"picture", "1", "--reduction", "floyd-steinberg", "--preview", png}},
      {{"build"}, {"build", "--jobs", "0"}, {"build", "--force"}},
      {{"diff"}, {"diff", wsText}, {"diff", "--sectors", wsText, otherWs}},
      {{"glyph"}, {"glyph", "--size", "20", "A"}, {"glyph", "--size", "16", "A"}},
      {{"coverage"}, {"coverage", "--pages", "0"}, {"coverage", "--pages", "1"}},
      {{"coverage"}, {"coverage", "--source-encoding", "gbk"}, {"coverage", "--firmware", wsText + "/src"}},
      {{"export", "c"}, {"export", "c", "--prefix", "9x", drawn}, {"export", "c", drawn}},
      {{"render"}, {"render", "--page", "200", "-o", png}, {"render", "--page", "1", "-o", png}},
      {{"upload"}, {"upload", "--plan", "fonts99"}, {"upload", "--plan", "--baud", "921600", "font12", "pages"}},
      {{"send"}, {"send", "--port", "/dev/null", "--baud", "x", "CLS(0)"}, {"send", "--port", device, "CLS(0)"}},
      {{"replay"}, {"replay", "a.rec", "b.rec", "--render", "d"}, {"replay", rec, "--render", drawn}},
      {{"sniff"}, {"sniff", "--host", "a", "--module", "b", "--baud", "0"}, {}},
      {{"watch"}, {"watch", "--port", device, "--page", "0"}, {}},  // it runs till Ctrl+C: below
  };
  for (const QString lang : {"en", "zh"}) {
    std::filesystem::remove_all(dir / "drawn");
    for (const Command& c : commands) {
      const CliOutput usage = cli(lang, c.name + QStringList{"--help"});
      EXPECT_EQ(usage.status, 0) << c.name.join(' ').toStdString();
      expectIn(lang, c.name + QStringList{"--help"}, usage);
      const CliOutput wrong = cli(lang, c.wrong);
      EXPECT_EQ(wrong.status, 2) << c.wrong.join(' ').toStdString() << "\n" << wrong.text.toStdString();
      expectIn(lang, c.wrong, wrong);
      if (c.works.isEmpty()) continue;  // sniff needs two ports: send and the upload stand for it
      const CliOutput works = cli(lang, c.works);
      EXPECT_LE(works.status, 1) << c.works.join(' ').toStdString() << "\n" << works.text.toStdString();
      expectIn(lang, c.works, works);
    }
    const CliOutput all = cli(lang, {"--help"});
    expectIn(lang, {"--help"}, all);
    const CliOutput unknown = cli(lang, {"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    expectIn(lang, {"frobnicate"}, unknown);

    // A watch through a good save and a bad one, then Ctrl+C.
    QProcess watch;
    const QStringList args{"--lang", lang, "--workspace", wsText, "watch", "--port", device};
    watch.start(TARNIC_CLI, args);
    QString said;
    auto lines = [&](int n) {
      return test::waitFor(
          [&] {
            said += QString::fromUtf8(watch.readAllStandardOutput() + watch.readAllStandardError());
            return said.count('\n') >= n;
          },
          20000);
    };
    ASSERT_TRUE(lines(1)) << said.toStdString();
    // The good one gives its cycle's line, the bad one its fault and its line.
    const std::pair<const char*, int> saves[] = {{"CLS(0);|R|ADS16(0,0,'AB',2);", 2},
                                                 {"CLS(0);|R|ADS16(0,0,'AB'2);", 4}};
    for (const auto& [script, linesAfter] : saves) {
      const std::string page = std::string("1\r\nt\r\n") + script + "\r\n";
      test::writeFile(ws / "src/Page1.str.new", std::vector<uint8_t>(page.begin(), page.end()));
      std::filesystem::rename(ws / "src/Page1.str.new", ws / "src/Page1.str");
      ASSERT_TRUE(lines(linesAfter)) << said.toStdString();
    }
    ::kill(pid_t(watch.processId()), SIGINT);
    ASSERT_TRUE(watch.waitForFinished(10000));
    said += QString::fromUtf8(watch.readAllStandardOutput() + watch.readAllStandardError());
    EXPECT_EQ(watch.exitCode(), 0);
    expectIn(lang, args, {0, said});
  }
  module.terminate();
  module.waitForFinished(5000);
}

}  // namespace
}  // namespace tarnic
