/*
 * Turns one command line into the run of one command. runWith takes out --workspace, answers help
 * and version requests, finds the command by its leading words, opens the workspace if the command
 * uses one, runs it, and saves only if it marked its context as changed. A command's synopsis is
 * data as well as text: its first words are the name that is matched, and its options tell
 * Arguments which of them take a value. Wrong usage ends with status 2 and other failures with 1;
 * otherwise the command sets the status.
 */
#include "cli/cli.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "cli/command_context.h"
#include "designer/gd.h"
#include "link/comm_settings.h"
#include "text/bytes.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// The usage before the commands' lines, and after them.
constexpr const char* kUsageHead =
    TR_NOOP("cli",
            "用法：tarnic-cli [--workspace DIR] [--lang zh|en] COMMAND ...\n"
            "\n"
            "在 DIR（默认为当前文件夹）中的工作区上工作，像 tarnic 启动与退出时那样打开并保存它。\n"
            "信息使用 --lang 的语言，否则使用区域设置的语言（zh_* 为中文，其他为英文）。\n"
            "\n"
            "命令：\n");
constexpr const char* kUsageFoot = TR_NOOP("cli",
                                           "  help                                       本说明\n"
                                           "  --version                                  版本\n"
                                           "\n"
                                           "COMMAND --help 打印本说明中该命令的几行。\n");

// The whole usage: the commands' lines between the head and the foot.
std::string usage(const CommandList& commands) {
  std::string text = translate("cli", kUsageHead);
  for (const CliCommand* command : commands) text += usageLinesOf(*command);
  return text + translate("cli", kUsageFoot);
}

// A command's usage: its lines, the first of them as a usage line.
std::string usageOf(const CliCommand& command) {
  // usageLinesOf begins with two spaces; dropping one leaves the single space wanted after the
  // closing bracket.
  return translate("cli", "用法：tarnic-cli [--workspace DIR]") + usageLinesOf(command).substr(1);
}

// The usage lines of every command whose name begins with `word` ("fonts", "image"), or
// nothing when none does.
std::string usageOfGroup(const std::string& word, const CommandList& commands) {
  std::string lines;
  for (const CliCommand* c : commands) {
    const auto name = nameOf(*c);
    // A command of one word is not a group, so its name alone adds nothing here.
    if (name.size() > 1 && name.front() == word) lines += usageLinesOf(*c);
  }
  return lines.empty()
             ? ""
             : withArgs(translate("cli", "用法：tarnic-cli [--workspace DIR] %1 COMMAND ...\n\n命令：\n"), {word}) +
                   lines;
}

// The first command in list order whose whole name starts the line wins, so a name that begins
// another's has to stand after it in the list. For "build --jobs 4" the name "build" matches, and
// the other two words are left for the command.
const CliCommand* find(const std::vector<std::string>& args, const CommandList& commands) {
  for (const CliCommand* c : commands) {
    const auto name = nameOf(*c);
    if (args.size() < name.size()) continue;
    if (std::equal(name.begin(), name.end(), args.begin())) return c;
  }
  return nullptr;
}

constexpr size_t kDescriptionColumn = 45;

// The synopsis's words, each without the brackets, parentheses and "..." around it.
std::vector<std::string> synopsisWords(const char* synopsis) {
  // Splits at spaces and line breaks only. Punctuation stays on the words, because optionsOf looks
  // for the closing bracket before bare removes it.
  std::vector<std::string> words;
  std::string text = synopsis;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \n", at);
    if (start == std::string::npos) break;
    // The last word has no separator after it; min turns npos into the end of the text.
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// "[--jobs" becomes "--jobs" and "N]" becomes "N". A word made only of such marks gives an empty
// string.
std::string bare(const std::string& word) {
  const size_t start = word.find_first_not_of("[(");
  const size_t end = word.find_last_not_of("]).");
  return start == std::string::npos || end < start ? "" : word.substr(start, end - start + 1);
}

}  // namespace

