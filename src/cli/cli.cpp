#include "cli/cli.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "cli/command_context.h"
#include "designer/gd.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

// The whole usage; its commands' lines are also each command's own usage.
constexpr const char* kUsage =
    TR_NOOP("cli",
            "用法：tarnic-cli [--workspace DIR] [--lang zh|en] COMMAND ...\n"
            "\n"
            "在 DIR（默认为当前文件夹）中的工作区上工作，像 tarnic 启动与退出时那样打开并保存它。\n"
            "信息使用 --lang 的语言，否则使用区域设置的语言（zh_* 为中文，其他为英文）。\n"
            "\n"
            "命令：\n"
            "  image info                                 内存映射的各区边界\n"
            "  image dump --from PAGE --to PAGE [-o FILE] 从 --from 页到 --to 页（不含）的原始字节\n"
            "  image write --at PAGE FILE                 把 FILE 从第 PAGE 页起写入存储器映像\n"
            "  build [--force] [--jobs N]                 由工作区生成整个存储器映像：配置、配方中的\n"
            "                                             字库、work/asc、内存分配中的全字库、字体槽、\n"
            "                                             pic/ 与页面；只生成自上次生成以来来源或字节\n"
            "                                             有变化的区域（--force：全部），用 N 个线程\n"
            "                                             （默认每个处理器核一个）\n"
            "  diff [--sectors] A B                       逐区比较两个工作映像（工作区文件夹或映像\n"
            "                                             文件）；不同时退出状态为 1\n"
            "  memory [--picture-size BYTES] [--fonts LIST]\n"
            "                                             计算并存储内存分配；LIST：逗号分隔的\n"
            "                                             gb24,gb32,gb48,gbk16,gbk24,gbk32\n"
            "  send --port PATH [--baud N] [--timeout S] LINE...\n"
            "                                             把各行作为一条命令发送，并打印模块的应答\n"
            "                                             （默认 115200 波特，2 秒）\n"
            "  upload --port PATH [--port PATH]... [--baud N] [--delay MS] [--timeout S]\n"
            "         [--changed | --forget] [--erase-blank] [--plan] COMMAND...\n"
            "                                             把存储器映像的区域上传到一个或同时上传到\n"
            "                                             多个模块；COMMAND：config、font12、font16、\n"
            "                                             ascii16、fonts、pages、pictures、gb24、\n"
            "                                             gb32、gb48、gbk16、gbk24、gbk32（或全字库\n"
            "                                             的 SET 名）。--changed：只传模块缺少的，\n"
            "                                             依据 work/module-PORT.record；--forget：\n"
            "                                             清除该记录；--plan：只说明将发送什么、需要\n"
            "                                             多久，不发送（无需串口）；--erase-blank：\n"
            "                                             映像中空白的扇区也擦除，使用过的模块最后\n"
            "                                             与映像相同；--timeout：模块无应答多久后\n"
            "                                             放弃（默认 5 秒）\n"
            "  glyph --size D [--face F] [--height H] [--width W] [--x X] [--y Y]\n"
            "        [--type fixed|proportional] TEXT     像字体任务那样画一个字符：带框的窗口\n"
            "                                             （'#' 为笔画）及其字节\n"
            "  fonts extract                              八个字体槽的抽取式字库\n"
            "  fonts full SET [--face F] [--height H] [--width W] [--x X] [--y Y]\n"
            "                                             一个全字库；SET：gb2312-12、gb2312-16、\n"
            "                                             gb2312-24、gb2312-32、gb2312-48、gbk-16、\n"
            "                                             gbk-24、gbk-32（或其上传名 font12 …\n"
            "                                             gbk32）；F：字体名或字体文件（默认宋体，\n"
            "                                             高 24）\n"
            "  fonts ascii                                把 work/asc 复制到 8x16 ASCII 字库\n"
            "  pictures                                   把 pic/1.jpg ... pic/512.jpg 转换到图形\n"
            "                                             区域，并打印日志与警告\n"
            "  picture N                                  预览载入 pic/N.jpg：打印日志行\n"
            "  coverage [--pages LIST] [--resolution WxH] [--json] [--fill]\n"
            "                                             页面中每个字符用哪个字形绘制；列出退回\n"
            "                                             16 点阵或显示空白的字符、过长无法上传的\n"
            "                                             页面、索引中缺少的图片，以及超出屏幕右边\n"
            "                                             的文字（默认 320x240）；有任何一项时退出\n"
            "                                             状态为 1。LIST：例如 1,3,5-9（默认全部）。\n"
            "                                             --fill：把缺少的字符加入字体槽并重新生成\n"
            "                                             抽取式字库\n"
            "  render [--resolution WxH] (--script FILE [--encoding E] | --page N) -o OUT.png\n"
            "                                             在模拟屏幕上、按存储器映像画出脚本（像设计\n"
            "                                             界面导入那样）或第 N 页（默认 320x240）；\n"
            "                                             E：cp936（默认，也可写 gbk）或 utf-8，\n"
            "                                             文件开头的 UTF-8 字节顺序标记也选 utf-8\n"
            "  replay FILE (--port PATH [--speed X] | --render DIR [--resolution WxH])\n"
            "                                             回放录下的会话：把主机一方发送的再发给\n"
            "                                             模块，间隔缩放为 1/X，并比较其应答（有不同\n"
            "                                             时退出状态为 1）；或按存储器映像画出来，\n"
            "                                             每页开始时与结束时各一个 PNG，以及\n"
            "                                             DIR/index.txt\n"
            "  sniff --host PORT --module PORT [--baud N] [--record FILE] [--render DIR]\n"
            "                                             在单片机与模块之间：双向转发、录制，并画出\n"
            "                                             主机发送的内容，直到按 Ctrl+C\n"
            "  help                                       本说明\n"
            "  --version                                  版本\n"
            "\n"
            "COMMAND --help 打印本说明中该命令的几行。\n");

