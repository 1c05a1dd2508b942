#include "cli/cli.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "cli/command_context.h"
#include "designer/gd.h"
#include "text/numbers.h"

namespace tarnic::cli {
namespace {

constexpr const char* kUsage =
    "usage: tarnic-cli [--workspace DIR] [--lang zh|en] COMMAND ...\n"
    "\n"
    "Works on the workspace in DIR (default: the current folder), opening and saving it\n"
    "as tarnic does at start-up and shut-down. Messages come in the language of --lang,\n"
    "else of the locale (Chinese for zh_*, English for any other).\n"
    "\n"
    "commands:\n"
    "  image info                                 boundaries of the memory map\n"
    "  image dump --from PAGE --to PAGE [-o FILE] raw flash bytes of pages [from, to)\n"
    "  image write --at PAGE FILE                 copy FILE into the flash from PAGE\n"
    "  build [--force] [--jobs N]                 make the whole flash image from the workspace:\n"
    "                                             configuration, the recipe's fonts, work/asc,\n"
    "                                             the full fonts of the allocation, the font\n"
    "                                             slots, pic/ and the pages; only the regions\n"
    "                                             whose sources or bytes changed since the\n"
    "                                             last build (all with --force), on N threads\n"
    "                                             (default: one per core)\n"
    "  diff [--sectors] A B                       compare two work images (workspace folders\n"
    "                                             or image files) region by region; exit 1\n"
    "                                             when they differ\n"
    "  memory [--picture-size BYTES] [--fonts LIST]\n"
    "                                             compute and store the memory allocation;\n"
    "                                             LIST: comma list of gb24,gb32,gb48,\n"
    "                                             gbk16,gbk24,gbk32\n"
    "  send --port PATH [--baud N] [--timeout S] LINE...\n"
    "                                             send the lines as one command and print\n"
    "                                             the module's answer (default 115200, 2 s)\n"
    "  upload --port PATH [--port PATH]... [--baud N] [--delay MS] [--timeout S]\n"
    "         [--changed | --forget] [--erase-blank] [--plan] COMMAND...\n"
    "                                             upload regions of the flash image to one\n"
    "                                             module or several at once; COMMAND:\n"
    "                                             config, font12, font16, ascii16, fonts,\n"
    "                                             pages, pictures, gb24, gb32, gb48, gbk16,\n"
    "                                             gbk24, gbk32 (or a full font's SET name).\n"
    "                                             --changed: only what the module lacks, as\n"
    "                                             work/module-PORT.record says; --forget:\n"
    "                                             clear that record; --plan: say what would\n"
    "                                             go and how long it takes, send nothing (no\n"
    "                                             port needed); --erase-blank: erase the\n"
    "                                             sectors that are blank in the image too,\n"
    "                                             so that a used module ends equal to it;\n"
    "                                             --timeout: give up on a silent module\n"
    "                                             (default 5 s)\n"
    "  glyph --size D [--face F] [--height H] [--width W] [--x X] [--y Y]\n"
    "        [--type fixed|proportional] TEXT     draw one character as the font jobs do:\n"
    "                                             the framed window ('#' ink) and its bytes\n"
    "  fonts extract                              the extracted fonts of the eight font slots\n"
    "  fonts full SET [--face F] [--height H] [--width W] [--x X] [--y Y]\n"
    "                                             a full font; SET: gb2312-12, gb2312-16,\n"
    "                                             gb2312-24, gb2312-32, gb2312-48, gbk-16,\n"
    "                                             gbk-24, gbk-32 (or its upload's name,\n"
    "                                             font12 … gbk32); F: a face name or a font\n"
    "                                             file (default 宋体, height 24)\n"
    "  fonts ascii                                copy work/asc into the 8x16 ASCII font\n"
    "  pictures                                   convert pic/1.jpg ... pic/512.jpg into the\n"
    "                                             picture regions, printing the log and the\n"
    "                                             warnings\n"
    "  picture N                                  load pic/N.jpg as a preview: the log lines\n"
    "  coverage [--pages LIST] [--resolution WxH] [--json] [--fill]\n"
    "                                             which glyph each character of the pages is\n"
    "                                             drawn with; lists the characters that fall\n"
    "                                             back to 16 dots or show blank, pages too\n"
    "                                             long to upload, pictures missing from the\n"
    "                                             index and text past the screen's right\n"
    "                                             edge (default 320x240); exit 1 when any.\n"
    "                                             LIST: e.g. 1,3,5-9 (default all). --fill\n"
    "                                             adds the missing characters to the font\n"
    "                                             slots and makes the extracted fonts again\n"
    "  render [--resolution WxH] (--script FILE [--encoding E] | --page N) -o OUT.png\n"
    "                                             draw a script (as the designer imports\n"
    "                                             it) or page N on the simulated screen\n"
    "                                             over the flash image (default 320x240);\n"
    "                                             E: cp936 (the default; also gbk) or utf-8,\n"
    "                                             which a UTF-8 byte order mark at the\n"
    "                                             file's start also chooses\n"
    "  replay FILE (--port PATH [--speed X] | --render DIR [--resolution WxH])\n"
    "                                             a recorded session: the host's side sent\n"
    "                                             to a module again, gaps scaled by 1/X, and\n"
    "                                             its answers compared (exit 1 when any\n"
    "                                             differs); or drawn over the flash image,\n"
    "                                             a PNG each time a page starts and one at\n"
    "                                             the end, and DIR/index.txt\n"
    "  sniff --host PORT --module PORT [--baud N] [--record FILE] [--render DIR]\n"
    "                                             between a microcontroller and a module:\n"
    "                                             forward both ways, record, and draw what\n"
    "                                             the host sent, until Ctrl+C\n"
    "  help                                       this text\n"
    "  --version                                  the version\n"
    "\n"
    "COMMAND --help prints that command's lines of this text.\n";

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
  const std::string_view usage = kUsage;
  while (at < usage.size()) {
    const size_t end = usage.find('\n', at);
    const std::string_view line = usage.substr(at, end - at);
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
  return "usage: tarnic-cli [--workspace DIR]" + usageLinesOf(command).substr(1);
}

// The usage lines of every command whose name begins with `word` ("fonts", "image"), or
// nothing when none does.
std::string usageOfGroup(const std::string& word) {
  std::string lines;
  for (const Command& c : commands()) {
    if (c.name.size() > 1 && c.name.front() == word) lines += usageLinesOf(c);
  }
  return lines.empty() ? "" : "usage: tarnic-cli [--workspace DIR] " + word + " COMMAND ...\n\ncommands:\n" + lines;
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
        throw UsageError("unknown option " + a);
      }
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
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
  if (!value) throw UsageError("missing option " + name);
  return *value;
}

Page parsePage(const std::string& option, const std::string& text) {
  auto value = parseDecimal(text, kFlashPages);
  if (!value) {
    throw UsageError(option + ": \"" + text + "\" is not a page number (0 to " + std::to_string(kFlashPages) + ")");
  }
  return Page{static_cast<uint32_t>(*value)};
}

int wholeNumber(const std::string& option, const std::string& text) {
  const std::optional<int> value = parseWholeNumber(text);
  if (!value) throw UsageError(option + ": \"" + text + "\" is not a whole number");
  return *value;
}

std::pair<int, int> resolutionOption(const std::string& text) {
  const auto size = parseResolution(text);
  if (!size) throw UsageError("--resolution: \"" + text + "\" is not WIDTHxHEIGHT (1 to 4096 each)");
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
      err << "tarnic-cli: --workspace needs a folder\n" << kUsage;
      return 2;
    }
  }
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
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
    err << "tarnic-cli: unknown command:";
    for (const std::string& a : args) err << ' ' << a;
    err << "\n" << (group.empty() ? std::string(kUsage) : group);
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
      err << "tarnic-cli: the workspace folder " << root.string() << " does not exist\n";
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
    err << "tarnic-cli: " << e.what() << "\n" << usageOf(*command) << "tarnic-cli --help lists every command\n";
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
