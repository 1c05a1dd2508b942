#include "designer/script_check.h"

#include "designer/cmdwork.h"
#include "designer/page_gestures.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A command as importScript cuts it, with the line it starts on.
struct CutCommand {
  std::string text;
  int line = 0;
  bool unpaired = false;  // the script ended inside quotes: the import drops this command
};

// The cut of importScript, over the script as its page record holds it: the lines joined as
// they are (the send area trims each line, the record does not, so blanks at a line's edge
// inside a command reach the module), then cut at ";" outside quotes (the quote flag knows
// nothing of "\"), each command trimmed and empty ones dropped.
std::vector<CutCommand> cutCommands(std::string_view text) {
  std::vector<CutCommand> commands;
  CutCommand current;
  bool quoted = false;
  int line = 0;
  auto end = [&] {
    const std::string_view command = trimmed(current.text);
    if (!command.empty()) commands.push_back({std::string(command), current.line, quoted});
    current = {};
  };
  for (const std::string& raw : splitLines(text)) {
    ++line;
    for (char c : raw) {
      if (c == ';' && !quoted) {
        end();
        continue;
      }
      if (current.text.empty()) current.line = line;
      current.text += c;
      if (c == '\'') quoted = !quoted;
    }
  }
  end();
  return commands;
}

// The byte at `at` for people: the character it starts, or "行尾" past the end.
std::string shown(std::string_view text, size_t at) {
  if (at >= text.size()) return translate("check", "命令结尾");
  const size_t width = uint8_t(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
  return "“" + cp936ToUtf8(text.substr(at, width)) + "”";
}

bool optional(const std::string& descriptor) { return descriptor.find(utf8ToCp936("可省")) != std::string::npos; }

// The first slip of one command, or an empty text.
std::string slipOf(std::string_view text) {
  const std::string name = Tcmd::commandName(text);
  if (name.empty()) return translate("check", "没有命令名");
  const GpuCommand* command = Tcmd::findCommand(name);
  if (!command) return withArgs(translate("check", "未知命令“%1”"), {cp936ToUtf8(name)});
  size_t at = name.size();
  if (at >= text.size() || text[at] != '(') return translate("check", "命令名后面缺少“(”");
  ++at;
  const std::vector<std::string>& parameters = command->parameters;
  const std::string count = std::to_string(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    const ParameterKind kind = parameterKind(parameters[i]);
    const std::string which = withArgs(translate("check", "第%1个参数 %2"), {std::to_string(i + 1), kind.name});
    if (kind.type == "str") {
      if (at >= text.size() || text[at] != '\'')
        return withArgs(translate("check", "%1要写在单引号里，这里是%2"), {which, shown(text, at)});
      size_t bytes = 0;
      bool closed = false;
      for (++at; at < text.size(); ++at, ++bytes) {
        if (text[at] == '\\') {
          ++at;
        } else if (text[at] == '\'') {
          closed = true;
          ++at;
          break;
        }
      }
      if (!closed) return withArgs(translate("check", "%1缺少结尾的单引号"), {which});
      if (bytes > kLongestText)
        return withArgs(translate("check", "%1有%2字节，模块最多读%3字节"),
                        {which, std::to_string(bytes), std::to_string(kLongestText)});
    } else {
      size_t digits = 0;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
      if (digits == 0) return withArgs(translate("check", "%1要写数字，这里是%2"), {which, shown(text, at)});
      if (digits > 5) return withArgs(translate("check", "%1超过5位数字，模块只读前5位"), {which});
    }
    const bool last = i + 1 == parameters.size();
    if (at < text.size() && text[at] == ')') {
      if (!last && !(i + 2 == parameters.size() && optional(parameters.back())))
        return withArgs(translate("check", "参数太少：%1要%2个"), {cp936ToUtf8(name), count});
      const std::string_view rest = trimmed(text.substr(at + 1));
      if (!rest.empty()) return withArgs(translate("check", "“)”后面多了“%1”"), {cp936ToUtf8(rest)});
      return {};
    }
    if (at < text.size() && text[at] == ',') {
      if (last) return withArgs(translate("check", "参数太多：%1要%2个"), {cp936ToUtf8(name), count});
      ++at;
      continue;
    }
    if (at >= text.size()) return translate("check", "缺少结尾的“)”");
    return withArgs(translate("check", "%1后面是%2，应为“,”或“)”"), {which, shown(text, at)});
  }
  return translate("check", "缺少结尾的“)”");  // a command without parameters: none in the catalogue
}

}  // namespace

std::vector<ScriptFault> checkScript(std::string_view text) {
  std::vector<ScriptFault> faults;
  for (const CutCommand& command : cutCommands(text)) {
    std::string reason = command.unpaired ? translate("check", "单引号不成对（“\\'”也算一个），导入时这条命令被丢掉")
                                          : slipOf(command.text);
    if (!reason.empty()) faults.push_back({command.line, command.text, std::move(reason)});
  }
  return faults;
}

std::string faultText(const ScriptFault& fault) {
  return withArgs(translate("check", "第%1行 %2：%3"),
                  {std::to_string(fault.line), cp936ToUtf8(fault.command), fault.reason});
}

}  // namespace tarnic