struct Command {
  std::vector<std::string> name;
  std::function<void(CommandContext&)> run;
  bool usesWorkspace = true;
};

const std::vector<Command>& commands() {
  static const std::vector<Command> all{
      {{"image", "info"}, imageInfo},
      {{"image", "dump"}, imageDump},
      {{"image", "write"}, imageWrite},
      {{"diff"}, diff, false},
      {{"build"}, build},
      {{"memory"}, memory},
      {{"glyph"}, glyph, false},
      {{"fonts", "extract"}, fontsExtract},
      {{"fonts", "full"}, fontsFull},
      {{"fonts", "ascii"}, fontsAscii},
      {{"pictures"}, pictures},
      {{"picture"}, picture},
      {{"coverage"}, coverage},
#ifdef TARNIC_CLI_SERIAL
      {{"send"}, send, false},
      {{"upload"}, upload},
      {{"render"}, render},
      {{"replay"}, replay},
      {{"sniff"}, sniff},
#endif
  };
  return all;
}

// The lines of the usage that describe `command`, as the whole usage has them: its own line
// and those that go on from it.
std::string usageLinesOf(const Command& command) {
  std::string name;
  for (const std::string& word : command.name) name += (name.empty() ? "" : " ") + word;
  std::string found;
  bool inside = false;
  size_t at = 0;
  const std::string usage = translate("cli", kUsage);
  while (at < usage.size()) {
    const size_t end = usage.find('\n', at);
    const std::string_view line = std::string_view(usage).substr(at, end - at);
    at = end + 1;
    if (line.starts_with("  " + name) && (line.size() == name.size() + 2 || line[name.size() + 2] == ' ')) {
      inside = true;
    } else if (inside && !line.starts_with("        ")) {
      break;
    }
    if (inside) found += std::string(line) + "\n";
  }
  return found;
}

// A command's usage: its lines, the first of them as a usage line.
std::string usageOf(const Command& command) {
  const std::string lines = usageLinesOf(command);
  return translate("cli", "用法：tarnic-cli [--workspace DIR]") + (lines.empty() ? "\n" : lines.substr(1));
}

// The usage lines of every command whose name begins with `word` ("fonts", "image"), or
// nothing when none does.
std::string usageOfGroup(const std::string& word) {
  std::string lines;
  for (const Command& c : commands()) {
    if (c.name.size() > 1 && c.name.front() == word) lines += usageLinesOf(c);
  }
  return lines.empty()
             ? ""
             : withArgs(translate("cli", "用法：tarnic-cli [--workspace DIR] %1 COMMAND ...\n\n命令：\n"), {word}) +
                   lines;
}

const Command* find(const std::vector<std::string>& args) {
  for (const Command& c : commands()) {
    if (args.size() < c.name.size()) continue;
    if (std::equal(c.name.begin(), c.name.end(), args.begin())) return &c;
  }
  return nullptr;
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
      flags_.insert(a);
    } else if (a.size() > 1 && a[0] == '-') {
      if (std::find(valueOptions.begin(), valueOptions.end(), a) == valueOptions.end()) {
        throw UsageError(withArgs(translate("cli", "未知选项 %1"), {a}));
      }
      if (i + 1 >= args.size()) throw UsageError(withArgs(translate("cli", "选项 %1 需要一个值"), {a}));
      options_[a].push_back(args[++i]);
    } else {
      operands_.push_back(a);
    }
  }
}