// For "build [--force] [--jobs N]", "[--force]" closes its own bracket and is a flag, while
// "[--jobs" is followed by "N]" and takes a value. A change to a synopsis therefore changes what
// the command accepts.
SynopsisOptions optionsOf(const CliCommand& command) {
  SynopsisOptions options;
  const std::vector<std::string> words = synopsisWords(command.synopsis);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string option = bare(words[i]);
    if (!option.starts_with("-")) continue;
    // "--jobs N": a value follows, unless the option's own bracket closes ("[--force]") or
    // what follows is another option or a choice ("--changed | --forget").
    const bool closes = words[i].back() == ']' || words[i].back() == ')';
    const bool valued = !closes && i + 1 < words.size() && !bare(words[i + 1]).starts_with("-") && words[i + 1] != "|";
    (valued ? options.withValue : options.flags).push_back(option);
  }
  return options;
}

// The name is the leading run of words made only of a to z, so a bracket, a dash or a capital ends
// it: "build [--force]" gives just "build". An operand placeholder in small letters right after
// the name would be taken as part of it.
std::vector<std::string> nameOf(const CliCommand& command) {
  std::vector<std::string> name;
  for (const std::string& word : synopsisWords(command.synopsis)) {
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) break;
    name.push_back(word);
  }
  return name;
}

std::string usageLinesOf(const CliCommand& command) {
  // The synopsis: its later lines under the word after the command's first.
  const std::string synopsis = command.synopsis;
  // Three is the two leading spaces plus the one after the first word, so "build" gives 8 columns.
  // front() needs a name, so a synopsis must begin with a word in small letters.
  const std::string indent(3 + nameOf(command).front().size(), ' ');
  std::string text = "  ";
  size_t lastLine = 0;
  for (char ch : synopsis) {
    if (ch == '\n') {
      text += "\n" + indent;
      // Where the current line begins, after the line break but before its indent, so that the
      // width used below includes the indent.
      lastLine = text.size() - indent.size();
    } else {
      text += ch;
    }
  }
  // The description from its column: on the synopsis's last line where that has room.
  const std::vector<std::string> defaults = command.defaults ? command.defaults() : std::vector<std::string>{};
  const std::string pattern = translate("cli", command.description);
  const std::string description = defaults.empty()       ? pattern
                                  : defaults.size() == 1 ? withArgs(pattern, {defaults[0]})
                                                         : withArgs(pattern, {defaults[0], defaults[1]});
  const size_t used = text.size() - lastLine;
  // "build [--force] [--jobs N]" takes 28 columns with its two spaces, so 17 more reach column 45.
  // A line of 45 or more sends the description to a line of its own.
  text += used < kDescriptionColumn ? std::string(kDescriptionColumn - used, ' ')
                                    : "\n" + std::string(kDescriptionColumn, ' ');
  for (char ch : description) text += ch == '\n' ? "\n" + std::string(kDescriptionColumn, ' ') : std::string(1, ch);
  return text + "\n";
}

// Reads the command's synopsis through the context, so c.command must be set first; runWith does
// that before it calls run.
Arguments::Arguments(const CommandContext& c) : Arguments(c.args, optionsOf(*c.command)) {}

Arguments::Arguments(const std::vector<std::string>& args, const SynopsisOptions& options)
    : Arguments(args, options.withValue, options.flags) {}

// Flags are looked up first, and then anything longer than "-" that begins with a dash must be a
// known option. A lone "-" is an operand. There is no "--name=value" form: such a word is reported
// as an unknown option.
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
      // The next word is the value whatever it looks like, so "--jobs -1" stores "-1" and leaves
      // the range check to the command. A repeated option keeps all its values in order.
      options_[a].push_back(args[++i]);
    } else {
      operands_.push_back(a);
    }
  }
}

