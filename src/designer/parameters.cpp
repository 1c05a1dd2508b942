// A command line's arguments read by its command's parameters, for the executor and for
// the parameter editor, which shows them as rows of name and value and writes the line
// back from those rows.

#include "designer/cmdwork.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A descriptor "name:type:description" split at ":" and at blanks alike, so a description
// with a blank in it yields extra fields and only its first word is shown.
std::vector<std::string> fieldsOf(std::string_view descriptor) {
  std::vector<std::string> fields(1);
  for (char c : descriptor) {
    if (c == ':' || c == ' ') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string field(const std::vector<std::string>& fields, size_t n) { return n < fields.size() ? fields[n] : ""; }

bool isNumber(const std::string& type) { return type == "X" || type == "Y" || type == "int"; }

// The editors know only the commands they offer.
const GpuCommand* offeredCommand(std::string_view name) {
  const GpuCommand* command = Tcmd::findCommand(name);
  return command && command->offered() ? command : nullptr;
}

}  // namespace

ParameterKind parameterKind(std::string_view descriptor) {
  const std::vector<std::string> fields = fieldsOf(descriptor);
  return {field(fields, 0), field(fields, 1)};
}

Arguments Tcmd::readArguments(std::string_view line, const GpuCommand* command) {
  startReading(line, int64_t(commandName(line).size()) + 2);
  Arguments arguments;
  if (!command) return arguments;
  for (const std::string& descriptor : command->parameters) {
    const std::string type = field(fieldsOf(descriptor), 1);
    Argument& argument = arguments.emplace_back();
    if (isNumber(type)) {
      argument.number = readNumber();
    } else if (type == "str") {
      readString();
      argument.text = stringArgument_;
    }
  }
  return arguments;
}

Parameters Tcmd::loadParameters(std::string_view line) {
  const GpuCommand* command = offeredCommand(commandName(line));
  const Arguments arguments = readArguments(line, command);
  Parameters p;
  const std::string syntax =
      command && command->syntaxSource ? utf8ToCp936(translate("designer", command->syntaxSource)) : std::string();
  p.help = {utf8ToCp936(translate("designer", "语法描述:")), syntax + utf8ToCp936(translate("designer", "参数:"))};
  if (!command) return p;
  // The descriptions in the program's language; names and types are the catalogue's.
  std::vector<std::string> described = command->parameters;
  if (command->parametersSource) {
    auto translated =
        splitLines(replaceAll(utf8ToCp936(translate("designer", command->parametersSource)), "|", "\r\n"));
    if (translated.size() == described.size()) described = std::move(translated);
  }
  for (size_t i = 0; i < command->parameters.size(); ++i) {
    const std::vector<std::string> fields = fieldsOf(command->parameters[i]);
    const std::string key = field(fields, 0), type = field(fields, 1);
    p.help.push_back(key + ":" + field(fieldsOf(described[i]), 2));
    if (isNumber(type)) {
      p.rows.push_back({key, std::to_string(arguments[i].number)});
    } else if (type == "str") {
      p.rows.push_back({key, arguments[i].text});
    }
  }
  return p;
}

std::string Tcmd::storeParameters(std::string_view line, const std::vector<std::string>& values) const {
  const std::string name = commandName(line);
  const GpuCommand* command = offeredCommand(name);
  std::string args;
  for (size_t i = 0; command && i < command->parameters.size(); ++i) {
    const std::vector<std::string> fields = fieldsOf(command->parameters[i]);
    const std::string value = i < values.size() ? values[i] : "";
    // The comma is decided before the value: an empty first int adds nothing at all.
    if (!args.empty()) args += ',';
    const std::string type = field(fields, 1);
    if (type == "X" || type == "Y") {
      args += value.empty() ? "0" : value;
    } else if (type == "str") {
      args += "'" + value + "'";
    } else if (type == "int") {
      args += value;
    }
  }
  return args.empty() ? name : name + "(" + args + ")";
}

}  // namespace tarnic