std::optional<std::string> Arguments::option(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  return it->second.back();
}

std::vector<std::string> Arguments::values(const std::string& name) const {
  auto it = options_.find(name);
  return it == options_.end() ? std::vector<std::string>{} : it->second;
}

std::string Arguments::required(const std::string& name) const {
  auto value = option(name);
  if (!value) throw UsageError(withArgs(translate("cli", "缺少选项 %1"), {name}));
  return *value;
}

Page parsePage(const std::string& option, const std::string& text) {
  auto value = parseDecimal(text, kFlashPages);
  if (!value) {
    throw UsageError(
        withArgs(translate("cli", "%1：“%2”不是页号（0至%3）"), {option, text, std::to_string(kFlashPages)}));
  }
  return Page{static_cast<uint32_t>(*value)};
}

int wholeNumber(const std::string& option, const std::string& text) {
  const std::optional<int> value = parseWholeNumber(text);
  if (!value) throw UsageError(withArgs(translate("cli", "%1：“%2”不是整数"), {option, text}));
  return *value;
}

std::pair<int, int> resolutionOption(const std::string& text) {
  const auto size = parseResolution(text);
  if (!size) throw UsageError(withArgs(translate("cli", "--resolution：“%1”不是 宽x高（各为1至4096）"), {text}));
  return *size;
}

int run(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
  // --workspace may stand anywhere on the line; every command takes it.
  std::vector<std::string> args;
  std::filesystem::path root = ".";
  for (size_t i = 0; i < commandLine.size(); ++i) {
    if (commandLine[i] != "--workspace") {
      args.push_back(commandLine[i]);
    } else if (i + 1 < commandLine.size()) {
      root = commandLine[++i];
    } else {
      err << "tarnic-cli: " << translate("cli", "--workspace 后面要写文件夹") << "\n" << translate("cli", kUsage);
      return 2;
    }
  }
  if (args.empty()) {
    err << translate("cli", kUsage);
    return 2;
  }
  if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    out << translate("cli", kUsage);
    return 0;
  }
  if (args[0] == "--version") {
    out << "tarnic-cli " << TARNIC_VERSION << "\n";
    return 0;
  }
  const Command* command = find(args);
  if (!command) {
    // A group's name alone ("fonts --help") gives its commands' lines; a command of the group
    // that is not one of them, the same after the error.
    const std::string group = usageOfGroup(args[0]);
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
    if (!group.empty() && help) {
      out << group;
      return 0;
    }
    std::string named;
    for (const std::string& a : args) named += ' ' + a;
    err << "tarnic-cli: " << withArgs(translate("cli", "未知命令：%1"), {named.substr(1)}) << "\n"
        << (group.empty() ? translate("cli", kUsage) : group);
    return 2;
  }
  // A command's own usage, without opening the workspace.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << usageOf(*command);
    return 0;
  }
  Workspace workspace(root);
  if (command->usesWorkspace) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
      err << "tarnic-cli: " << withArgs(translate("cli", "工作区文件夹 %1 不存在"), {root.string()}) << "\n";
      return 1;
    }
    const StartupReport startup = workspace.open();
    if (!startup.problems.empty()) {
      for (const std::string& p : startup.problems) err << "tarnic-cli: " << p << "\n";
      return 1;
    }
  }

  CommandContext context{
      workspace, {args.begin() + static_cast<ptrdiff_t>(command->name.size()), args.end()}, out, err};
  try {
    command->run(context);
  } catch (const UsageError& e) {
    // The command's own lines, where the error shows, not the whole usage.
    err << "tarnic-cli: " << e.what() << "\n"
        << usageOf(*command) << translate("cli", "tarnic-cli --help 列出全部命令") << "\n";
    return 2;
  } catch (const std::exception& e) {
    // Anything else that went wrong ends the command the same way: reported, nothing saved.
    err << "tarnic-cli: " << e.what() << "\n";
    return 1;
  }
  if (!context.changed) return context.status;

  workspace.close();
  const ShutdownReport saved = workspace.shutDown();
  for (const std::string& f : saved.failures) err << "tarnic-cli: " << f << "\n";
  if (!saved.ok()) return 1;
  if (context.afterSave) {
    try {
      context.afterSave();
    } catch (const std::exception& e) {
      err << "tarnic-cli: " << e.what() << "\n";
      return 1;
    }
  }
  return context.status;
}

}  // namespace tarnic::cli