std::optional<std::string> Arguments::option(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  // The last value wins: "--jobs 2 --jobs 4" gives "4". back() has an element to return, since an
  // entry is made only together with a value.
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

uint32_t baudOption(const Arguments& a) {
  const auto baud = parseDecimal(a.option("--baud").value_or(std::to_string(kDefaultBaudRate)), UINT32_MAX);
  // The error reads the option without testing it, which relies on kDefaultBaudRate being a
  // nonzero number that parses: then only a text that was given can get here.
  if (!baud || *baud == 0)
    throw UsageError(withArgs(translate("cli", "--baud：“%1”不是波特率"), {*a.option("--baud")}));
  return uint32_t(*baud);
}

SourceEncoding encodingOption(const std::string& option, const std::string& name) {
  const std::string upper = asciiUpper(name);
  if (upper == "CP936" || upper == "GBK") return SourceEncoding::Gbk;
  if (upper == "UTF-8" || upper == "UTF8") return SourceEncoding::Utf8;
  throw UsageError(withArgs(translate("cli", "%1：“%2”不是 cp936（或 gbk）或 utf-8"), {option, name}));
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

int runWith(const CommandList& commands, const std::vector<std::string>& commandLine, std::ostream& out,
            std::ostream& err) {
  // --workspace may stand anywhere on the line; every command takes it.
  std::vector<std::string> args;
  // Without --workspace the current folder is used; if it is given more than once, the last one
  // counts.
  std::filesystem::path root = ".";
  for (size_t i = 0; i < commandLine.size(); ++i) {
    if (commandLine[i] != "--workspace") {
      args.push_back(commandLine[i]);
    } else if (i + 1 < commandLine.size()) {
      root = pathFromUtf8(commandLine[++i]);
    } else {
      err << "tarnic-cli: " << translate("cli", "--workspace 后面要写文件夹") << "\n" << usage(commands);
      return 2;
    }
  }
  if (args.empty()) {
    err << usage(commands);
    return 2;
  }
  // Only the first word counts here. A --help further along belongs to a command or a group and is
  // handled below.
  if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    out << usage(commands);
    return 0;
  }
  if (args[0] == "--version") {
    out << "tarnic-cli " << TARNIC_VERSION << "\n";
    return 0;
  }
  const CliCommand* command = find(args, commands);
  if (!command) {
    // A group's name alone ("fonts --help") gives its commands' lines; a command of the group
    // that is not one of them, the same after the error.
    const std::string group = usageOfGroup(args[0], commands);
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
    if (!group.empty() && help) {
      out << group;
      return 0;
    }
    std::string named;
    // Each word brings a space before it, and substr(1) drops the first one; args is not empty at
    // this point.
    for (const std::string& a : args) named += ' ' + a;
    err << "tarnic-cli: " << withArgs(translate("cli", "未知命令：%1"), {named.substr(1)}) << "\n"
        << (group.empty() ? usage(commands) : group);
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
    // The form with an error code does not throw; a path that cannot be examined is reported as
    // missing too.
    if (!std::filesystem::is_directory(root, ec)) {
      err << "tarnic-cli: " << withArgs(translate("cli", "工作区文件夹 %1 不存在"), {root.string()}) << "\n";
      return 1;
    }
    const StartupReport startup = workspace.open();
    // A workspace that opened with problems ends here, before the command could change it and have
    // it saved over the files on disk.
    if (!startup.problems.empty()) {
      for (const std::string& p : startup.problems) err << "tarnic-cli: " << p << "\n";
      return 1;
    }
  }

  // The command gets only the words after its name.
  CommandContext context{
      workspace, {args.begin() + static_cast<ptrdiff_t>(nameOf(*command).size()), args.end()}, out, err};
  context.command = command;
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
  // Without the changed mark nothing is saved here, so a command that alters the workspace has to
  // set it or its work is lost.
  if (!context.changed) return context.status;

  workspace.close();
  const ShutdownReport saved = workspace.shutDown();
  for (const std::string& f : saved.failures) err << "tarnic-cli: " << f << "\n";
  // A failed save replaces the command's own status and skips afterSave. The build command depends
  // on this: its manifest is written only after the image it describes.
  if (!saved.ok()) return 1;
  if (context.afterSave) {
    // The handlers around run no longer apply here, so an exception from this step needs its own.
    // The workspace is already saved by then and stays so.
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
